#include "SweepPlan.h"

#include "LeanCheck.h"
#include "Theory.h"
#include "sim/FieldGeometry.h"
#include "sim/RainParams.h"
#include "sim/Refill.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace experiment {

namespace {

std::uint64_t SplitMix64(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// "17", "0.5", "nan", "inf": the value as a user would have typed it.
std::string Pixels(long long count)
{
    return std::to_string(count) + (count == 1 ? " pixel" : " pixels");
}

std::string Show(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::optional<Refusal> CheckSpeed(Setting setting, const char* what, double speed)
{
    if (std::isfinite(speed) && speed > 0.0)
        return std::nullopt;
    return Refusal{setting, std::string(what) + " must be a finite number above 0 m/s, not " + Show(speed)};
}

std::size_t FieldsOfPoint(const SweepPlan& plan)
{
    const auto per = static_cast<std::size_t>(plan.crossingsPerField);
    return (static_cast<std::size_t>(plan.repeats) + per - 1) / per;
}

} // namespace

std::size_t CrossingCount(const SweepPlan& plan)
{
    if (plan.repeats <= 0)
        return 0;
    return plan.points.size() * static_cast<std::size_t>(plan.repeats);
}

std::uint32_t CrossingSeed(std::uint64_t baseSeed, std::size_t index)
{
    return static_cast<std::uint32_t>(SplitMix64(baseSeed ^ SplitMix64(index)) >> 32);
}

FieldPlace FieldOf(const SweepPlan& plan, std::size_t crossing)
{
    const int repeat = RepeatOf(plan, crossing);
    const int position = repeat % plan.crossingsPerField;
    const std::size_t first = crossing - static_cast<std::size_t>(position);
    return FieldPlace{first, position, CrossingSeed(plan.baseSeed, first)};
}

std::vector<std::size_t> ShardCrossings(const SweepPlan& plan, int shard, int shards)
{
    std::vector<std::size_t> crossings;
    if (shards <= 0 || shard < 1 || shard > shards)
        return crossings;
    const std::size_t fieldsPerPoint = FieldsOfPoint(plan);
    const auto per = static_cast<std::size_t>(plan.crossingsPerField);
    const auto repeats = static_cast<std::size_t>(plan.repeats);
    const std::size_t fields = plan.points.size() * fieldsPerPoint;
    for (std::size_t field = static_cast<std::size_t>(shard - 1); field < fields;
         field += static_cast<std::size_t>(shards)) {
        const std::size_t point = field / fieldsPerPoint;
        const std::size_t firstRepeat = (field % fieldsPerPoint) * per;
        for (std::size_t r = firstRepeat; r < firstRepeat + per && r < repeats; ++r)
            crossings.push_back(point * repeats + r);
    }
    return crossings;
}

int DialogHeightFor(int width)
{
    // 600 x 273 is the dialog's view; the nearest whole pixel, halves up.
    return static_cast<int>((static_cast<long long>(width) * 273 + 300) / 600);
}

PersonSize PersonSizeFor(int width)
{
    const FieldGeometry geometry = FieldGeometry::For(width, RainParams{});
    return PersonSize{geometry.personHeightPx, geometry.personWidthPx};
}

double PxPerMmAt(int width)
{
    return FieldGeometry::For(width, RainParams{}).pxPerMm;
}

std::optional<Refusal> CheckPoint(const PointSettings& point, int stepMs)
{
    if (auto bad = CheckSpeed(Setting::PersonSpeed, "person speed", point.personSpeed))
        return bad;
    if (auto bad = CheckSpeed(Setting::RainSpeed, "rain speed", point.rainSpeed))
        return bad;
    if (!std::isfinite(point.windSpeed))
        return Refusal{Setting::Wind, "wind speed must be a finite number of m/s, not " + Show(point.windSpeed)};
    if (point.rainAmount < 1 || point.rainAmount > 100)
        return Refusal{Setting::RainAmount,
                       "rain amount must be 1 to 100 (percent of a row), not " + std::to_string(point.rainAmount)};
    if (point.width < 1)
        return Refusal{Setting::Width, "the view must be at least 1 pixel wide, not " + std::to_string(point.width)};
    // Named as the height's: the width sets the scale of everything in the field, so a
    // view too big to hold is made lower rather than narrower.
    if (static_cast<long long>(point.width) * point.height > kMaxCells)
        return Refusal{Setting::Height, "a view of " + std::to_string(point.width) + " x " +
                                            std::to_string(point.height) + " pixels is more than a worker can hold (" +
                                            std::to_string(kMaxCells) + " pixels)"};
    const PersonSize person = PersonSizeFor(point.width);
    if (person.widthPx < 1)
        return Refusal{Setting::Width,
                       "a view " + Pixels(point.width) + " wide makes the person narrower than a pixel; use at least 24"};
    if (point.height < 1)
        return Refusal{Setting::Height, "the view must be at least 1 pixel high, not " + std::to_string(point.height)};
    if (person.heightPx > point.height)
        return Refusal{Setting::Height, "a view " + Pixels(point.height) + " high cannot hold the person, who is " +
                                            Pixels(person.heightPx) + " tall at width " + std::to_string(point.width)};
    if (DropsPerRow(point.rainAmount, point.width) < 1)
        return Refusal{Setting::RainAmount, "rain amount " + std::to_string(point.rainAmount) +
                                                " puts no drop in a row " + Pixels(point.width) + " wide"};
    if (auto bad = CheckLean(point.shape, point.lean))
        return bad;
    if (stepMs < 1 || stepMs > 1000)
        return Refusal{Setting::StepMs, "the step must be 1 to 1000 ms, not " + std::to_string(stepMs)};
    const double settle = std::ceil(point.height / FallPerStepPx(point, stepMs));
    if (!(settle <= static_cast<double>(kMaxSteps)))
        return Refusal{Setting::RainSpeed, "rain speed " + Show(point.rainSpeed) +
                                               " m/s is too slow to settle the field in " +
                                               std::to_string(kMaxSteps) + " steps"};
    const double walk = (point.width + person.widthPx) / (point.personSpeed * PxPerMmAt(point.width) * stepMs);
    if (!(walk <= static_cast<double>(kMaxSteps)))
        return Refusal{Setting::PersonSpeed, "person speed " + Show(point.personSpeed) +
                                                 " m/s is too slow to cross in " + std::to_string(kMaxSteps) +
                                                 " steps"};
    return std::nullopt;
}

std::optional<Refusal> CheckPlan(const SweepPlan& plan)
{
    if (plan.points.empty())
        return Refusal{Setting::PointCount, "the sweep has no points"};
    if (plan.repeats < 1)
        return Refusal{Setting::Repeats, "repeats must be at least 1, not " + std::to_string(plan.repeats)};
    if (plan.crossingsPerField < 1)
        return Refusal{Setting::CrossingsPerField,
                       "crossings per field must be at least 1, not " + std::to_string(plan.crossingsPerField)};
    if (plan.stepMs < 1 || plan.stepMs > 1000)
        return Refusal{Setting::StepMs, "the step must be 1 to 1000 ms, not " + std::to_string(plan.stepMs)};
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        if (auto bad = CheckPoint(plan.points[i], plan.stepMs))
            return Refusal{bad->setting, "point " + std::to_string(i + 1) + ": " + bad->reason};
    }
    return std::nullopt;
}

std::optional<std::vector<double>> RangeValues(double from, double to, double step, std::size_t maxValues)
{
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step == 0.0)
        return std::nullopt;
    const double steps = (to - from) / step;
    if (!std::isfinite(steps) || steps < -1e-6)
        return std::nullopt;
    const double count = std::floor(steps + 1e-6) + 1.0;
    if (count > static_cast<double>(maxValues))
        return std::nullopt;
    std::vector<double> values;
    const auto n = static_cast<std::size_t>(count);
    values.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        values.push_back(from + static_cast<double>(k) * step);
    return values;
}

std::vector<PointSettings> MakePoints(const PointAxes& axes)
{
    const std::vector<double> noWind{0.0};
    const std::vector<double>& winds = axes.windSpeeds.empty() ? noWind : axes.windSpeeds;
    std::vector<PointSettings> points;
    for (const int width : axes.widths) {
        std::vector<int> heights = axes.heights;
        if (heights.empty())
            heights.push_back(DialogHeightFor(width));
        for (const int height : heights)
            for (const int amount : axes.rainAmounts)
                for (const double rain : axes.rainSpeeds)
                    for (const double wind : winds)
                        for (const double speed : axes.personSpeeds)
                            points.push_back(PointSettings{speed, rain, amount, width, height, wind});
    }
    return points;
}

} // namespace experiment
