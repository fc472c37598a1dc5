#pragma once

#include "experiment/SweepPlan.h"
#include "experiment/SweepRunner.h"
#include "ResultsFile.h"
#include "sim/WalkResult.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SweepsFile;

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

// One sweep the sweep window ran: its plan, and every crossing that finished (a
// cancelled sweep keeps what it had), in index order.
struct SweepRecord {
    experiment::SweepPlan plan;
    // The lines showerwalk-sweep opens its CSV with for the same plan: its command line
    // and every setting.
    std::string csvHeader;
    std::vector<experiment::CrossingResult> crossings;
    bool finished = false; // false while it runs, and for good when it was cancelled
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

    // A sweep is about to run; its number for the calls below.
    std::size_t BeginSweep(const experiment::SweepPlan& plan, std::string csvHeader = {});
    void AddCrossing(std::size_t sweep, const experiment::CrossingResult& crossing);
    void EndSweep(std::size_t sweep, bool finished);
    const std::vector<SweepRecord>& Sweeps() const noexcept { return m_sweeps; }

    // Keeps the finished sweeps in `file` from now on: its sweeps become EarlierSweeps(),
    // and every sweep of this run that finishes is written to it as it ends. What the user
    // should hear of a file that could not be read is returned (empty when all is well).
    QString KeepSweepsIn(std::unique_ptr<SweepsFile> file);
    // Earlier runs' finished sweeps, in the order they finished; apart from Sweeps(), whose
    // positions the windows of this run hold.
    const std::vector<SweepRecord>& EarlierSweeps() const noexcept { return m_earlierSweeps; }
    // Forgets every kept sweep: the earlier runs' and, from the file, this run's finished
    // ones (which stay in Sweeps() for the windows that show them until the program ends).
    void ClearKeptSweeps();
    // Undoes a ClearKeptSweeps: the earlier runs' sweeps it forgot come back, and the file
    // keeps them and this run's finished sweeps again.
    void PutBackKeptSweeps(std::vector<SweepRecord> earlier);

    // Nothing of this run (earlier runs' sweeps, which only the sweep window shows, aside).
    bool Empty() const noexcept { return m_walks.empty() && m_sweeps.empty(); }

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
    std::vector<SweepRecord> m_sweeps;
    std::vector<SweepRecord> m_earlierSweeps;
    std::unique_ptr<SweepsFile> m_sweepsFile; // null: sweeps kept for the session only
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
