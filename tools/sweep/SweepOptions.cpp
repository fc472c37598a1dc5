#include "tools/sweep/SweepOptions.h"

#include "ShowerwalkVersion.h"
#include "settings/SettingTables.h"
#include "tools/sweep/AnswerOptions.h"
#include "tools/sweep/OptionReaders.h"
#include "tools/sweep/OptionRules.h"
#include "tools/sweep/OptionTable.h"

#include <sstream>

namespace sweep {
namespace {

constexpr const char* kProgram = kToolName;

Command ReadCommand(int argc, const char* const* argv)
{
    CLI::App app{"Runs many crossings of the rain field headless, on simulated time, and reports the hits "
                 "against speed with the theory beside them; with --rain-rate, the water in mL that a box body "
                 "takes on in real rain (the physical mode). Every LIST is comma-separated values or ranges "
                 "from:to:step (0.5:10:0.5 is 0.5, 1, ..., 10), or both (1,2:6:2).",
                 kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " + SHOWERWALK_VERSION);
    CommandLineTexts texts(app);
    if (std::optional<InfoCommand> info = texts.Parse(argc, argv))
        return *info;
    RefuseEmptyNames(app);
    if (texts.MergeParsed())
        return ReadMerge(texts);
    const bool physical = texts.Given("--rain-rate");
    RefuseOtherModesOptions(texts, physical);
    if (!texts.resume.empty())
        return ReadResume(texts);

    SweepCommand command;
    command.settings = ReadSweepSettings(texts, physical);
    RefuseOutOfRange(command.settings);
    command.shard = ReadShard(texts.Text("--shard"));
    command.jobs = ReadJobs(texts);
    command.outputs = texts.outputs;
    command.quiet = texts.quiet;
    ReadAnswer(texts, physical, command);
    CheckOutputs(command.outputs);
    return command;
}

} // namespace

Command ParseCommandLine(int argc, const char* const* argv)
{
    try {
        return ReadCommand(argc, argv);
    } catch (const SettingTextError& error) {
        // A setting's text read in settings/: the same one line, as a usage error.
        throw UsageError(error.what());
    }
}

SweepSettings ParseSettingsCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::istringstream stream(commandLine);
    for (std::string word; stream >> word;)
        words.push_back(word);
    if (words.empty() || words.front() != kProgram)
        throw UsageError("\"" + commandLine + "\" is not a command of " + kProgram);
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    Command command = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    SweepCommand* sweep = std::get_if<SweepCommand>(&command);
    if (!sweep || !sweep->outputs.csv.empty() || !sweep->outputs.summary.empty() || !sweep->outputs.plot.empty() ||
        !sweep->outputs.json.empty())
        throw UsageError("\"" + commandLine + "\" is not the command line of a sweep");
    return sweep->settings;
}

} // namespace sweep
