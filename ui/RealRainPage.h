#pragma once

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
// stops the sweep at once and keeps every finished crossing on the chart.
class RealRainPage : public QWidget {
    Q_OBJECT

public:
    explicit RealRainPage(RealRainOptions options, QWidget* parent = nullptr);
    ~RealRainPage() override;

    bool Running() const;
    // Reads the boxes and starts a sweep, as "실행" does: false, after a message and with
    // the focus in the offending box, when an entry cannot be run.
    bool RunSweep();
    void CancelSweep();
    // Saves the last sweep: its crossings as the tool's CSV (.csv), or its chart as a PNG
    // or SVG picture; false, after a message over the window, when it cannot.
    bool SaveAs(const QString& fileName);

    // The last sweep's plan and header, and every crossing of it that finished, in order.
    const experiment::WaterPlan& Plan() const noexcept { return m_plan; }
    const std::string& CsvHeader() const noexcept { return m_csvHeader; }
    const std::vector<experiment::WaterCrossingResult>& Crossings() const noexcept { return m_crossings; }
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

    RealRainOptions m_options;
    RealRainBoxes* m_boxes;
    QPushButton* m_run;
    QPushButton* m_cancel;
    QPushButton* m_save;
    QProgressBar* m_progress;
    QLabel* m_timeLeft;
    ChartView* m_chart;
    BodyView* m_bodyView;
    QLabel* m_sideNote;  // whether the side faces are computed or simulated
    QGroupBox* m_bodyBox; // the picture's frame and its title
    WaterSweepSession* m_session;
    experiment::WaterPlan m_plan; // no points before the first sweep
    std::string m_csvHeader;
    std::vector<experiment::WaterCrossingResult> m_crossings;
    bool m_finished = false;
    // Each chart summarises every crossing: made again at most this often while they arrive.
    QTimer m_redraw;
};
