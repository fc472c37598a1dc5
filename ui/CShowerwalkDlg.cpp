#include "CShowerwalkDlg.h"

#include "CAboutDlg.h"
#include "CResultsChartWnd.h"
#include "HelpPage.h"
#include "platform/ui/Accelerator.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Icon.h"
#include "platform/ui/OwnedWindow.h"
#include "platform/ui/Resources.h"
#include "res/resource.h"

#include <optional>
#include <string>
#include <utility>

const platform::ui::MessageMapEntry CShowerwalkDlg::kMessageEntries[] = {
    platform::ui::OnWmSysCommand<&CShowerwalkDlg::OnSysCommand>(),
    platform::ui::OnWmPaint<&CShowerwalkDlg::OnPaint>(),
    platform::ui::OnWmQueryDragIcon<&CShowerwalkDlg::OnQueryDragIcon>(),
    platform::ui::OnBnClicked<&CShowerwalkDlg::OnCancelClicked>(IDCANCEL),
    platform::ui::OnBnClicked<&CShowerwalkDlg::OnOkClicked>(IDOK),
    platform::ui::OnBnClicked<&CShowerwalkDlg::OnSimulateClicked>(IDC_SIMULATE),
    platform::ui::OnWmHScroll<&CShowerwalkDlg::OnHScroll>(),
    platform::ui::OnCommand<&CShowerwalkDlg::OnEditCopy>(ID_EDIT_COPY),
    platform::ui::OnCommand<&CShowerwalkDlg::OpenHelp>(ID_HELP), // F1: before the application's bell
};

const platform::ui::MessageMap* CShowerwalkDlg::GetMessageMap() const
{
    static const platform::ui::MessageMap map{CDialog::GetMessageMap(), kMessageEntries};
    return &map;
}

CShowerwalkDlg::CShowerwalkDlg(CWnd* parent) : CDialog(IDD_MAIN, parent)
{
    m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : AfxLoadIcon(IDR_MAINFRAME);
}

CShowerwalkDlg::~CShowerwalkDlg()
{
    // Run uses the simulation and the view: the refresh worker must be gone before they
    // are. OK and Cancel have stopped it already; this covers any other way out.
    Stop();
    CloseResultsWindows();
}

void CShowerwalkDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RAIN_SPEED_SLIDER, m_rainSpeedSlider);
    DDX_Control(dx, IDC_RAIN_AMOUNT_SLIDER, m_rainAmountSlider);
    DDX_Text(dx, IDC_PERSON_SPEED_EDIT, m_personSpeed);
    DDX_Control(dx, IDC_RESULT_LIST, m_resultList);
    DDX_Text(dx, IDC_RAIN_SPEED_EDIT, m_rainSpeedPos);
    DDX_Text(dx, IDC_RAIN_AMOUNT_EDIT, m_rainAmountPos);
}

BOOL CShowerwalkDlg::OnInitDialog()
{
    CDialog::OnInitDialog(); // first transfer: boxes 1003, 1004, 1006 show 4, 5, 1.1

    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        const std::string about(platform::ui::FindString(IDS_ABOUTBOX));
        if (!about.empty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about.c_str());
        }
        // The results chart, below About: a window beside the dialog, not part of it.
        const std::string chart(platform::ui::FindString(IDS_RESULTS_CHART));
        if (!chart.empty())
            systemMenu->AppendMenu(MF_STRING, IDM_RESULTS_CHART, chart.c_str());
        const std::string sweep(platform::ui::FindString(IDS_SWEEP_WINDOW));
        if (!sweep.empty())
            systemMenu->AppendMenu(MF_STRING, IDM_SWEEP_WINDOW, sweep.c_str());
        const std::string help(platform::ui::FindString(IDS_HELP));
        if (!help.empty())
            systemMenu->AppendMenu(MF_STRING, IDM_HELP, help.c_str());
    }
    // The same system commands come from the keys the entries show.
    platform::ui::AddAccelerator(*this, "Ctrl+G", platform::ui::AcceleratorScope::Window, *this, WM_SYSCOMMAND,
                                 IDM_RESULTS_CHART);
    platform::ui::AddAccelerator(*this, "Ctrl+E", platform::ui::AcceleratorScope::Window, *this, WM_SYSCOMMAND,
                                 IDM_SWEEP_WINDOW);
    platform::ui::AddAccelerator(m_resultList, "Ctrl+C", platform::ui::AcceleratorScope::FocusedControl, *this,
                                 WM_COMMAND, ID_EDIT_COPY);

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The controls live in the bottom 100 pixels; the view covers the rest.
    CRect rc;
    GetClientRect(&rc);
    rc.bottom -= 100;

    // A view belongs to its window; one whose window cannot be made has been released
    // with it, and the dialog carries on without a picture.
    m_view = new CRainView;
    if (m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, AFX_IDW_PANE_FIRST, nullptr)) {
        m_view->ShowWindow(SW_SHOW);
        m_view->UpdateWindow();
        m_view->m_width = rc.Width();
        m_view->m_height = rc.Height();
        m_view->m_rect = rc;
    } else {
        m_view = nullptr;
    }

    m_sim.Initialize(rc.Height(), rc.Width(), m_params); // starts the simulation worker
    if (m_view)
        m_view->m_sim = &m_sim;

    // Setting positions sends no scroll message, so the rain keeps the values Initialize
    // copied (4.5 m/s) until a slider is moved.
    m_rainSpeedSlider.SetRangeMin(1, FALSE);
    m_rainSpeedSlider.SetRangeMax(10, FALSE);
    m_rainSpeedSlider.SetPos(m_rainSpeedPos);
    m_rainAmountSlider.SetRangeMin(1, FALSE);
    m_rainAmountSlider.SetRangeMax(10, FALSE);
    m_rainAmountSlider.SetPos(m_rainAmountPos);

    if (!IsRunning())
        Start(30);
    return TRUE; // the focus goes to the first tab stop, "시뮬레이션"
}

int CShowerwalkDlg::Run(int /*elapsedMs*/)
{
    // Both calls run later on the user-interface thread, queued to this dialog, which
    // stops this worker before it goes away. The view is looked up by its window: there is
    // none when it could not be made, and none once the dialog's window has been destroyed
    // (the view object with it).
    PostCall([this] {
        if (CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST))
            view->InvalidateRect(nullptr, FALSE);
    });
    // The walk as numbers, and its line made from them: one hand-over gives both.
    if (const std::optional<WalkResult> walk = m_sim.TakeWalkResult()) {
        PostCall([this, line = FormatResultLine(*walk), walk = *walk] {
            m_resultList.AddString(line);
            m_results.AddWalk(walk);
        });
    }
    return 1;
}

void CShowerwalkDlg::OnSimulateClicked()
{
    // A rejected entry has had its message, and the walk starts at the last accepted speed.
    UpdateData(TRUE);
    m_sim.BeginWalk(m_personSpeed);
}

void CShowerwalkDlg::OnHScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    if (scrollBar == &m_rainSpeedSlider) {
        m_rainSpeedPos = m_rainSpeedSlider.GetPos();
        UpdateData(FALSE);
        m_sim.m_params.rainSpeed = static_cast<double>(m_rainSpeedPos);
    }
    if (scrollBar == &m_rainAmountSlider) {
        m_rainAmountPos = m_rainAmountSlider.GetPos();
        UpdateData(FALSE);
        m_sim.m_params.rainAmount = m_rainAmountPos;
    }
    CDialog::OnHScroll(code, pos, scrollBar);
}

void CShowerwalkDlg::OnOkClicked()
{
    // Validate before anything stops: a rejected speed leaves the dialog running as it
    // was, rain and walk included.
    if (!UpdateData(TRUE))
        return;
    Stop();
    m_sim.Stop();
    CloseResultsWindows();
    CDialog::OnOK();
}

void CShowerwalkDlg::OnCancelClicked()
{
    Stop();
    m_sim.Stop();
    CloseResultsWindows();
    CDialog::OnCancel();
}

void CShowerwalkDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    if ((id & 0xFFF0) == IDM_RESULTS_CHART) {
        OpenResultsChart();
        return;
    }
    if ((id & 0xFFF0) == IDM_SWEEP_WINDOW) {
        OpenSweepWindow();
        return;
    }
    if ((id & 0xFFF0) == IDM_HELP) {
        OpenHelp();
        return;
    }
    CDialog::OnSysCommand(id, lParam);
}

void CShowerwalkDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CShowerwalkDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

void CShowerwalkDlg::OpenResultsChart()
{
    if (MakeResultsChart())
        m_resultsChart->Open();
}

void CShowerwalkDlg::OpenSweepWindow()
{
    // The sweep window belongs to the chart, which need not be shown for it.
    if (MakeResultsChart())
        m_resultsChart->OpenSweepWindow();
}

bool CShowerwalkDlg::MakeResultsChart()
{
    if (!m_resultsChart) {
        // A sweep crosses a field as large as this dialog's view, so that its curves and
        // the walks here speak of the same field.
        SweepWindowOptions sweep;
        if (m_view && m_view->m_width > 0 && m_view->m_height > 0) {
            sweep.width = m_view->m_width;
            sweep.height = m_view->m_height;
        }
        m_resultsChart = new CResultsChartWnd(m_results, sweep);
        m_resultsChart->ShareSweepWindow(m_sweepWindow);
        if (!platform::ui::AttachOwnedWindow(*this, *m_resultsChart)) {
            delete m_resultsChart;
            return false;
        }
    }
    return true;
}

void CShowerwalkDlg::OpenHelp()
{
    if (!m_help) {
        m_help = MakeHelpViewer(HelpTopic::MainDialog);
        if (!platform::ui::AttachOwnedWindow(*this, *m_help)) {
            delete m_help.data();
            return;
        }
    }
    ShowHelp(m_help);
}

void CShowerwalkDlg::CloseResultsWindows()
{
    // Whatever finished crossings the sweep window has stay in m_results.
    delete m_sweepWindow.data();
    delete m_resultsChart;
}

void CShowerwalkDlg::OnEditCopy()
{
    // The selected line, or every line when none is selected, one per text line.
    std::string text;
    const int selected = m_resultList.GetCurSel();
    for (int i = 0; i < m_resultList.GetCount(); ++i) {
        if (selected >= 0 && i != selected)
            continue;
        text += m_resultList.GetText(i);
        text += '\n';
    }
    platform::ui::SetClipboardText(text);
}
