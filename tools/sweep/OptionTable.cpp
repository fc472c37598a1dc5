#include "tools/sweep/OptionTable.h"

#include "bodies/BodyOutline.h" // ShapeNameList
#include "experiment/LeanCheck.h"
#include "experiment/WindLimits.h"
#include "settings/FormatNumber.h"
#include "settings/SettingRanges.h"
#include "tools/sweep/HelpText.h"
#include "tools/sweep/OptionSuggestion.h"

#include <algorithm>

namespace sweep {
namespace {

// The range of a speed as --help says it ("0.01 to 15"), from the bound the check reads.
std::string Between(double least, double most)
{
    return FormatNumber(least) + " to " + FormatNumber(most);
}

std::vector<SettingOption> MakeSettingOptions()
{
    using enum OptionMode;
    using experiment::Setting;
    // The defaults the settings have when not given are theirs.
    const WaterSettings water;
    const SweepSettings pixel;
    // The defaults: the program's own settings, person speeds 0.5 to 10 m/s by 0.5, ten
    // crossings each, on the dialog's view (600 pixels wide; the height follows).
    return {
        {"--speed", "0.5:10:0.5", "LIST",
         "Person speeds, m/s: " + Between(kLeastPersonSpeed, kMostPersonSpeed) +
             " (a shuffle to beyond the fastest sprint, 12.4)",
         true, Both, Setting::PersonSpeed},
        {"--rain-speed", "4.5", "LIST",
         "Fall speeds of the rain, m/s: " + Between(kLeastRainSpeed, kMostRainSpeed) +
             " (drizzle falls at about 2, the largest drops at 9, hail at up to some 40)",
         true, Pixel, Setting::RainSpeed},
        {"--wind", "0", "LIST",
         "Wind speeds, m/s (positive: blowing the way the person walks): " +
             Between(-experiment::kMostWind, experiment::kMostWind) + " (the strongest gust measured was 113)",
         true, Both, Setting::Wind},
        {"--amount", "5", "LIST", "Rain amounts: drops per refilled row, percent of the width (1 to 100)", true, Pixel,
         Setting::RainAmount},
        {"--width", "600", "LIST", "View widths, pixels (the field is always 10 m wide)", true, Pixel, Setting::Width},
        {"--height", "", "LIST", "View heights, pixels [default: the dialog's proportions, 273 at 600]", false, Pixel,
         Setting::Height},
        {"--repeats", "10", "N", "Crossings per point", true, Both, Setting::Repeats},
        {"--seed", "1", "N", "Base seed; each crossing's seed follows from it and the crossing's index", true, Both},
        {"--step-ms", "20", "MS",
         "Simulated interval of every step, ms (the program's cycle is 20): " + std::to_string(kLeastStepMs) + " to " +
             std::to_string(kMostStepMs) +
             ", and short enough that a step moves the person less than its width and the rain less than its height",
         true, Both, Setting::StepMs},
        {"--shard", "1/1", "K/N", "Run only the K-th of N slices of the crossings; combine with merge", false, Both},
        {"--jobs", "", "N", "Worker threads [default: one per core]", false, Both},
        {"--rain-rate", "", "LIST",
         "Rain rates, mm/h: the physical mode, real rain on a body in metres, water in mL", false, Physical,
         Setting::RainRate},
        {"--drop-size", water.dropSize.text, "SIZE", "Physical mode: marshall-palmer, or one drop diameter in mm", true,
         Physical, Setting::DropSize},
        {"--body", water.body.text, "H,W,B",
         "Physical mode: the box body's height, depth (along the walk) and breadth (across), m", true, Physical,
         Setting::Body},
        {"--distance", water.distance.text, "M", "Physical mode: the walk through the rain, m", true, Physical,
         Setting::Distance},
        {"--cross-wind", "0", "LIST",
         "Physical mode: winds across the walk, m/s; the side face they wet is computed, not simulated", true,
         Physical, Setting::CrossWind},
        {"--body-shape", pixel.shape.text, "SHAPE",
         "The body's side view, " + experiment::ShapeNameList(true) + ": in the physical "
         "mode of --body's height and depth, in the pixel mode of the person's; or, in the "
         "physical mode, walker or runner: a person in 3-D of 16 parts of --body's height, "
         "limbs swinging, water by part",
         true, Both},
        {"--lean", pixel.lean.text, "DEG",
         "The box leaning forward by DEG degrees (negative: back), at most " +
             FormatNumber(experiment::kMaxLeanDegrees) + " either way",
         true, Both, Setting::Lean},
        {"--umbrella", "", "R,H",
         "Physical mode: an umbrella of half-width R at height H above the ground, m; the water it "
         "catches is reported apart",
         false, Physical, Setting::Umbrella},
        {"--body-file", "", "FILE",
         "Physical mode: a body in 3-D from a JSON file of parts (boxes, capsules, spheres) on "
         "swinging joints, its own sizes (no --body); water by part (head, torso, arms, legs)",
         false, Physical},
        {"--density", "", "N",
         "Physical mode: simulated drops per m^2 of the side view, " + std::to_string(kLeastDensity) + " to " +
             std::to_string(kMostDensity) + " [default: " + std::to_string(kDefaultDensity) +
             "]; the noise of the simulation and its cost follow it, the real rain's spread does not",
         false, Physical},
    };
}

void AddOutputOptions(CLI::App& app, Outputs& outputs, const char* csvHelp)
{
    app.add_option("--csv", outputs.csv, csvHelp)->type_name("FILE");
    app.add_option("--summary", outputs.summary,
                   "Write the summary per point as CSV to FILE (- for standard output); the table of it goes to "
                   "standard output, or to standard error when the rows do")
        ->type_name("FILE");
    app.add_option("--plot", outputs.plot,
                   "Draw mean hits against speed, with 95 % intervals and the theory, into FILE.png or FILE.svg")
        ->type_name("FILE");
    app.add_option("--json", outputs.json,
                   "Write the summary per point and the sweep's settings as JSON to FILE (- for standard output)")
        ->type_name("FILE");
}

// The first word of the command line that looks like an option and is none, with the
// option meant when it is near one: CLI11 only lists what it did not expect.
std::optional<std::string> UnknownOption(const CLI::App& app, int argc, const char* const* argv)
{
    std::vector<std::string> known;
    for (const CLI::App* command : {&app, static_cast<const CLI::App*>(app.get_subcommand_ptr("merge").get())}) {
        for (const CLI::Option* option : command->get_options()) {
            for (const std::string& name : option->get_lnames())
                known.push_back("--" + name);
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!word.starts_with("--") || word == "--")
            continue;
        const std::string name = word.substr(0, word.find('='));
        if (std::find(known.begin(), known.end(), name) != known.end())
            continue;
        if (const std::optional<std::string> meant = NearestOption(name, known))
            return "unknown option " + name + "; did you mean " + *meant + "?";
        return "unknown option " + name;
    }
    return std::nullopt;
}

} // namespace

const std::vector<SettingOption>& SettingOptions()
{
    static const std::vector<SettingOption> options = MakeSettingOptions();
    return options;
}

CommandLineTexts::CommandLineTexts(CLI::App& app) : m_app(app)
{
    for (const SettingOption& option : SettingOptions()) {
        std::string& text = m_texts.emplace(option.name, option.defaultText).first->second;
        CLI::Option* declared = app.add_option(option.name, text, option.help)->type_name(option.typeName);
        if (option.helpShowsDefault)
            declared->capture_default_str();
    }
    app.add_flag("--best", best,
                 "Find the driest speed within the --speed range, on the theory and with crossings "
                 "on common seeds, with its 95 % interval");
    app.add_option("--compare", compare,
                   "The difference in water (or hits) between two speeds on common seeds, with its 95 % "
                   "interval; in the physical mode also the walker at one speed against the runner at "
                   "another, such as walker@1.4,runner@4")
        ->type_name("V1,V2");
    AddOutputOptions(app, outputs, "Write one row per crossing to FILE (- for standard output)");
    app.add_option("--resume", resume,
                   "Complete FILE, the crossings CSV of an interrupted run: run only the crossings it lacks (its "
                   "header says which sweep and shard) and write what one uninterrupted run writes, to FILE itself "
                   "unless --csv names another")
        ->type_name("FILE");
    app.add_flag("--quiet,-q", quiet, "No progress bar, no notes, and no table on standard error; the table still goes to standard output "
                 "when no rows, summary or JSON take it, as it is the result");

    m_merge = app.add_subcommand(
        "merge", "Combine the CSV files of every shard of one sweep into what one unsharded run writes");
    m_merge->add_option("shards", merge.inputs, "The shards' CSV files, in any order")->required()->type_name("FILE");
    AddOutputOptions(*m_merge, merge.outputs, "Write the joined rows to FILE [default: standard output]");
    m_merge->add_flag("--quiet,-q", merge.quiet, "No table on standard error");
    m_merge->footer(std::string(kMergeExitStatus));
}

std::optional<InfoCommand> CommandLineTexts::Parse(int argc, const char* const* argv)
{
    try {
        m_app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        if (!m_app.get_subcommands().empty())
            return InfoCommand{m_app.help()};
        // One page for the manual: merge's options too, and the exit statuses last.
        std::string text = m_app.help();
        text.erase(text.find_last_not_of('\n') + 1);
        std::string mergeText = SubcommandSections(m_merge->help(m_app.get_name()), "merge");
        mergeText.erase(mergeText.find_last_not_of('\n') + 1);
        return InfoCommand{text + "\n\n" + mergeText + "\n\n" + std::string(kSweepExitStatus)};
    } catch (const CLI::CallForAllHelp&) {
        return InfoCommand{m_app.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::CallForVersion& version) {
        return InfoCommand{std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        // CLI11's words for an option given twice are its own; the user's are these.
        const std::string what = error.what();
        const std::size_t twice = what.find(": At Most 1 required but received");
        if (twice != std::string::npos)
            throw UsageError(what.substr(0, twice) + " is given more than once; give it once (a list takes commas, "
                                                     "such as --speed 1,2)");
        if (const std::optional<std::string> unknown = UnknownOption(m_app, argc, argv))
            throw UsageError(*unknown);
        throw UsageError(what);
    }
    return std::nullopt;
}

const std::string& CommandLineTexts::Text(std::string_view option) const
{
    return m_texts.find(option)->second;
}

bool CommandLineTexts::Given(std::string_view option) const
{
    return m_app.count(std::string(option)) > 0;
}

const SettingOption* OptionOfSetting(experiment::Setting setting)
{
    for (const SettingOption& option : SettingOptions()) {
        if (option.refusedAs == setting)
            return &option;
    }
    return nullptr;
}

const SettingOption* CommandLineTexts::FirstGivenSetting(std::string_view except) const
{
    for (const SettingOption& option : SettingOptions()) {
        if (option.name != except && Given(option.name))
            return &option;
    }
    return nullptr;
}

} // namespace sweep
