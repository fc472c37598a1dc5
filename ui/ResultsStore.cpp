#include "ResultsStore.h"

#include "platform/ui/NumberText.h"

#include <cmath>

const char* const kMixedSeriesLabel = "비 설정이 걸음 중 바뀜";

void ResultsStore::AddWalk(const WalkResult& walk)
{
    m_walks.push_back(walk);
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
