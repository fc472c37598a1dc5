#include "CPaintDC.h"

#include "CWnd.h"
#include "Icon.h"
#include "WindowInternals.h"
#include "platform/gdi/PainterDC.h"

#include <QPainter>
#include <QWidget>

CPaintDC::CPaintDC(CWnd* window)
    : m_window(window), m_painter(std::make_unique<QPainter>(platform::ui::WidgetOf(window))),
      m_dc(std::make_unique<PainterDC>(*m_painter))
{
}

CPaintDC::~CPaintDC() = default;

CDC* CPaintDC::DC() noexcept
{
    return m_dc.get();
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon)
{
    const QImage image = platform::ui::IconPicture(icon, GetSystemMetrics(SM_CXICON));
    if (image.isNull())
        return FALSE;
    m_painter->drawImage(x, y, image);
    return TRUE;
}

void CPaintDC::EraseBackground()
{
    if (QWidget* widget = platform::ui::WidgetOf(m_window))
        m_painter->fillRect(widget->rect(), widget->palette().window());
}
