#include "CAboutDlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

const platform::ui::MessageMap* CAboutDlg::GetMessageMap() const
{
    // No handlers of its own.
    static const platform::ui::MessageMap map{CDialog::GetMessageMap(), {}};
    return &map;
}
