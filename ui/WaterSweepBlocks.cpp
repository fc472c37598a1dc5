#include "SweepBlocks.h"

#include "experiment/SweepPlan.h" // CrossingSeed

#include <array>

// Every number of the plan and of each crossing, as the shortest text that reads back as
// the same double: a kept sweep is drawn again exactly as it was, its prediction and all,
// without running the theory again.
namespace {

using block_text::Number;
using block_text::Parse;
using block_text::Words;

constexpr std::size_t kPointWords = 14;
constexpr std::size_t kCrossingWords = 4 + 9 + 2 + 9;

template <std::size_t N>
std::string Numbers(double front, double top, double back, double side, double umbrella,
                    const std::array<double, N>& byPart)
{
    std::string text = Number(front) + ' ' + Number(top) + ' ' + Number(back) + ' ' + Number(side) + ' ' +
                       Number(umbrella);
    for (const double part : byPart)
        text += ' ' + Number(part);
    return text;
}

// Nine numbers from `at` on: front, top, back, side, umbrella and the four parts.
template <class Water>
bool ParseWater(const std::vector<std::string_view>& words, std::size_t at, Water& water)
{
    bool read = Parse(words[at], water.front) && Parse(words[at + 1], water.top) && Parse(words[at + 2], water.back) &&
                Parse(words[at + 3], water.side) && Parse(words[at + 4], water.umbrella);
    for (std::size_t p = 0; p < water.byPart.size(); ++p)
        read = read && Parse(words[at + 5 + p], water.byPart[p]);
    return read;
}

} // namespace

using WaterBlocks = SweepBlocks<experiment::WaterMode>;

bool WaterBlocks::Keepable(const WaterSweepRecord& sweep)
{
    for (const experiment::WaterPoint& point : sweep.plan.points)
        if (point.body3d)
            return false;
    return true;
}

bool WaterBlocks::Runnable(const Plan& plan)
{
    return !experiment::CheckWaterPlan(plan);
}

std::string WaterBlocks::SweepLine(const Plan& plan, const block_text::BlockCounts& counts)
{
    return "water-sweep " + std::to_string(plan.repeats) + ' ' + std::to_string(plan.baseSeed) + ' ' +
           std::to_string(plan.stepMs) + ' ' + Number(plan.dropsPerM2) + ' ' + std::to_string(counts.points) + ' ' +
           std::to_string(counts.headerLines) + ' ' + std::to_string(counts.crossings) + '\n';
}

std::optional<block_text::BlockCounts> WaterBlocks::ParseSweepLine(std::string_view line, Plan& plan)
{
    const std::vector<std::string_view> words = Words(line);
    block_text::BlockCounts counts;
    if (words.size() != 8 || words[0] != "water-sweep" || !Parse(words[1], plan.repeats) ||
        !Parse(words[2], plan.baseSeed) || !Parse(words[3], plan.stepMs) || !Parse(words[4], plan.dropsPerM2) ||
        !Parse(words[5], counts.points) || !Parse(words[6], counts.headerLines) || !Parse(words[7], counts.crossings))
        return std::nullopt;
    if (plan.repeats < 1 || counts.points < 1)
        return std::nullopt;
    return counts;
}

std::string WaterBlocks::PointLine(const Point& point)
{
    return "point " + Number(point.personSpeed) + ' ' + Number(point.rainRate) + ' ' + Number(point.dropDiameter) +
           ' ' + Number(point.body.height) + ' ' + Number(point.body.depth) + ' ' + Number(point.body.breadth) + ' ' +
           Number(point.distance) + ' ' + Number(point.windSpeed) + ' ' + Number(point.crossWind) + ' ' +
           std::to_string(static_cast<int>(point.shape)) + ' ' + Number(point.lean) + ' ' +
           Number(point.umbrellaRadius) + ' ' + Number(point.umbrellaHeight) + '\n';
}

std::optional<experiment::WaterPoint> WaterBlocks::ParsePointLine(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    experiment::WaterPoint point;
    int shape = -1;
    if (words.size() != kPointWords || words[0] != "point" || !Parse(words[1], point.personSpeed) ||
        !Parse(words[2], point.rainRate) || !Parse(words[3], point.dropDiameter) ||
        !Parse(words[4], point.body.height) || !Parse(words[5], point.body.depth) ||
        !Parse(words[6], point.body.breadth) || !Parse(words[7], point.distance) || !Parse(words[8], point.windSpeed) ||
        !Parse(words[9], point.crossWind) || !Parse(words[10], shape) || !Parse(words[11], point.lean) ||
        !Parse(words[12], point.umbrellaRadius) || !Parse(words[13], point.umbrellaHeight))
        return std::nullopt;
    const std::optional<experiment::BodyShapeKind> kind = experiment::ShapeNumbered(shape);
    if (!kind)
        return std::nullopt;
    point.shape = *kind;
    return point;
}

std::string WaterBlocks::CrossingLine(const Plan&, const Result& crossing)
{
    const experiment::WaterTaken& taken = crossing.taken;
    const experiment::BoxWater& predicted = crossing.predicted;
    return "crossing " + std::to_string(crossing.index) + ' ' + std::to_string(crossing.repeat) + ' ' +
           std::to_string(crossing.seed) + ' ' +
           Numbers(taken.front, taken.top, taken.back, taken.side, taken.umbrella, taken.byPart) + ' ' +
           std::to_string(taken.drops) + ' ' + Number(taken.seconds) + ' ' +
           Numbers(predicted.front, predicted.top, predicted.back, predicted.side, predicted.umbrella,
                   predicted.byPart) +
           '\n';
}

// A crossing of this plan's: its point, repeat and seed those its index gives.
std::optional<experiment::WaterCrossingResult> WaterBlocks::ParseCrossingLine(std::string_view line, const Plan& plan)
{
    const std::vector<std::string_view> words = Words(line);
    experiment::WaterCrossingResult crossing;
    if (words.size() != kCrossingWords || words[0] != "crossing" || !Parse(words[1], crossing.index) ||
        !Parse(words[2], crossing.repeat) || !Parse(words[3], crossing.seed) || !ParseWater(words, 4, crossing.taken) ||
        !Parse(words[13], crossing.taken.drops) || !Parse(words[14], crossing.taken.seconds) ||
        !ParseWater(words, 15, crossing.predicted))
        return std::nullopt;
    const experiment::CrossingLayout layout = experiment::LayoutOf(plan);
    if (crossing.index >= layout.Crossings())
        return std::nullopt;
    crossing.point = layout.PointOf(crossing.index);
    crossing.taken.finished = true;
    if (static_cast<std::size_t>(crossing.repeat) != crossing.index % layout.Repeats() ||
        crossing.seed != experiment::CrossingSeed(plan.baseSeed, crossing.index))
        return std::nullopt;
    return crossing;
}
