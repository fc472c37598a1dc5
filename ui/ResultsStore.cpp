#include "ResultsStore.h"

#include "SweepsFile.h"
#include "platform/ui/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

const char* const kMixedSeriesLabel = "비 설정이 걸음 중 바뀜";

ResultsStore::ResultsStore() = default;
ResultsStore::~ResultsStore() = default;

QString ResultsStore::KeepIn(std::unique_ptr<ResultsFile> file)
{
    m_file = std::move(file);
    if (!m_file)
        return {};
    ResultsFile::Loaded loaded = m_file->Load();
    m_walks.insert(m_walks.begin(), loaded.walks.begin(), loaded.walks.end());
    m_earlierWalks += loaded.walks.size();
    ++m_walksRevision;
    // Walks of this run that came before the file was attached go into it too.
    for (std::size_t i = m_earlierWalks; i < m_walks.size(); ++i)
        m_file->Append(m_walks[i]);
    Changed();
    return loaded.problem;
}

void ResultsStore::AddWalk(const WalkResult& walk)
{
    m_walks.push_back(walk);
    ++m_walksRevision;
    if (m_file)
        m_file->Append(walk);
    Changed();
}

void ResultsStore::RemoveWalks(std::vector<std::size_t> positions)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    bool removed = false;
    // From the back, so that the positions still in the list keep their meaning.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (*it >= m_walks.size())
            continue;
        m_walks.erase(m_walks.begin() + static_cast<std::ptrdiff_t>(*it));
        if (*it < m_earlierWalks)
            --m_earlierWalks;
        removed = true;
    }
    if (removed)
        WalksRemoved();
}

void ResultsStore::ClearWalks()
{
    if (m_walks.empty())
        return;
    m_walks.clear();
    m_earlierWalks = 0;
    WalksRemoved();
}

void ResultsStore::PutBackWalks(std::vector<WalkResult> cleared, std::size_t earlier)
{
    if (cleared.empty())
        return;
    m_earlierWalks = std::min(earlier, cleared.size()); // walks added since are this run's
    cleared.insert(cleared.end(), m_walks.begin(), m_walks.end());
    m_walks = std::move(cleared);
    WalksRemoved(); // the file written whole again, as after a removal
}

void ResultsStore::WalksRemoved()
{
    ++m_walksRevision;
    if (m_file)
        m_file->Rewrite(m_walks);
    Changed();
}

std::size_t ResultsStore::BeginSweep(const experiment::SweepPlan& plan, std::string csvHeader)
{
    m_sweeps.push_back(SweepRecord{plan, std::move(csvHeader), {}, false});
    Changed();
    return m_sweeps.size() - 1;
}

void ResultsStore::AddCrossing(std::size_t sweep, const experiment::CrossingResult& crossing)
{
    if (sweep >= m_sweeps.size())
        return;
    m_sweeps[sweep].crossings.push_back(crossing);
    Changed();
}

void ResultsStore::EndSweep(std::size_t sweep, bool finished)
{
    if (sweep >= m_sweeps.size())
        return;
    m_sweeps[sweep].finished = finished;
    // Kept for the session: no more than the crossings themselves (the vector's growth
    // would hold up to as much again, some 13 KB for 200 crossings).
    m_sweeps[sweep].crossings.shrink_to_fit();
    if (finished && m_sweepsFile)
        m_sweepsFile->Append(m_sweeps[sweep]);
    Changed();
}

QString ResultsStore::KeepSweepsIn(std::unique_ptr<SweepsFile> file)
{
    m_sweepsFile = std::move(file);
    if (!m_sweepsFile)
        return {};
    SweepsFile::Loaded loaded = m_sweepsFile->Load();
    m_earlierSweeps.insert(m_earlierSweeps.begin(), std::make_move_iterator(loaded.sweeps.begin()),
                           std::make_move_iterator(loaded.sweeps.end()));
    // Sweeps of this run that finished before the file was attached go into it too.
    for (const SweepRecord& sweep : m_sweeps) {
        if (sweep.finished)
            m_sweepsFile->Append(sweep);
    }
    Changed();
    return loaded.problem;
}

void ResultsStore::ClearKeptSweeps()
{
    m_earlierSweeps.clear();
    m_earlierSweeps.shrink_to_fit();
    if (m_sweepsFile)
        m_sweepsFile->Clear();
    Changed();
}

void ResultsStore::PutBackKeptSweeps(std::vector<SweepRecord> earlier)
{
    m_earlierSweeps = std::move(earlier);
    if (m_sweepsFile && m_sweepsFile->Clear()) {
        for (const SweepRecord& sweep : m_earlierSweeps)
            m_sweepsFile->Append(sweep);
        for (const SweepRecord& sweep : m_sweeps)
            if (sweep.finished)
                m_sweepsFile->Append(sweep);
    }
    Changed();
}

int ResultsStore::Subscribe(std::function<void()> listener)
{
    const int subscription = m_nextSubscription++;
    m_listeners.emplace(subscription, std::move(listener));
    return subscription;
}

void ResultsStore::Unsubscribe(int subscription)
{
    m_listeners.erase(subscription);
}

void ResultsStore::Changed()
{
    // A listener may unsubscribe itself (a window closing on an update): walk a copy.
    const auto listeners = m_listeners;
    for (const auto& [subscription, listener] : listeners)
        listener();
}

RainSetting SettingOf(const WalkResult& walk)
{
    return RainSetting{walk.rainSpeed, walk.rainAmount, walk.windSpeed, walk.width, walk.height};
}

RainSetting SettingOf(const experiment::PointSettings& point)
{
    return RainSetting{point.rainSpeed, point.rainAmount, point.windSpeed, point.width, point.height};
}

std::string SeriesLabel(const RainSetting& setting)
{
    const auto number = [](double value) { return platform::ui::WriteDouble(value, 6); };
    std::string label = "비 " + number(setting.rainSpeed) + " m/s · 강우량 " + std::to_string(setting.rainAmount);
    if (setting.windSpeed > 0.0)
        label += " · 뒷바람 " + number(setting.windSpeed) + " m/s";
    else if (setting.windSpeed < 0.0)
        label += " · 맞바람 " + number(-setting.windSpeed) + " m/s";
    return label;
}
