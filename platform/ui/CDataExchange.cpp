#include "CDataExchange.h"

#include "CWnd.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "WindowInternals.h"

#include <QLineEdit>

#include <cfloat>
#include <string_view>

namespace {

QLineEdit* EditOf(HWND hwnd)
{
    return qobject_cast<QLineEdit*>(platform::ui::WidgetOfHandle(hwnd));
}

std::u16string_view TextOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// One edit box and a number: written into the box, or read back from it. Text that is
// not a number gets the platform's message for that kind of number, and the exchange
// stops there with the value as it was.
template <class Number, class Write, class Read>
void ExchangeNumber(CDataExchange* dx, int id, Number& value, Write write, Read read, UINT parseMessage)
{
    QLineEdit* edit = EditOf(dx->PrepareEditCtrl(id));
    if (!edit)
        return;
    if (!dx->m_bSaveAndValidate) {
        edit->setText(QString::fromStdString(write(value)));
        return;
    }
    const auto number = read(TextOf(edit->text()));
    if (!number) {
        AfxMessageBox(parseMessage, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = *number;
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
    ExchangeNumber(
        dx, id, value, [](double v) { return platform::ui::WriteDouble(v, DBL_DIG); },
        [](std::u16string_view text) { return platform::ui::ReadDouble(text); }, AFX_IDP_PARSE_REAL);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    ExchangeNumber(
        dx, id, value, [](int v) { return platform::ui::WriteInt(v); },
        [](std::u16string_view text) { return platform::ui::ReadInt(text); }, AFX_IDP_PARSE_INT);
}
