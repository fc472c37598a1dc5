#pragma once

#include "BoxRefusal.h"
#include "PageSweeps.h"
#include "RealRainPage.h"
#include "ResultsStore.h"
#include "plot/Chart.h"
#include "SweepSession.h"
#include "experiment/Refusal.h"
#include "settings/SweepSettings.h"

#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ChartView;
class QLineEdit;
class QStackedWidget;
class RainPreview;

// What a sweep window runs on: the field its crossings cross (pixels), the engine's
// workers, and the size of its live rain view.
struct SweepWindowOptions {
    int width = 600; // the main dialog's view
    int height = 273;
    int jobs = 0;    // 0: one per core
    int previewWidth = 260;
    int previewHeight = 118;
    // What runs the crossings; empty: the experiment engine (tests stand in one that fails).
    SweepSession::Engine engine;
    // What runs the "실제 비" mode's crossings; empty: the physical engine.
    WaterSweepSession::Engine waterEngine;
};

// "자동 비교": person speeds from, to and step, repeats, rain speed, amount and wind;
// "실행" runs the engine on background threads and the chart fills in as points finish,
// with their 95 % intervals, the theory curves and the fewest hits marked; a progress
// bar and the time left; "취소" (or closing the window) stops the sweep at once and
// keeps every finished crossing. Beside the chart, the rain as these settings make it,
// live. Every finished crossing goes into the results store. "저장" (Ctrl+S) writes the
// sweep's crossings as the tool's CSV, or its chart as PNG or SVG. A second mode, "실제 비",
// runs the physical engine instead: real rain in mm/h on a body in metres, the chart in
// millilitres (RealRainPage).
class CSweepWnd : public QWidget {
    Q_OBJECT

public:
    CSweepWnd(ResultsStore& store, SweepWindowOptions options, QWidget* parent = nullptr);
    ~CSweepWnd() override;

    // A sweep of either mode is under way.
    bool Running() const;
    // The "실제 비" mode's page, and whether it is the one shown.
    RealRainPage* RealRain() const noexcept { return m_realRain; }
    bool RealRainShown() const;
    // Finished sweeps are kept from one run to the next (the store's file). What the chart
    // shows and "저장" saves: the sweep run here, or before this window has run one, the
    // last of the earlier runs' kept sweeps (marked as earlier); null: none.
    const SweepRecord* ShownSweep() const { return m_sweeps->Shown(); }
    bool ShowsEarlierSweep() const { return m_sweeps->ShowsEarlier(); }
    // What "기록 지우기" does: no kept sweep comes back on the next start, and an earlier
    // run's sweep shown here goes.
    // Kept sweeps it forgot come back by "되돌리기" (Ctrl+Z) until the window closes.
    void ClearKeptSweeps();
    void UndoClearKeptSweeps();

    // Reads the boxes and starts a sweep, as "실행" does: false, after a message and with
    // the focus in the offending box, when an entry cannot be run.
    bool RunSweep();
    void CancelSweep();
    // The settings the boxes hold, as "실행" reads them (the window's view for the width
    // and height): none, after a message and with the focus in the offending box, when an
    // entry cannot be run.
    std::optional<sweep::SweepSettings> ReadSettings();

    // What "저장" (Ctrl+S) does once a file is chosen: the sweep shown here as the tool's
    // CSV (.csv), or its chart as a picture (.png, .svg). False, after a message over this
    // window, when there is nothing to save or the file cannot be written.
    bool SaveAs(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct PlannedSweep {
        experiment::SweepPlan plan;
        std::string csvHeader;
    };
    std::optional<PlannedSweep> ReadPlan();
    // The box that sets what the engine refused.
    QLineEdit* BoxFor(experiment::Setting setting) const;
    using Naming = BoxNaming;
    void Reject(QLineEdit* box, std::string_view message, Naming naming = Naming::WithBoxTitle);
    void UpdatePreview();
    // The boxes set to the settings of a sweep shown (an earlier run's), so that they
    // say what ran.
    void ShowSettingsOf(const SweepRecord& sweep);
    void ShowState(bool running);
    plot::Chart ShownChart() const;
    void Redraw();
    void ChooseFileToSave();

    ResultsStore& m_store;
    SweepWindowOptions m_options;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_step;
    QLineEdit* m_repeats;
    QLineEdit* m_rainSpeed;
    QLineEdit* m_rainAmount;
    QLineEdit* m_wind;
    QLineEdit* m_seed;
    ChartView* m_chart;
    RainPreview* m_preview;
    // The pixel sweeps: run, shown, saved, cleared and undone as on the other page.
    std::unique_ptr<PageSweepsOf<experiment::HitsMode>> m_sweeps;
    QWidget* m_modeChoice; // "화면 비" or "실제 비"; fixed while either mode runs
    QStackedWidget* m_modes;
    RealRainPage* m_realRain;
};
