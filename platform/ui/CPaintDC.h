#pragma once

#include "WinTypes.h"

#include <memory>

class CDC;
class CWnd;
class PainterDC;
class QPainter;

struct HDC__;
using HDC = HDC__*;

// The device context of one paint of a window: only inside that window's paint handling
// (WM_PAINT), where the platform has a paint under way for it.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // The context to draw bitmaps through.
    CDC* DC() noexcept;
    // This paint, as a message parameter (WM_ICONERASEBKGND's wParam).
    HDC GetSafeHdc() noexcept { return reinterpret_cast<HDC>(this); }
    static CPaintDC* FromHandle(HDC hdc) noexcept { return reinterpret_cast<CPaintDC*>(hdc); }

    BOOL DrawIcon(int x, int y, HICON icon);
    // Fills the window's client area with its background colour.
    void EraseBackground();

    QPainter& Painter() noexcept { return *m_painter; }

private:
    CWnd* m_window;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PainterDC> m_dc;
};
