#include "settings/CsvHeader.h"

#include "ShowerwalkVersion.h"
#include "settings/FormatNumber.h"
#include "settings/SettingTables.h"

namespace sweep {
namespace {

// Which shard a file holds; none for a whole run, so that merged shards read as one.
std::string ShardLine(const std::optional<Shard>& shard)
{
    if (!shard)
        return {};
    return std::string(kShardLinePrefix) + std::to_string(shard->index) + "/" + std::to_string(shard->count) +
           " (only this shard's crossings: the command with --shard " + std::to_string(shard->index) + "/" +
           std::to_string(shard->count) + " makes it; showerwalk-sweep merge joins the shards)\n";
}

// The lines that open every header: the version, the command line and the shard.
std::string Opening(const SweepSettings& settings, const std::optional<Shard>& shard)
{
    return std::string("# showerwalk-sweep ") + SHOWERWALK_VERSION + "\n" + std::string(kCommandLinePrefix) +
           settings.CommandLine() + "\n" + ShardLine(shard);
}

// The lines that close every header: the repeats (`repeated` says how), the seed, the
// step and the size of the sweep.
template <class Plan>
std::string Closing(const SweepSettings& settings, const Plan& plan, const char* repeated)
{
    std::string lines = "# repeats: " + std::to_string(settings.repeats) + " crossings per point" + repeated + "\n";
    lines += "# seed: " + std::to_string(settings.seed) +
             "; a crossing's seed follows from it and the crossing's index alone\n";
    lines += "# step_ms: " + std::to_string(settings.stepMs) + ", simulated interval of every step\n";
    lines += "# points: " + std::to_string(plan.points.size()) +
             ", crossings: " + std::to_string(experiment::CrossingCount(plan)) + "\n";
    return lines;
}

} // namespace

std::string ListLine(const char* name, const ValueList& list, const char* unit)
{
    const std::size_t count = list.values.size();
    return std::string("# ") + name + ": " + list.text + " (" + std::to_string(count) +
           (count == 1 ? " value" : " values") + ")" + unit + "\n";
}

std::string CsvHeader(const SweepSettings& settings, const experiment::SweepPlan& plan,
                      const std::optional<Shard>& shard)
{
    const std::string header = Opening(settings, shard) + HeaderLines(PixelSettings(), settings);
    return header + Closing(settings, plan, ", each on a freshly settled field");
}

std::string WaterCsvHeader(const SweepSettings& settings, const experiment::WaterPlan& plan,
                           const std::optional<Shard>& shard)
{
    const bool body3d = settings.water->body3d.value != nullptr;
    std::string header = Opening(settings, shard);
    header += "# mode: physical, water in mL on a box body walking through real rain\n";
    header += HeaderLines(PhysicalSettings(), settings);
    header += "# drops_per_m2: " + FormatNumber(plan.dropsPerM2) +
              (body3d ? " x 0.25 simulated drops per m^3 around the body, each the same volume of water\n"
                            : " simulated drops per m^2 of the side view, each the same volume of water\n");
    return header + Closing(settings, plan, "");
}

} // namespace sweep
