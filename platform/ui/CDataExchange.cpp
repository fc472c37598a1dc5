#include "CDataExchange.h"

#include "CWnd.h"
#include "MessageBox.h"
#include "NumberText.h"

#include <QLineEdit>

#include <cfloat>
#include <string_view>

namespace {

QLineEdit* EditOf(HWND hwnd)
{
    return qobject_cast<QLineEdit*>(CWnd::WidgetOf(hwnd));
}

std::u16string_view TextOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    m_lastControl = control ? control->GetSafeHwnd() : nullptr;
    m_lastControlIsEdit = false;
    return m_lastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND hwnd = PrepareCtrl(id);
    m_lastControlIsEdit = true;
    return hwnd;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_lastControl) {
        CWnd::FromHandle(m_lastControl)->SetFocus();
        if (QLineEdit* edit = m_lastControlIsEdit ? EditOf(m_lastControl) : nullptr)
            edit->selectAll();
    }
    throw platform::ui::DataExchangeFailure();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.GetSafeHwnd())
        return;
    if (HWND hwnd = dx->PrepareCtrl(id))
        control.Attach(hwnd);
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    QLineEdit* edit = EditOf(dx->PrepareEditCtrl(id));
    if (!edit)
        return;
    if (!dx->m_bSaveAndValidate) {
        edit->setText(QString::fromStdString(platform::ui::WriteDouble(value, DBL_DIG)));
        return;
    }
    const auto read = platform::ui::ReadDouble(TextOf(edit->text()));
    if (!read) {
        AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = *read;
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    QLineEdit* edit = EditOf(dx->PrepareEditCtrl(id));
    if (!edit)
        return;
    if (!dx->m_bSaveAndValidate) {
        edit->setText(QString::fromStdString(platform::ui::WriteInt(value)));
        return;
    }
    const auto read = platform::ui::ReadInt(TextOf(edit->text()));
    if (!read) {
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = *read;
}
