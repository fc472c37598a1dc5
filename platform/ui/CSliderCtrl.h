#pragma once

#include "CWnd.h"

// The trackbar control (class "msctls_trackbar32" in a template). Moving it by mouse,
// keys or wheel sends WM_HSCROLL to its parent with this object as the scroll bar;
// setting its range or position from the program sends nothing.
class CSliderCtrl : public CWnd {
public:
    // The redraw flags are accepted for the platform's signature; the slider repaints
    // itself whenever its range or position changes.
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int position);
    int GetPos() const;
    int SetPageSize(int size);
    int GetPageSize() const;
};
