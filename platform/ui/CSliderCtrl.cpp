#include "CSliderCtrl.h"

#include "Trackbar.h"
#include "WindowInternals.h"

#include <algorithm>

namespace {

platform::ui::Trackbar* TrackbarOf(QWidget* widget)
{
    return dynamic_cast<platform::ui::Trackbar*>(widget);
}

} // namespace

void CSliderCtrl::SetRangeMin(int minimum, BOOL /*redraw*/)
{
    if (auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this)))
        trackbar->SetRange(minimum, std::max(minimum, trackbar->maximum()));
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL /*redraw*/)
{
    if (auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this)))
        trackbar->SetRange(std::min(trackbar->minimum(), maximum), maximum);
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL /*redraw*/)
{
    if (auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this)))
        trackbar->SetRange(minimum, maximum);
}

int CSliderCtrl::GetRangeMin() const
{
    auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this));
    return trackbar ? trackbar->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this));
    return trackbar ? trackbar->maximum() : 0;
}

void CSliderCtrl::SetPos(int position)
{
    // setValue moves the slider without triggering an action, so no WM_HSCROLL follows.
    if (auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this)))
        trackbar->setValue(position);
}

int CSliderCtrl::GetPos() const
{
    // The slider's position leads its value while an action is being reported.
    auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this));
    return trackbar ? trackbar->sliderPosition() : 0;
}

int CSliderCtrl::SetPageSize(int size)
{
    auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this));
    if (!trackbar)
        return 0;
    const int previous = trackbar->pageStep();
    trackbar->SetPageSize(size);
    return previous;
}

int CSliderCtrl::GetPageSize() const
{
    auto* trackbar = TrackbarOf(platform::ui::WidgetOf(this));
    return trackbar ? trackbar->pageStep() : 0;
}
