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
// policy; a policy is a small value handed down by copy (so that the compiler keeps it in
// registers in the loops over the cells), and one that paints nothing costs nothing.
//
// A policy has, each with a grey level (FrameLevels.h):
//   Row(row, level)                  the whole row
//   Cell(row, column, level)         one pixel
//   Span(row, left, right, level)    the pixels of columns [left, right) of the row

// Paints nothing: the step as a headless caller runs it.
struct NoPainting {
    void Row(int, unsigned char) const {}
    void Cell(int, int, unsigned char) const {}
    void Span(int, int, int, unsigned char) const {}
};

// Paints pixel rows of width bytes, rows[0] the top one (a frame held by HeldFrame).
class FramePainting {
public:
    FramePainting(unsigned char* const* rows, std::size_t width) : m_rows(rows), m_width(width) {}

    void Row(int row, unsigned char level) const { std::memset(m_rows[row], level, m_width); }
    void Cell(int row, int column, unsigned char level) const { m_rows[row][column] = level; }
    void Span(int row, int left, int right, unsigned char level) const
    {
        std::memset(m_rows[row] + left, level, static_cast<std::size_t>(right - left));
    }

private:
    unsigned char* const* m_rows;
    std::size_t m_width;
};

// The frame bitmap held for painting: its rows, top row first, and the frame lock while
// this lives, so that a paint of the view waits for the whole frame (rain and person).
class HeldFrame {
public:
    HeldFrame(CDibImage& frame, platform::AutoResetEvent& frameLock)
    {
        m_picture.AttachRows(frame); // before the lock: the row table is allocated here
        m_lock.emplace(frameLock);
    }
    HeldFrame(const HeldFrame&) = delete;
    HeldFrame& operator=(const HeldFrame&) = delete;

    FramePainting Painting() const
    {
        return FramePainting(m_picture.rowPtr, static_cast<std::size_t>(m_picture.cols));
    }

private:
    CTypedMatrix<unsigned char> m_picture;     // row 0 is the top row of the picture
    std::optional<platform::EventLock> m_lock; // released before the row table goes
};
