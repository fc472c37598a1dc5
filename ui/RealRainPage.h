#pragma once

#include "KeptSweeps.h"
#include "SweepSession.h"
#include "experiment/WaterSweep.h"

#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class BodyView;
class ChartView;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class RealRainBoxes;

// What the sweep window's "실제 비" mode runs: the engine's workers, and what runs its
// crossings (empty: the physical engine; tests stand in one that fails).
struct RealRainOptions {
    int jobs = 0; // 0: one per core
    WaterSweepSession::Engine engine;
};

// The sweep window's "실제 비" mode: real rain in mm/h on a body in metres, the physical
// mode of the engine. Its boxes (RealRainBoxes), the body they describe (BodyView), "실행" and "취소", a progress bar with
// the time left, and the chart in millilitres: means with 95 % intervals as the points
// finish, the box formula's curve, the least water marked. "취소" (or closing the window)
// stops the sweep at once and keeps every finished crossing on the chart. Its sweeps are
// kept by the results' owner (KeptSweepsOf, as the pixel mode's): the last finished one of
// an earlier run is shown, marked as earlier, until a sweep is run, and "기록 지우기" forgets
// them (undone by "되돌리기" or Ctrl+Z until the window closes).
class RealRainPage : public QWidget {
    Q_OBJECT

public:
    using Kept = KeptSweepsOf<experiment::WaterMode>;

    RealRainPage(Kept& kept, RealRainOptions options, QWidget* parent = nullptr);
    ~RealRainPage() override;

    bool Running() const;
    // Reads the boxes and starts a sweep, as "실행" does: false, after a message and with
    // the focus in the offending box, when an entry cannot be run.
    bool RunSweep();
    void CancelSweep();
    // Saves the last sweep: its crossings as the tool's CSV (.csv), or its chart as a PNG
    // or SVG picture; false, after a message over the window, when it cannot.
    bool SaveAs(const QString& fileName);

    // The sweep shown: this page's last, or else the last of the earlier runs' kept sweeps;
    // null: none.
    const WaterSweepRecord* ShownSweep() const;
    bool ShowsEarlierSweep() const { return !m_sweep && ShownSweep(); }
    // The shown sweep's plan and header, and every crossing of it that finished, in order
    // (empty when there is none).
    const experiment::WaterPlan& Plan() const;
    const std::string& CsvHeader() const;
    const std::vector<experiment::WaterCrossingResult>& Crossings() const;

    // What "기록 지우기" does: no kept sweep comes back on the next start, and an earlier
    // run's sweep shown goes; "되돌리기" (or Ctrl+Z) puts them back until the window closes,
    // which calls EndUndo.
    void ClearKeptSweeps();
    void UndoClearKeptSweeps();
    bool CanUndoClear() const { return m_forgotten.has_value(); }
    void EndUndo();
    RealRainBoxes* Boxes() const noexcept { return m_boxes; }
    BodyView* BodyPicture() const noexcept { return m_bodyView; }

signals:
    void runningChanged(bool running);
    // "저장": the window asks where, as for its other mode, and hands the name to SaveAs.
    void saveRequested();

private:
    void OnCrossing(const experiment::WaterCrossingResult& result);
    void OnProgress(std::size_t finished, std::size_t total);
    void OnEnded(WaterSweepSession::End end);
    void ShowState(bool running);
    void Redraw();
    void ShowBody();
    void SayEarlierSweep();

    RealRainOptions m_options;
    RealRainBoxes* m_boxes;
    QPushButton* m_run;
    QPushButton* m_cancel;
    QPushButton* m_save;
    QPushButton* m_forget;
    QPushButton* m_undoForget;
    QProgressBar* m_progress;
    QLabel* m_timeLeft;
    ChartView* m_chart;
    BodyView* m_bodyView;
    QLabel* m_sideNote;  // whether the side faces are computed or simulated
    QGroupBox* m_bodyBox; // the picture's frame and its title
    WaterSweepSession* m_session;
    Kept& m_kept;
    std::optional<std::size_t> m_sweep; // this page's last sweep in m_kept.Sweeps()
    std::optional<std::vector<WaterSweepRecord>> m_forgotten; // what "기록 지우기" took, until undone
    // Each chart summarises every crossing: made again at most this often while they arrive.
    QTimer m_redraw;
};
