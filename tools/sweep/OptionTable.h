#pragma once

#include "experiment/Refusal.h"
#include "settings/SettingText.h"
#include "tools/sweep/SweepOptions.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// Which sweeps an option of the settings belongs to; each mode refuses the other's.
enum class OptionMode { Both, Pixel, Physical };

// One option that decides a sweep, as the command line offers it.
struct SettingOption {
    const char* name;        // "--speed"
    std::string defaultText; // the text it has when not given; empty: none
    const char* typeName;    // how --help names its value ("LIST")
    std::string help;
    bool helpShowsDefault;   // --help adds "[default]" after the help
    OptionMode mode;
    // What a refusal of the option's value is about (the plan's and the engine's checks
    // name it so), for whoever shows the refusal by the option's box; none for an option
    // no check names on its own.
    std::optional<experiment::Setting> refusedAs = std::nullopt;
};

// Every option that decides a sweep (what its header's command line holds, and --shard
// and --jobs), in the order --help lists them. --rain-rate chooses the physical mode.
const std::vector<SettingOption>& SettingOptions();

// The option whose value a refusal of `setting` is about; none for what no one option
// sets (how many points the lists make together, the engine's own limits).
const SettingOption* OptionOfSetting(experiment::Setting setting);

// The tool's command line as declared to CLI11 and, once parsed, read back: every
// setting's text (as typed, or its default) and whether it was given, the outputs, the
// answers and merge's own. CLI11 writes into this object's members: it neither moves nor
// copies.
class CommandLineTexts : public OptionTexts {
public:
    explicit CommandLineTexts(CLI::App& app);
    CommandLineTexts(const CommandLineTexts&) = delete;
    CommandLineTexts& operator=(const CommandLineTexts&) = delete;

    // Parses argv; --help and --version give what to print instead. Throws UsageError
    // for a command line CLI11 refuses, in the tool's words.
    std::optional<InfoCommand> Parse(int argc, const char* const* argv);

    // A setting's text: as typed, or its default when not given.
    const std::string& Text(std::string_view option) const override;
    // Whether an option (any of the tool's, not only the settings') was typed.
    bool Given(std::string_view option) const override;
    // The first setting, in SettingOptions' order, that was typed, other than `except`.
    const SettingOption* FirstGivenSetting(std::string_view except = {}) const;

    bool MergeParsed() const { return m_merge->parsed(); }
    const CLI::App& App() const { return m_app; }

    Outputs outputs;
    bool quiet = false;
    bool best = false;
    std::string compare;
    std::string resume;
    MergeCommand merge;

private:
    CLI::App& m_app;
    CLI::App* m_merge = nullptr;
    std::map<std::string, std::string, std::less<>> m_texts;
};

} // namespace sweep
