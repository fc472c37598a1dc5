#pragma once

#include "CMatrix.h"
#include "FrameLevels.h"
#include "imaging/CDibImage.h"
#include "platform/kernel/AutoResetEvent.h"
#include "platform/kernel/EventLock.h"

#include <cstddef>
#include <cstring>
#include <optional>

// How a step shows what it does: the rain and the person tell the painting policy every
// pixel they change, and the policy paints it or not. The step is written once, for any
// policy; a policy that paints nothing costs nothing (its calls are empty and inline).
//
// A policy has, each with a grey level (FrameLevels.h):
//   Row(row, level)                  the whole row
//   Cell(row, column, level)         one pixel
//   Span(row, left, right, level)    the pixels of columns [left, right) of the row

// Paints nothing: the step as a headless caller runs it.
struct NoPainting {
    void Row(int, unsigned char) {}
    void Cell(int, int, unsigned char) {}
    void Span(int, int, int, unsigned char) {}
};

// Paints the frame bitmap as the step goes, holding the frame lock while it lives, so that
// a paint of the view waits for the whole frame: rain and person.
class FramePainting {
public:
    FramePainting(CDibImage& frame, platform::AutoResetEvent& frameLock)
        : m_width(static_cast<std::size_t>(frame.Width()))
    {
        m_picture.AttachRows(frame); // before the lock: the row table is allocated here
        m_lock.emplace(frameLock);
    }
    FramePainting(const FramePainting&) = delete;
    FramePainting& operator=(const FramePainting&) = delete;

    void Row(int row, unsigned char level) { std::memset(m_picture.rowPtr[row], level, m_width); }
    void Cell(int row, int column, unsigned char level) { m_picture.rowPtr[row][column] = level; }
    void Span(int row, int left, int right, unsigned char level)
    {
        std::memset(m_picture.rowPtr[row] + left, level, static_cast<std::size_t>(right - left));
    }

private:
    std::size_t m_width;                   // pixels of a row
    CTypedMatrix<unsigned char> m_picture; // row 0 is the top row of the picture
    std::optional<platform::EventLock> m_lock;
};
