#include "CView.h"

#include "CPaintDC.h"
#include "WindowInternals.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

// The view's window. Its paint goes to the view object's WM_PAINT handling; it fills
// its background itself, only when an erase is pending.
class ViewWidget final : public QWidget {
public:
    ViewWidget(CView* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setProperty(platform::ui::kErasePendingProperty, true);
    }

    ~ViewWidget() override
    {
        if (CView* owner = std::exchange(m_owner, nullptr))
            owner->OnWidgetDestroyed(); // deletes the view object
    }

    void Disown() noexcept { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (property(platform::ui::kErasePendingProperty).toBool()) {
            setProperty(platform::ui::kErasePendingProperty, false);
            QPainter painter(this);
            painter.fillRect(rect(), palette().base());
        }
        if (m_owner)
            m_owner->SendMessage(WM_PAINT);
    }

    void showEvent(QShowEvent* event) override
    {
        setProperty(platform::ui::kErasePendingProperty, true); // newly exposed
        QWidget::showEvent(event);
    }

private:
    CView* m_owner;
};

} // namespace

const platform::ui::RuntimeClass CView::classCView{"CView", 0xFFFF, nullptr, nullptr};

const platform::ui::MessageMapEntry CView::kMessageEntries[] = {
    platform::ui::OnWmPaint<&CView::OnPaint>(),
};

const platform::ui::MessageMap* CView::GetMessageMap() const
{
    static const platform::ui::MessageMap map{CWnd::GetMessageMap(), kMessageEntries};
    return &map;
}

CView::CView() = default;

CView::~CView()
{
    // Destroyed by the program rather than with its window: the window must not come back
    // for this object.
    if (auto* widget = dynamic_cast<ViewWidget*>(platform::ui::WidgetOf(this)))
        widget->Disown();
}

const platform::ui::RuntimeClass* CView::GetRuntimeClass() const
{
    return &classCView;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, void* /*hintObject*/)
{
    Invalidate(TRUE);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(dc.DC());
}

void CView::PostNcDestroy()
{
    delete this;
}

QWidget* CView::MakeWidget(QWidget* parent)
{
    return new ViewWidget(this, parent);
}
