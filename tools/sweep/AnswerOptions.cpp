#include "tools/sweep/AnswerOptions.h"

#include "bodies/BuiltInBodies.h"
#include "settings/FormatNumber.h"
#include "settings/SettingRanges.h"
#include "tools/sweep/OptionReaders.h"

namespace sweep {
namespace {

// Two different speeds, m/s, for --compare.
std::pair<double, double> ReadSpeedPair(const std::string& text)
{
    const ValueList list = ReadList("--compare", text, false);
    const auto walkable = [](double speed) { return speed >= kLeastPersonSpeed && speed <= kMostPersonSpeed; };
    if (list.values.size() != 2 || !walkable(list.values[0]) || !walkable(list.values[1]) ||
        list.values[0] == list.values[1])
        throw UsageError("--compare: give two different speeds of " + FormatNumber(kLeastPersonSpeed) + " to " +
                         FormatNumber(kMostPersonSpeed) + " m/s (such as 1.5,5), not " + text);
    return {list.values[0], list.values[1]};
}

// walker@1.4,runner@4: two built-in bodies, each at a speed.
std::pair<SweepCommand::BodyAtSpeed, SweepCommand::BodyAtSpeed> ReadBodyPair(const std::string& text)
{
    const std::string usage =
        "--compare: give two bodies at two different speeds, walker or runner @ m/s (such as walker@1.4,runner@4), "
        "not " + text;
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError(usage);
    const auto side = [&](const std::string& part) {
        const std::size_t at = part.find('@');
        if (at == std::string::npos || !bodies::BuiltInNamed(part.substr(0, at)))
            throw UsageError(usage);
        const ValueList speed = ReadList("--compare", part.substr(at + 1), false);
        if (speed.values.size() != 1 || !(speed.values[0] > 0.0))
            throw UsageError(usage);
        return SweepCommand::BodyAtSpeed{part.substr(0, at), speed.values[0]};
    };
    auto pair = std::make_pair(side(text.substr(0, comma)), side(text.substr(comma + 1)));
    if (pair.first.speed == pair.second.speed)
        throw UsageError(usage);
    return pair;
}

} // namespace

void ReadAnswer(const CommandLineTexts& texts, bool physical, SweepCommand& command)
{
    const Outputs& outputs = texts.outputs;
    command.best = texts.best;
    if (texts.Given("--compare") && texts.compare.find('@') != std::string::npos) {
        if (!physical)
            throw UsageError("--compare: bodies at speeds belong to the physical mode: give --rain-rate (mm/h) with it");
        if (command.settings.water->body3d.value)
            throw UsageError("--compare: the bodies are named in it; give no --body-shape or --body-file with it");
        command.compareBodies = ReadBodyPair(texts.compare);
    } else if (texts.Given("--compare")) {
        command.compare = ReadSpeedPair(texts.compare);
    }
    if (command.best && (command.compare || command.compareBodies))
        throw UsageError("--best and --compare are answers of their own: give one of them");
    if (command.compareBodies && (command.shard.count > 1 || !outputs.csv.empty() || !outputs.summary.empty() ||
                                  !outputs.plot.empty()))
        throw UsageError("--compare prints its answer and writes no --csv, --summary or --plot");
    if ((command.best || command.compare) && command.shard.count > 1)
        throw UsageError(std::string(command.best ? "--best" : "--compare") + " takes no --shard: it is one answer");
    if ((command.best || command.compare) &&
        (!outputs.csv.empty() || !outputs.summary.empty() || !outputs.plot.empty() || !outputs.json.empty()))
        throw UsageError(std::string(command.best ? "--best" : "--compare") +
                         " prints its answer and writes no --csv, --summary, --plot or --json");
    if (command.compare && texts.Given("--speed"))
        throw UsageError("--compare takes its two speeds itself; give no --speed with it");
}

} // namespace sweep
