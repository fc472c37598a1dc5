#include "SweepBlocks.h"

#include "crossingcsv/CrossingCsv.h"

// The crossings are the tool's own rows (crossingcsv/), so that what is kept is what "저장"
// writes and the tool reads, and their numbers already read back bit for bit. The plan,
// which those rows do not carry whole (the base seed, the repeats, the fields), gets a line
// and a line a point.
namespace {

using block_text::Number;
using block_text::Parse;
using block_text::Words;

bool SameSettings(const experiment::PointSettings& a, const experiment::PointSettings& b)
{
    return a.personSpeed == b.personSpeed && a.rainSpeed == b.rainSpeed && a.rainAmount == b.rainAmount &&
           a.width == b.width && a.height == b.height && a.windSpeed == b.windSpeed;
}

} // namespace

using PixelBlocks = SweepBlocks<experiment::HitsMode>;

std::string PixelBlocks::SweepLine(const Plan& plan, const block_text::BlockCounts& counts)
{
    return "sweep " + std::to_string(plan.repeats) + ' ' + std::to_string(plan.baseSeed) + ' ' +
           std::to_string(plan.stepMs) + ' ' + std::to_string(plan.crossingsPerField) + ' ' +
           std::to_string(counts.points) + ' ' + std::to_string(counts.headerLines) + ' ' +
           std::to_string(counts.crossings) + '\n';
}

std::optional<block_text::BlockCounts> PixelBlocks::ParseSweepLine(std::string_view line, Plan& plan)
{
    const std::vector<std::string_view> words = Words(line);
    block_text::BlockCounts counts;
    if (words.size() != 8 || words[0] != "sweep" || !Parse(words[1], plan.repeats) || !Parse(words[2], plan.baseSeed) ||
        !Parse(words[3], plan.stepMs) || !Parse(words[4], plan.crossingsPerField) || !Parse(words[5], counts.points) ||
        !Parse(words[6], counts.headerLines) || !Parse(words[7], counts.crossings))
        return std::nullopt;
    if (plan.repeats < 1 || plan.stepMs < 1 || plan.crossingsPerField < 1 || counts.points < 1)
        return std::nullopt;
    return counts;
}

std::string PixelBlocks::PointLine(const Point& point)
{
    return "point " + Number(point.personSpeed) + ' ' + Number(point.rainSpeed) + ' ' +
           std::to_string(point.rainAmount) + ' ' + std::to_string(point.width) + ' ' +
           std::to_string(point.height) + ' ' + Number(point.windSpeed) + '\n';
}

std::optional<experiment::PointSettings> PixelBlocks::ParsePointLine(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    experiment::PointSettings point;
    if (words.size() != 7 || words[0] != "point" || !Parse(words[1], point.personSpeed) ||
        !Parse(words[2], point.rainSpeed) || !Parse(words[3], point.rainAmount) || !Parse(words[4], point.width) ||
        !Parse(words[5], point.height) || !Parse(words[6], point.windSpeed))
        return std::nullopt;
    return point;
}

std::string PixelBlocks::CrossingLine(const Plan& plan, const Result& crossing)
{
    return sweep::CrossingRow(plan, crossing);
}

// A crossing row of this plan's, agreeing with it on everything the plan decides.
std::optional<experiment::CrossingResult> PixelBlocks::ParseCrossingLine(std::string_view line, const Plan& plan)
{
    sweep::CrossingRecord record;
    try {
        record = sweep::ParseCrossingRow(line);
    } catch (const sweep::CsvError&) {
        return std::nullopt;
    }
    experiment::CrossingResult crossing = record.result;
    if (crossing.index >= experiment::CrossingCount(plan))
        return std::nullopt;
    crossing.point = experiment::PointOf(plan, crossing.index);
    const experiment::FieldPlace field = experiment::FieldOf(plan, crossing.index);
    crossing.fieldPosition = field.position;
    if (!SameSettings(record.point, plan.points[crossing.point]) || record.stepMs != plan.stepMs ||
        crossing.repeat != experiment::RepeatOf(plan, crossing.index) || crossing.seed != field.seed)
        return std::nullopt;
    return crossing;
}
