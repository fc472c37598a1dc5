#pragma once

#include "platform/ui/CDialog.h"

// The About box (template 100): the program's icon, name and version. Its OK button and
// Enter end it through the base OnOK, Escape and the close box through OnCancel.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    const platform::ui::MessageMap* GetMessageMap() const override;
};
