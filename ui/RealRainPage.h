#pragma once

#include "KeptSweeps.h"
#include "PageSweeps.h"
#include "SweepSession.h"
#include "experiment/WaterSweep.h"

#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BodyView;
class ChartView;
class QGroupBox;
class QLabel;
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
    const WaterSweepRecord* ShownSweep() const { return m_sweeps->Shown(); }
    bool ShowsEarlierSweep() const { return m_sweeps->ShowsEarlier(); }
    // The shown sweep's plan and header, and every crossing of it that finished, in order
    // (empty when there is none).
    const experiment::WaterPlan& Plan() const { return m_sweeps->ShownOrNone().plan; }
    const std::string& CsvHeader() const { return m_sweeps->ShownOrNone().csvHeader; }
    const std::vector<experiment::WaterCrossingResult>& Crossings() const { return m_sweeps->ShownOrNone().crossings; }

    // What "기록 지우기" does: no kept sweep comes back on the next start, and an earlier
    // run's sweep shown goes; "되돌리기" (or Ctrl+Z) puts them back until the window closes,
    // which calls EndUndo.
    void ClearKeptSweeps() { m_sweeps->Clear(); }
    void UndoClearKeptSweeps() { m_sweeps->Undo(); }
    void EndUndo() { m_sweeps->EndUndo(); }
    RealRainBoxes* Boxes() const noexcept { return m_boxes; }
    BodyView* BodyPicture() const noexcept { return m_bodyView; }

signals:
    void runningChanged(bool running);
    // "저장": the window asks where, as for its other mode, and hands the name to SaveAs.
    void saveRequested();

private:
    void ShowState(bool running);
    void Redraw();
    void ShowBody();

    RealRainOptions m_options;
    RealRainBoxes* m_boxes;
    ChartView* m_chart;
    BodyView* m_bodyView;
    QLabel* m_sideNote;  // whether the side faces are computed or simulated
    QGroupBox* m_bodyBox; // the picture's frame and its title
    // Its sweeps: run, shown, saved, cleared and undone as on the pixel page.
    std::unique_ptr<PageSweepsOf<experiment::WaterMode>> m_sweeps;
};
