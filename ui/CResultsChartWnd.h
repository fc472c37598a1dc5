#pragma once

#include "CSweepWnd.h"
#include "ResultsStore.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

class ChartView;
class QAction;
class QListWidget;
class QPushButton;

// "결과 그래프": a modeless, resizable window with every crossing the main dialog has
// finished as a point (speed, hits), one series per rain setting with its theory curve,
// updated as the walks finish. It saves the chart as a PNG or SVG picture and every
// result of the session as CSV, and opens the sweep window. Beside the chart, the walks
// as a list, from which chosen ones or all can be removed (earlier runs' included).
class CResultsChartWnd : public QWidget {
    Q_OBJECT

public:
    CResultsChartWnd(ResultsStore& store, SweepWindowOptions sweepOptions, QWidget* parent = nullptr);
    ~CResultsChartWnd() override;

    // Shows the window, raised and active.
    void Open();
    // The sweep window, opened (and made) if it is not open; it goes when it is closed.
    CSweepWnd* OpenSweepWindow();
    CSweepWnd* SweepWindow() const { return *m_sweepWindow; }
    // Keeps the sweep window in the owner's `slot` from now on (the main dialog's): it
    // then outlives this window, which another program may close and destroy, and the
    // next chart finds it there. The owner deletes it.
    void ShareSweepWindow(QPointer<CSweepWnd>& slot) { m_sweepWindow = &slot; }

    const ChartView& Chart() const { return *m_chart; }

    // The walks beside the chart, one line each ("(이전)" before an earlier run's), in the
    // store's order; Delete (or the list's menu) removes the chosen ones.
    QListWidget& WalkList() const { return *m_walkList; }
    void RemoveChosenWalks();
    // Clears every walk (Shift+Delete), which "지운 결과 되돌리기" (Ctrl+Z) puts back until
    // this window closes.
    void ClearAllWalks();
    void UndoClear();

    // What the buttons do once a file is chosen. False, after a message, when the file
    // cannot be written.
    bool SaveImage(const QString& fileName);
    bool SaveCsv(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ChooseImageFile();
    void ChooseCsvFile();
    void Redraw();

    ResultsStore& m_store;
    SweepWindowOptions m_sweepOptions;
    ChartView* m_chart;
    QListWidget* m_walkList;
    QPointer<CSweepWnd> m_ownSweepWindow;
    QPointer<CSweepWnd>* m_sweepWindow = &m_ownSweepWindow; // where the sweep window is kept
    int m_subscription = 0;
    QAction* m_undoClear;
    std::vector<WalkResult> m_cleared; // what the last clearing took, until undone or closed
    std::size_t m_clearedEarlier = 0;
    std::size_t m_drawnWalks = static_cast<std::size_t>(-1); // the store's walks revision shown
};
