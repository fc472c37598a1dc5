#include "settings/CsvHeader.h"

#include "ShowerwalkVersion.h"

namespace sweep {
namespace {

std::string ListLine(const char* name, const ValueList& list, const char* unit)
{
    const std::size_t count = list.values.size();
    return std::string("# ") + name + ": " + list.text + " (" + std::to_string(count) +
           (count == 1 ? " value" : " values") + ")" + unit + "\n";
}

} // namespace

std::string CsvHeader(const SweepSettings& settings, const experiment::SweepPlan& plan,
                      const std::optional<Shard>& shard)
{
    std::string header;
    header += std::string("# showerwalk-sweep ") + SHOWERWALK_VERSION + "\n";
    header += std::string(kCommandLinePrefix) + settings.CommandLine() + "\n";
    if (shard) {
        header += std::string(kShardLinePrefix) + std::to_string(shard->index) + "/" + std::to_string(shard->count) +
                  " (only this shard's crossings: the command with --shard " + std::to_string(shard->index) + "/" +
                  std::to_string(shard->count) + " makes it; showerwalk-sweep merge joins the shards)\n";
    }
    header += ListLine("speed", settings.speed, ", person, m/s");
    header += ListLine("rain_speed", settings.rainSpeed, ", fall speed, m/s");
    header += ListLine("wind", settings.wind, ", m/s, positive blowing the way the person walks");
    header += ListLine("amount", settings.amount, ", drops per refilled row, percent of the width");
    header += ListLine("width", settings.width, ", pixels of the 10 m field");
    if (settings.height)
        header += ListLine("height", *settings.height, ", pixels");
    else
        header += "# height: from each width in the dialog's proportions (600 x 273), pixels\n";
    header += "# repeats: " + std::to_string(settings.repeats) + " crossings per point, each on a freshly settled field\n";
    header += "# seed: " + std::to_string(settings.seed) +
              "; a crossing's seed follows from it and the crossing's index alone\n";
    header += "# step_ms: " + std::to_string(settings.stepMs) + ", simulated interval of every step\n";
    header += "# points: " + std::to_string(plan.points.size()) +
              ", crossings: " + std::to_string(experiment::CrossingCount(plan)) + "\n";
    return header;
}

} // namespace sweep
