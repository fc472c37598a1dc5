#pragma once

#include "platform/ui/CView.h"

class Showerwalk;

// The child window that shows the simulation: every paint has the simulation draw its
// latest frame 1:1 at the top-left (under the frame lock). It never changes the
// simulation. The dialog makes it with new; it belongs to its window.
class CRainView : public CView {
public:
    CRainView();
    ~CRainView() override;

    static const platform::ui::RuntimeClass classCRainView;
    static CWnd* CreateObject();
    const platform::ui::RuntimeClass* GetRuntimeClass() const override;

    void OnInitialUpdate() override;
    // Nothing until the dialog has set m_sim, so the first paint shows the background.
    void OnDraw(CDC* dc) override;

    // Geometry as the dialog created the view, in pixels and in the dialog's client
    // coordinates; recorded only, nothing reads it.
    int m_width = 0;
    int m_height = 0;
    CRect m_rect;
    // The simulation whose frame is shown; set by the dialog once it has initialised it.
    // Not owned.
    Showerwalk* m_sim = nullptr;
};
