#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/SweepRunner.h"
#include "KeptSweeps.h"
#include "ResultsFile.h"
#include "SweepRecord.h"
#include "sim/WalkResult.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The rain a crossing ran in, which names the series it belongs to: crossings of one
// setting lie on one curve.
struct RainSetting {
    double rainSpeed = 0.0; // m/s
    int rainAmount = 0;     // percent of the width
    double windSpeed = 0.0; // m/s, positive blowing the way the person walks
    int width = 0;          // the field, pixels
    int height = 0;
    friend bool operator==(const RainSetting&, const RainSetting&) = default;
};

// Every result of the session: the main dialog's crossings as they finish, and the
// sweeps. The windows that show them listen for changes. User-interface thread only: the
// workers hand their results over by queued calls.
class ResultsStore {
public:
    ResultsStore();
    ~ResultsStore();
    ResultsStore(const ResultsStore&) = delete;
    ResultsStore& operator=(const ResultsStore&) = delete;

    // Keeps the walks in `file` from now on: its walks come first, as earlier runs'; every
    // walk added is written to it as it arrives. What the user should hear of a file that
    // could not be read is returned (empty when all is well).
    QString KeepIn(std::unique_ptr<ResultsFile> file);

    void AddWalk(const WalkResult& walk);
    const std::vector<WalkResult>& Walks() const noexcept { return m_walks; }
    // How many of Walks(), from the front, are earlier runs' (loaded from the file).
    std::size_t EarlierWalks() const noexcept { return m_earlierWalks; }
    // Goes up with every change to the walks.
    std::size_t WalksRevision() const noexcept { return m_walksRevision; }
    // Removes the walks at these positions of Walks() (others are ignored), or all of them,
    // from the file too.
    void RemoveWalks(std::vector<std::size_t> positions);
    void ClearWalks();
    // Undoes a ClearWalks: `cleared` (what Walks() held, of which `earlier` were earlier
    // runs') comes back before the walks added since, in the file too.
    void PutBackWalks(std::vector<WalkResult> cleared, std::size_t earlier);

    // The sweeps of either mode of the sweep window, this run's and the kept earlier
    // runs' (KeptSweepsOf); the calls below are the pixel mode's, by their older names.
    template <class Mode>
    KeptSweepsOf<Mode>& SweepsOf()
    {
        if constexpr (std::is_same_v<Mode, experiment::WaterMode>)
            return m_waterSweeps;
        else
            return m_pixelSweeps;
    }

    // A sweep is about to run; its number for the calls below.
    std::size_t BeginSweep(const experiment::SweepPlan& plan, std::string csvHeader = {})
    {
        return m_pixelSweeps.Begin(plan, std::move(csvHeader));
    }
    void AddCrossing(std::size_t sweep, const experiment::CrossingResult& crossing) { m_pixelSweeps.Add(sweep, crossing); }
    void EndSweep(std::size_t sweep, bool finished) { m_pixelSweeps.End(sweep, finished); }
    const std::vector<SweepRecord>& Sweeps() const noexcept { return m_pixelSweeps.Sweeps(); }

    // Keeps the finished sweeps in `file` from now on: its sweeps become EarlierSweeps(),
    // and every sweep of this run that finishes is written to it as it ends. What the user
    // should hear of a file that could not be read is returned (empty when all is well).
    QString KeepSweepsIn(std::unique_ptr<SweepsFile> file) { return m_pixelSweeps.KeepIn(std::move(file)); }
    // The same for the real-rain sweeps, in their own file.
    QString KeepWaterSweepsIn(std::unique_ptr<WaterSweepsFile> file) { return m_waterSweeps.KeepIn(std::move(file)); }
    // Earlier runs' finished sweeps, in the order they finished; apart from Sweeps(), whose
    // positions the windows of this run hold.
    const std::vector<SweepRecord>& EarlierSweeps() const noexcept { return m_pixelSweeps.Earlier(); }
    // Forgets every kept sweep: the earlier runs' and, from the file, this run's finished
    // ones (which stay in Sweeps() for the windows that show them until the program ends).
    void ClearKeptSweeps() { m_pixelSweeps.Clear(); }
    // Undoes a ClearKeptSweeps: the earlier runs' sweeps it forgot come back, and the file
    // keeps them and this run's finished sweeps again.
    void PutBackKeptSweeps(std::vector<SweepRecord> earlier) { m_pixelSweeps.PutBack(std::move(earlier)); }

    // Nothing of this run (earlier runs' sweeps, which only the sweep window shows, aside).
    bool Empty() const noexcept { return m_walks.empty() && m_pixelSweeps.Sweeps().empty(); }

    // Called after every change. The returned number unsubscribes.
    int Subscribe(std::function<void()> listener);
    void Unsubscribe(int subscription);

private:
    void Changed();
    void WalksRemoved();

    std::vector<WalkResult> m_walks;
    std::size_t m_earlierWalks = 0;
    std::size_t m_walksRevision = 0;
    std::unique_ptr<ResultsFile> m_file; // null: kept for the session only
    KeptSweepsOf<experiment::HitsMode> m_pixelSweeps{[this] { Changed(); }};
    KeptSweepsOf<experiment::WaterMode> m_waterSweeps{[this] { Changed(); }};
    std::map<int, std::function<void()>> m_listeners;
    int m_nextSubscription = 1;
};

// The setting of a walk of the main dialog.
RainSetting SettingOf(const WalkResult& walk);
// The setting of a sweep's point.
RainSetting SettingOf(const experiment::PointSettings& point);

// A series' name in the legend: "비 4 m/s · 강우량 5", with the wind when there is one
// ("· 뒷바람 2 m/s", "· 맞바람 2 m/s").
std::string SeriesLabel(const RainSetting& setting);
// The series of walks during which a slider moved.
extern const char* const kMixedSeriesLabel;
