#include "CRainView.h"

#include "sim/Showerwalk.h"

const platform::ui::RuntimeClass CRainView::classCRainView{"CRainView", 0xFFFF, &CRainView::CreateObject,
                                                           &CView::classCView};

CRainView::CRainView() = default;

CRainView::~CRainView() = default;

CWnd* CRainView::CreateObject()
{
    return new CRainView;
}

const platform::ui::RuntimeClass* CRainView::GetRuntimeClass() const
{
    return &classCRainView;
}

void CRainView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
}

void CRainView::OnDraw(CDC* dc)
{
    if (!m_sim)
        return;
    m_sim->DrawFrame(dc);
}
