#include "web/engine/ToolArguments.h"

#include "settings/MakePlan.h"
#include "tools/sweep/SweepOptions.h"

#include <variant>

namespace web {
namespace {

// What the page cannot take on its address: everything that is not a setting of the rows.
constexpr const char* kNotOnThePage[] = {"--csv", "--summary", "--plot", "--json", "--resume", "--shard",
                                         "--jobs", "--best", "--compare", "--quiet", "-q", "--help", "--version"};

// The option that sets what the engine's refusal names.
std::string OptionFor(experiment::Setting setting)
{
    using experiment::Setting;
    switch (setting) {
    case Setting::PersonSpeed: return "--speed";
    case Setting::RainSpeed: return "--rain-speed";
    case Setting::Wind: return "--wind";
    case Setting::RainAmount: return "--amount";
    case Setting::Width: return "--width";
    case Setting::Height: return "--height";
    case Setting::StepMs: return "--step-ms";
    case Setting::Repeats: return "--repeats";
    case Setting::RainRate: return "--rain-rate";
    case Setting::DropSize: return "--drop-size";
    case Setting::Body: return "--body";
    case Setting::Distance: return "--distance";
    case Setting::CrossWind: return "--cross-wind";
    case Setting::Lean: return "--lean";
    case Setting::Umbrella: return "--umbrella";
    case Setting::CrossingsPerField:
    case Setting::PointCount:
    case Setting::SimulatedDensity:
        break;
    }
    return {}; // the lists together, or the engine's own limits: no one box
}

} // namespace

std::string OptionOf(const std::string& message)
{
    // The tool's lines about one option start with it ("--speed: ..."); the engine's
    // refusals of a plan start with what they name ("speed 1 m/s, ...: lean must ...").
    if (message.starts_with("--")) {
        const std::size_t end = message.find_first_of(": ");
        return message.substr(0, end);
    }
    return {};
}

ReadSettings ReadToolArguments(const std::vector<std::string>& arguments)
{
    ReadSettings read;
    for (const std::string& argument : arguments) {
        for (const char* option : kNotOnThePage) {
            const std::string name = option;
            if (argument == name || argument.starts_with(name + "=")) {
                read.option = name;
                read.message = name + ": the page has its own buttons for this; give only the sweep's settings";
                return read;
            }
        }
    }
    std::vector<const char*> argv{sweep::kToolName};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        sweep::Command command = sweep::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        sweep::SweepCommand* sweepCommand = std::get_if<sweep::SweepCommand>(&command);
        if (!sweepCommand) {
            read.message = "not a sweep";
            return read;
        }
        if (!sweepCommand->settings.water) {
            read.option = "--rain-rate";
            read.message = "--rain-rate: the page sweeps real rain; give the rain rate in mm/h";
            return read;
        }
        // The plan's checks too (a lean on an ellipse, an umbrella under the head), so that
        // a refused sweep is refused before it starts, as the tool refuses it.
        sweep::MakeWaterPlan(sweepCommand->settings);
        read.settings = sweepCommand->settings;
    } catch (const sweep::RefusedSetting& error) {
        read.message = error.what();
        read.option = OptionFor(error.Which());
    } catch (const std::exception& error) {
        read.message = error.what();
        read.option = OptionOf(read.message);
    }
    return read;
}

} // namespace web
