#pragma once

#include "platform/ui/CWinApp.h"

// The application: runs the main dialog modally and ends when it closes.
class CShowerwalkApp : public CWinAppEx {
public:
    CShowerwalkApp();
    ~CShowerwalkApp() override;

    BOOL InitInstance() override;

protected:
    const platform::ui::MessageMap* GetMessageMap() const override;
    static const platform::ui::MessageMapEntry kMessageEntries[];
};

extern CShowerwalkApp theApp;
