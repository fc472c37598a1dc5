#include "CWinApp.h"

#include "Icon.h"
#include "Resources.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>

namespace {

CWinApp* g_app = nullptr; // the one application object, set by its constructor

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CWinApp::CWinApp()
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    const int code = QApplication::exec();
    const int exitCode = ExitInstance();
    return exitCode != 0 ? exitCode : code;
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::SetRegistryKey(const char* key)
{
    m_registryKey = key ? key : "";
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return AfxLoadIcon(static_cast<int>(id));
}

void CWinApp::OnHelp()
{
    QApplication::beep();
}

CWinApp* AfxGetApp() noexcept
{
    return g_app;
}

CWnd* AfxGetMainWnd() noexcept
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

void AfxEnableControlContainer() noexcept {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) noexcept
{
    return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

void platform::ui::UseCNumericConventions() noexcept
{
    std::setlocale(LC_NUMERIC, "C");
}

bool platform::ui::LoadQtTranslations(std::string_view language)
{
    auto* application = QCoreApplication::instance();
    if (!application || language.empty())
        return false;
    auto* translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_") + FromView(language),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

int AfxWinMain(int argc, char** argv, const std::function<void()>& onStarted)
{
    QApplication application(argc, argv);
    platform::ui::UseCNumericConventions();
    if (const platform::ui::ResourceModule* module = platform::ui::GetResourceModule()) {
        QApplication::setApplicationName(FromView(module->applicationName));
        QApplication::setApplicationVersion(FromView(module->version));
        if (!module->desktopFileName.empty())
            QGuiApplication::setDesktopFileName(FromView(module->desktopFileName));
        platform::ui::LoadQtTranslations(module->language);
    }
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (onStarted)
        onStarted();
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
