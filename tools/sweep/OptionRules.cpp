#include "tools/sweep/OptionRules.h"

#include "settings/SettingRanges.h"
#include "tools/sweep/OptionReaders.h"

namespace sweep {

void RefuseEmptyNames(const CLI::App& app)
{
    for (const CLI::App* command : {&app, static_cast<const CLI::App*>(app.get_subcommand_ptr("merge").get())}) {
        for (const char* option : {"--csv", "--summary", "--plot", "--json", "--resume"}) {
            const CLI::Option* given = command->get_option_no_throw(option);
            if (!given || given->count() == 0)
                continue;
            for (const std::string& value : given->results()) {
                if (value.empty())
                    throw UsageError(std::string(option) + ": give a file name, not an empty one");
            }
        }
    }
}

void CheckOutputs(const Outputs& outputs)
{
    const int toStandardOutput = (outputs.csv == "-") + (outputs.summary == "-") + (outputs.json == "-");
    if (toStandardOutput > 1)
        throw UsageError("only one of --csv, --summary and --json can be standard output (-)");
    if (outputs.plot == "-")
        throw UsageError("--plot: the picture needs a file name ending in .png or .svg");
    if (!outputs.plot.empty()) {
        std::string lower;
        for (const char c : outputs.plot)
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const bool known = lower.ends_with(".png") || lower.ends_with(".svg");
        const std::string base = outputs.plot.substr(outputs.plot.rfind('/') + 1);
        if (known && base.size() <= 4)
            throw UsageError("--plot: \"" + outputs.plot + "\" has no name before its .png or .svg");
        if (!known)
            throw UsageError("--plot: \"" + outputs.plot + "\" must end in .png or .svg");
    }
}

MergeCommand ReadMerge(const CommandLineTexts& texts)
{
    if (const SettingOption* setting = texts.FirstGivenSetting())
        throw UsageError(std::string("merge takes no ") + setting->name + ": the shards' headers hold the sweep");
    for (const char* output : {"--csv", "--summary", "--plot", "--json", "--quiet"}) {
        if (texts.Given(output))
            throw UsageError("merge: give --csv, --summary, --plot, --json and --quiet after the word merge");
    }
    CheckOutputs(texts.merge.outputs);
    return texts.merge;
}

void RefuseOtherModesOptions(const CommandLineTexts& texts, bool physical)
{
    for (const SettingOption& option : SettingOptions()) {
        if (physical && option.mode == OptionMode::Pixel && texts.Given(option.name))
            throw UsageError(std::string(option.name) +
                             " belongs to the pixel mode; the physical mode (--rain-rate) does not take it");
    }
    for (const SettingOption& option : SettingOptions()) {
        if (!physical && option.mode == OptionMode::Physical && texts.Given(option.name))
            throw UsageError(std::string(option.name) + " belongs to the physical mode: give --rain-rate (mm/h) with it");
    }
}

void RefuseOutOfRange(const SweepSettings& settings)
{
    if (const std::optional<experiment::Refusal> refusal = CheckRanges(settings))
        throw UsageError(refusal->reason);
}

int ReadJobs(const CommandLineTexts& texts)
{
    const std::string& jobs = texts.Text("--jobs");
    return jobs.empty() ? 0 : ReadInteger<int>("--jobs", jobs, 1, 4096);
}

SweepCommand ReadResume(const CommandLineTexts& texts)
{
    for (const char* answer : {"--best", "--compare"}) {
        if (texts.Given(answer))
            throw UsageError(std::string("--resume completes a sweep's rows; ") + answer +
                             " is an answer of its own: give one of them");
    }
    if (const SettingOption* setting = texts.FirstGivenSetting("--jobs"))
        throw UsageError(std::string("--resume takes no ") + setting->name + ": the file's header holds the sweep");
    SweepCommand command;
    command.resume = texts.resume;
    command.outputs = texts.outputs;
    if (command.outputs.csv.empty())
        command.outputs.csv = texts.resume;
    command.jobs = ReadJobs(texts);
    command.quiet = texts.quiet;
    CheckOutputs(command.outputs);
    return command;
}

} // namespace sweep
