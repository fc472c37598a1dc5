#pragma once

#include "CWnd.h"

class CDC;

namespace platform::ui {

// What dynamic creation knows of a class: its name, schema and base, and how to make one.
struct RuntimeClass {
    const char* className;
    UINT schema;
    CWnd* (*createObject)();
    const RuntimeClass* baseClass;

    bool IsDerivedFrom(const RuntimeClass* other) const noexcept
    {
        for (const RuntimeClass* c = this; c; c = c->baseClass)
            if (c == other)
                return true;
        return false;
    }
};

} // namespace platform::ui

// A window that shows something by drawing it in OnDraw. It belongs to its window:
// made with new, it is deleted when its window is destroyed (with its parent's).
//
// Painting: an invalidation with erase TRUE (and the first paint) fills the background
// with the system window colour before OnDraw; with erase FALSE OnDraw paints over what
// the view shows, without the background in between, so a picture that covers the whole
// view is replaced in place without flicker.
class CView : public CWnd {
public:
    CView();
    ~CView() override;

    virtual const platform::ui::RuntimeClass* GetRuntimeClass() const;
    static const platform::ui::RuntimeClass classCView;

    // The base behaviour: an update with no hint, which repaints the whole view.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, void* hintObject);
    virtual void OnDraw(CDC* dc) = 0;

protected:
    const platform::ui::MessageMap* GetMessageMap() const override;
    static const platform::ui::MessageMapEntry kMessageEntries[];

    void OnPaint();
    void PostNcDestroy() override;
    QWidget* MakeWidget(QWidget* parent) override;
};
