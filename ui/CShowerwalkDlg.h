#pragma once

#include "CRainView.h"
#include "CResultsChartWnd.h"
#include "ResultsStore.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CSliderCtrl.h"
#include "sim/PeriodicRunnable.h"
#include "sim/RainParams.h"
#include "sim/Showerwalk.h"

#include <QPointer>

// The main dialog (template 102), which is the whole program: the rain view over the
// upper part, the rain sliders, the person's speed, "시뮬레이션" and the result list.
//
// Threads: the handlers run on the user-interface thread. The dialog's own runner, the
// refresh worker (Run, started with a 30 ms period: a cycle sleeps the rest of the period
// and one whole period more, so it runs about every 60 ms), never touches a window: it posts the view's repaint
// and each finished result line to the user-interface thread and goes on, so a Stop on
// that thread never waits for it to get a call through. The simulation runs on its own
// worker inside m_sim.
//
// Beside the dialog: every finished walk also reaches m_results as numbers, which the
// results chart (the system menu's second entry, or Ctrl+G) shows, and the sweep window
// (the third, or Ctrl+E) runs sweeps beside it; Ctrl+C in the result list copies its lines.
class CShowerwalkDlg : public CDialog, public PeriodicRunnable {
public:
    explicit CShowerwalkDlg(CWnd* parent = nullptr);
    ~CShowerwalkDlg() override;

    // The refresh worker's cycle.
    int Run(int elapsedMs) override;

    // Public, like the simulation's fields, for the program's tests.
    CRainView* m_view = nullptr;   // made in OnInitDialog; belongs to its window (null when
                                   // that could not be made)
    RainParams m_params;           // the defaults; copied into m_sim, never changed
    Showerwalk m_sim;
    HICON m_hIcon = nullptr;       // icon 128
    int m_rainSpeedPos = 4;        // rain-speed slider position, box 1003
    int m_rainAmountPos = 5;       // rain-amount slider position, box 1004
    double m_personSpeed = 1.1;    // m/s, box 1006
    CListBox m_resultList;         // control 1007
    CSliderCtrl m_rainSpeedSlider; // control 1002
    CSliderCtrl m_rainAmountSlider;// control 1005
    ResultsStore m_results;        // every finished walk, and the sweeps (user-interface thread)

    // Opens the results chart (Ctrl+G) or the sweep window (Ctrl+E), made on first use.
    void OpenResultsChart();
    void OpenSweepWindow();
    CResultsChartWnd* ResultsChart() const { return m_resultsChart; }
    // Opens the dialog's help page (F1, the system menu's "도움말" entry).
    void OpenHelp();
    QWidget* HelpViewer() const { return m_help; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnCancelClicked();
    void OnOkClicked();
    void OnSimulateClicked();
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnEditCopy();

private:
    // The results windows go before the results they show, and with the dialog's end.
    void CloseResultsWindows();
    bool MakeResultsChart(); // false when the dialog has no window to hang it under
    QPointer<CResultsChartWnd> m_resultsChart; // belongs to the dialog's window
    QPointer<CSweepWnd> m_sweepWindow;         // likewise, opened from the chart or by Ctrl+E
    QPointer<QWidget> m_help;                  // the help viewer, likewise; gone when closed

protected:

    const platform::ui::MessageMap* GetMessageMap() const override;
    static const platform::ui::MessageMapEntry kMessageEntries[];
};
