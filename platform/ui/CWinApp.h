#pragma once

#include "CWnd.h"
#include "MessageMap.h"
#include "WinTypes.h"

#include <functional>
#include <string>
#include <string_view>

// The application object: one per program, a global. The platform's main creates the
// Qt application, then calls InitInstance; when that returns FALSE the program ends
// there (ExitInstance's result is its exit code), otherwise Run's event loop follows.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    // The name under which settings would be kept; the platform stores nothing under it.
    void SetRegistryKey(const char* key);
    const std::string& RegistryKey() const noexcept { return m_registryKey; }
    HICON LoadIcon(UINT id) const;

    // ID_HELP: the program has no help content of its own, so F1 only sounds the bell.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;

private:
    std::string m_registryKey;
};

// The same with the extended framework's options; resource smart update only ever
// changed how a Windows build reloads resources, so it is recorded and nothing else.
class CWinAppEx : public CWinApp {
public:
    explicit CWinAppEx(BOOL resourceSmartUpdate = FALSE) : m_bResourceSmartUpdate(resourceSmartUpdate) {}

    BOOL m_bResourceSmartUpdate;
};

CWinApp* AfxGetApp() noexcept;
CWnd* AfxGetMainWnd() noexcept;
// Control containers and the common controls need no setting up here.
void AfxEnableControlContainer() noexcept;
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) noexcept;

namespace platform::ui {
// The C library formats and reads numbers as the program expects, with a point, whatever
// the desktop's locale: Qt sets the C locale from the environment when it starts, and
// this puts its numeric part back to "C" (the rest, such as character types, stays).
void UseCNumericConventions() noexcept;
// Has Qt draw its own texts (the edit boxes' context menus, standard buttons) in this
// language, from Qt's translations where the system keeps them (Debian: the package
// qt6-translations-l10n). FALSE when they are not there; Qt's English stays then.
// Needs the Qt application; the translator lives as long as it does.
bool LoadQtTranslations(std::string_view language);
} // namespace platform::ui

// The platform's main: creates the Qt application (named and versioned from the
// resources, Qt's own texts in the resources' language), runs onStarted if given, then the application object's InitInstance, and
// returns the exit code.
int AfxWinMain(int argc, char** argv, const std::function<void()>& onStarted = {});
