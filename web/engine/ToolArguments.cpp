#include "web/engine/ToolArguments.h"

#include "settings/MakePlan.h"
#include "tools/sweep/OptionTable.h"
#include "tools/sweep/SweepOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <variant>

namespace web {
namespace {

// What the page cannot take on its address: every option the tool declares that is not a
// setting of the rows (the outputs, the answers, --resume, --quiet, --help), read from
// the tool's own declaration so that a new output is refused here too, and how the tool
// spreads its work (settings of the table, but not of the rows).
const std::vector<std::string>& NotOnThePage()
{
    static const std::vector<std::string> names = [] {
        CLI::App app;
        const sweep::CommandLineTexts texts(app);
        std::vector<std::string> list{"--version"}; // the tool's parser adds it beside the texts
        for (const CLI::Option* option : app.get_options()) {
            for (const std::string& name : option->get_lnames())
                list.push_back("--" + name);
            for (const std::string& name : option->get_snames())
                list.push_back("-" + name);
        }
        std::erase_if(list, [](const std::string& name) {
            const std::vector<sweep::SettingOption>& settings = sweep::SettingOptions();
            return name != "--shard" && name != "--jobs" &&
                   std::any_of(settings.begin(), settings.end(),
                               [&name](const sweep::SettingOption& setting) { return name == setting.name; });
        });
        return list;
    }();
    return names;
}

// The option that sets what the engine's refusal names, from the tool's table of options;
// empty for what no one box sets (the lists together, the engine's own limits).
std::string OptionFor(experiment::Setting setting)
{
    const sweep::SettingOption* option = sweep::OptionOfSetting(setting);
    return option ? option->name : std::string();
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
        for (const std::string& name : NotOnThePage()) {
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
