#include "CShowerwalkApp.h"

#include "CShowerwalkDlg.h"
#include "SweepsFile.h"
#include "platform/ui/MessageBox.h"
#include "res/ShowerwalkResources.h"

#include <memory>

CShowerwalkApp theApp;

const platform::ui::MessageMapEntry CShowerwalkApp::kMessageEntries[] = {
    platform::ui::OnCommand<&CWinApp::OnHelp>(ID_HELP),
};

const platform::ui::MessageMap* CShowerwalkApp::GetMessageMap() const
{
    static const platform::ui::MessageMap map{CWinAppEx::GetMessageMap(), kMessageEntries};
    return &map;
}

CShowerwalkApp::CShowerwalkApp() : CWinAppEx(TRUE)
{
    // The resources are part of the program, there before anything looks them up.
    platform::ui::SetResourceModule(ShowerwalkResources());
}

CShowerwalkApp::~CShowerwalkApp() = default;

BOOL CShowerwalkApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls;
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);

    CWinAppEx::InitInstance();
    AfxEnableControlContainer();
    SetRegistryKey("로컬 응용 프로그램 마법사에서 생성된 응용 프로그램");

    {
        CShowerwalkDlg dialog;
        // The walks and finished sweeps of earlier runs come back, and this run's are kept
        // as they finish.
        const QString problem = dialog.m_results.KeepIn(std::make_unique<ResultsFile>(ResultsFile::DefaultPath()));
        if (!problem.isEmpty())
            AfxMessageBox(problem.toStdString(), MB_ICONEXCLAMATION);
        const QString sweepsProblem = dialog.m_results.KeepSweepsIn(std::make_unique<SweepsFile>(SweepsFile::DefaultPath()));
        if (!sweepsProblem.isEmpty())
            AfxMessageBox(sweepsProblem.toStdString(), MB_ICONEXCLAMATION);
        const QString waterProblem =
            dialog.m_results.KeepWaterSweepsIn(std::make_unique<WaterSweepsFile>(WaterSweepsFile::DefaultPath()));
        if (!waterProblem.isEmpty())
            AfxMessageBox(waterProblem.toStdString(), MB_ICONEXCLAMATION);
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr; // the dialog is destroyed at the end of this block
    }
    // No message loop follows: the program ends here.
    return FALSE;
}
