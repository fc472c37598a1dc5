#include "tools/sweep/SweepOptions.h"

#include "bodies/BodyFile.h"
#include "bodies/BuiltInBodies.h"

#include "tools/sweep/ValueList.h"

#include "ShowerwalkVersion.h"
#include "tools/sweep/HelpText.h"
#include "tools/sweep/OptionSuggestion.h"
#include "tools/sweep/PhysicalRanges.h"
#include "settings/SettingRanges.h"
#include "crossingcsv/CrossingCsv.h" // FormatNumber
#include "rain/DropSizeDistribution.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <limits>
#include <sstream>

namespace sweep {
namespace {

constexpr const char* kProgram = kToolName;

// The defaults: the program's own settings, person speeds 0.5 to 10 m/s by 0.5, ten
// crossings each, on the dialog's view (600 pixels wide; the height follows).
constexpr const char* kDefaultSpeed = "0.5:10:0.5";
constexpr const char* kDefaultRainSpeed = "4.5";
constexpr const char* kDefaultWind = "0";
constexpr const char* kDefaultAmount = "5";
constexpr const char* kDefaultWidth = "600";
constexpr int kMaxRepeats = 1'000'000;

std::string WithoutBlanks(const std::string& text)
{
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\t')
            kept += c;
    }
    return kept;
}

ValueList ReadList(const std::string& option, const std::string& text, bool integers)
{
    try {
        ValueList list = integers ? ParseIntegerList(text) : ParseValueList(text);
        list.text = WithoutBlanks(list.text);
        return list;
    } catch (const ValueListError& error) {
        throw UsageError(option + ": " + error.what());
    }
}

// A whole number in [least, most], for counts and seeds.
template <class Integer>
Integer ReadInteger(const std::string& option, const std::string& text, Integer least, Integer most)
{
    // An exponent (1e3, as lists take) names a whole number too; the list reader knows it.
    if (text.find_first_of("eE") != std::string::npos && text.find_first_not_of("0123456789eE+.") == std::string::npos) {
        ValueList list;
        try {
            list = ParseIntegerList(text);
        } catch (const ValueListError&) {
            throw UsageError(option + ": \"" + text + "\" is not a whole number");
        }
        if (list.values.size() != 1 || !(list.values.front() >= static_cast<double>(least)) ||
            !(list.values.front() <= static_cast<double>(most)))
            throw UsageError(option + ": must be " + std::to_string(least) + " to " + std::to_string(most) + ", not " +
                             text);
        return static_cast<Integer>(list.values.front());
    }
    Integer value{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (text.starts_with('-') && least >= 0 && text.size() > 1 &&
        text.find_first_not_of("0123456789", 1) == std::string::npos)
        throw UsageError(option + ": must be " + std::to_string(least) + " to " + std::to_string(most) + ", not " + text);
    if (text.empty() || result.ptr != end) {
        if (result.ec == std::errc::result_out_of_range)
            throw UsageError(option + ": " + text + " is out of range");
        throw UsageError(option + ": \"" + text + "\" is not a whole number");
    }
    if (result.ec == std::errc::result_out_of_range || value < least || value > most)
        throw UsageError(option + ": must be " + std::to_string(least) + " to " + std::to_string(most) + ", not " +
                         text);
    return value;
}

// A positive number of metres, millimetres or the like, as one decimal.
double ReadPositive(const std::string& option, const std::string& text, const char* unit)
{
    const ValueList list = ReadList(option, text, false);
    if (list.values.size() != 1 || !(list.values.front() > 0.0))
        throw UsageError(option + ": must be one number above 0 " + unit + ", not " + text);
    return list.values.front();
}

experiment::BodyShapeKind ReadBodyShape(const std::string& shape)
{
    if (const std::optional<experiment::BodyShapeKind> kind = experiment::ShapeNamed(shape))
        return *kind;
    throw UsageError("--body-shape: give " + experiment::ShapeNameList() + ", not " + shape);
}

double ReadLean(const std::string& lean)
{
    const ValueList list = ReadList("--lean", lean, false);
    if (list.values.size() != 1)
        throw UsageError("--lean: give one angle in degrees, not " + lean);
    return list.values.front();
}

// The pixel mode's shape and lean, read as the physical mode reads its own; what they make
// together (a lean on an ellipse, beyond 60 degrees) the plan refuses, in both modes alike.
void ReadPixelShape(SweepSettings& settings, const std::string* shape, const std::string* lean)
{
    if (shape) {
        settings.shape = ReadBodyShape(*shape);
        settings.shapeGiven = true;
    }
    if (lean) {
        settings.lean = ReadLean(*lean);
        settings.leanText = WithoutBlanks(*lean);
    }
}

// The body's shape, lean and umbrella as given, each checked for what it is alone; what
// they make together (a lean on an ellipse, an umbrella under the head) the plan refuses.
void ReadShape(WaterSettings& water, const std::string* shape, const std::string* lean, const std::string* umbrella)
{
    if (shape) {
        water.shape = ReadBodyShape(*shape);
        water.shapeGiven = true;
    }
    if (lean) {
        water.lean = ReadLean(*lean);
        water.leanText = WithoutBlanks(*lean);
    }
    if (umbrella) {
        const ValueList list = ReadList("--umbrella", *umbrella, false);
        if (list.values.size() != 2 || !(list.values[0] > 0.0) || !(list.values[1] > 0.0))
            throw UsageError("--umbrella: give the half-width and the height in metres, both above 0 (such as "
                             "0.5,2), not " + *umbrella);
        water.umbrellaRadius = list.values[0];
        water.umbrellaHeight = list.values[1];
        water.umbrellaText = WithoutBlanks(*umbrella);
    }
}

// Two different speeds, m/s, for --compare.
std::pair<double, double> ReadSpeedPair(const std::string& text)
{
    const ValueList list = ReadList("--compare", text, false);
    const auto walkable = [](double speed) { return speed >= kLeastPersonSpeed && speed <= kMostPersonSpeed; };
    if (list.values.size() != 2 || !walkable(list.values[0]) || !walkable(list.values[1]) ||
        list.values[0] == list.values[1])
        throw UsageError("--compare: give two different speeds of 0.01 to 15 m/s (such as 1.5,5), not " + text);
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

// A body in 3-D for the physical mode: --body-file's, or the walker or the runner of
// --body's height. Refuses --body beside a file (the file's sizes hold) and a side-view
// shape or lean beside either.
void ReadBody3D(WaterSettings& water, const std::string* file, const std::string* shape, bool bodyGiven,
                bool leanGiven)
{
    const bool builtIn = shape && bodies::BuiltInNamed(*shape);
    if (!file && !builtIn)
        return;
    if (file && shape)
        throw UsageError("--body-file: the file is the body; give no --body-shape with it");
    if (file && bodyGiven)
        throw UsageError("--body-file: the file's sizes hold; give no --body with it");
    if (leanGiven)
        throw UsageError("--lean: a body in 3-D leans by its own joints; give no --lean with it");
    if (file) {
        if (file->empty() || file->find_first_of(" \t\n") != std::string::npos)
            throw UsageError("--body-file: give a file's name without blanks, not \"" + *file + "\"");
        const bodies::BodyFileResult read = bodies::ReadBodyFile(*file);
        if (!read.body)
            throw UsageError("--body-file " + *file + ": " + read.error);
        water.body3d = std::make_shared<const bodies::Body3D>(*read.body);
        water.body3dOption = "--body-file";
        water.body3dText = *file;
        return;
    }
    water.body3d = std::make_shared<const bodies::Body3D>(bodies::BuiltIn(*bodies::BuiltInNamed(*shape), water.body.height));
    water.body3dOption = "--body-shape";
    water.body3dText = *shape;
}

// "marshall-palmer" or one diameter, mm.
double ReadDropSize(const std::string& text)
{
    if (text == "marshall-palmer")
        return 0.0;
    const std::string usage = "--drop-size: give marshall-palmer or one diameter in mm, not " + text;
    double size = 0.0;
    try {
        const ValueList list = ReadList("--drop-size", text, false);
        if (list.values.size() != 1)
            throw UsageError(usage);
        size = list.values.front();
    } catch (const UsageError&) {
        throw UsageError(usage);
    }
    // 0 would read as the spectrum; the spectrum itself stops at 6 mm, as real drops do
    // (larger ones break up as they fall).
    if (!(size >= experiment::kLeastDropMm && size <= experiment::kLargestDropMm))
        throw UsageError("--drop-size: one diameter must be " + FormatNumber(experiment::kLeastDropMm) + " to " +
                         FormatNumber(experiment::kLargestDropMm) + " mm (or marshall-palmer), not " + text);
    return size;
}

// Simulated drops per m^2 of the side view.
double ReadDensity(const std::string& text)
{
    const std::string usage = "--density: give 1 to 100000 simulated drops per m^2, not " + text;
    double value = 0.0;
    try {
        const ValueList list = ReadList("--density", text, false);
        if (list.values.size() != 1)
            throw UsageError(usage);
        value = list.values.front();
    } catch (const UsageError&) {
        throw UsageError(usage);
    }
    if (!(value >= 1.0 && value <= 100000.0))
        throw UsageError(usage);
    return value;
}

// H,W,B: the body's height, depth along the walk and breadth across it, m.
experiment::BoxSize ReadBody(const std::string& text)
{
    const ValueList list = ReadList("--body", text, false);
    if (list.values.size() != 3)
        throw UsageError("--body: give height,depth,breadth in metres (such as 1.7,0.25,0.43), not " + text);
    return experiment::BoxSize{list.values[0], list.values[1], list.values[2]};
}

Shard ReadShard(const std::string& text)
{
    const std::size_t slash = text.find('/');
    const auto whole = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    if (slash == std::string::npos || !whole(text.substr(0, slash)) || !whole(text.substr(slash + 1)))
        throw UsageError("--shard: \"" + text + "\" is not K/N (the K-th of N shards, two whole numbers such as 2/8)");
    Shard shard;
    shard.count = ReadInteger<int>("--shard", text.substr(slash + 1), 1, 1'000'000);
    shard.index = ReadInteger<int>("--shard", text.substr(0, slash), 1, shard.count);
    return shard;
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
    // One name for two outputs is refused when they open (OutputClash), by what the names
    // are: a character device may take several.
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

// An empty name ("", as a script's unset variable gives) is no file: refused rather than
// read as "not given", which would send the rows to standard output or resume nothing.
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

} // namespace

Command ParseCommandLine(int argc, const char* const* argv)
{
    CLI::App app{"Runs many crossings of the rain field headless, on simulated time, and reports the hits "
                 "against speed with the theory beside them; with --rain-rate, the water in mL that a box body "
                 "takes on in real rain (the physical mode). Every LIST is comma-separated values or ranges "
                 "from:to:step (0.5:10:0.5 is 0.5, 1, ..., 10), or both (1,2:6:2).",
                 kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " + SHOWERWALK_VERSION);

    std::string speed = kDefaultSpeed;
    std::string rainSpeed = kDefaultRainSpeed;
    std::string wind = kDefaultWind;
    std::string amount = kDefaultAmount;
    std::string width = kDefaultWidth;
    std::string height;
    std::string repeats = "10";
    std::string seed = "1";
    std::string jobs;
    std::string stepMs = "20";
    std::string shard = "1/1";
    std::string resume;
    std::string rainRate;
    std::string dropSize = "marshall-palmer";
    std::string body = "1.7,0.25,0.43";
    std::string distance = "100";
    std::string crossWind = "0";
    std::string bodyShape = "box";
    std::string lean = "0";
    std::string umbrella;
    std::string bodyFile;
    std::string density;
    std::string compare;
    bool best = false;
    Outputs outputs;
    bool quiet = false;

    CLI::Option* sweepOptions[] = {
        app.add_option("--speed", speed, "Person speeds, m/s: 0.01 to 15 (a shuffle to beyond the fastest sprint, 12.4)")->type_name("LIST")->capture_default_str(),
        app.add_option("--rain-speed", rainSpeed,
                       "Fall speeds of the rain, m/s: 0.1 to 50 (drizzle falls at about 2, the largest drops at 9, "
                       "hail at up to some 40)")->type_name("LIST")->capture_default_str(),
        app.add_option("--wind", wind, "Wind speeds, m/s (positive: blowing the way the person walks): -120 to 120 (the strongest gust "
                       "measured was 113)")
            ->type_name("LIST")
            ->capture_default_str(),
        app.add_option("--amount", amount, "Rain amounts: drops per refilled row, percent of the width (1 to 100)")
            ->type_name("LIST")
            ->capture_default_str(),
        app.add_option("--width", width, "View widths, pixels (the field is always 10 m wide)")
            ->type_name("LIST")
            ->capture_default_str(),
        app.add_option("--height", height, "View heights, pixels [default: the dialog's proportions, 273 at 600]")
            ->type_name("LIST"),
        app.add_option("--repeats", repeats, "Crossings per point")->type_name("N")->capture_default_str(),
        app.add_option("--seed", seed, "Base seed; each crossing's seed follows from it and the crossing's index")
            ->type_name("N")
            ->capture_default_str(),
        app.add_option("--step-ms", stepMs, "Simulated interval of every step, ms (the program's cycle is 20): 1 to 1000, and short enough that "
                       "a step moves the person less than its width and the rain less than its height")
            ->type_name("MS")
            ->capture_default_str(),
        app.add_option("--shard", shard, "Run only the K-th of N slices of the crossings; combine with merge")
            ->type_name("K/N"),
        app.add_option("--jobs", jobs, "Worker threads [default: one per core]")->type_name("N"),
        app.add_option("--rain-rate", rainRate,
                       "Rain rates, mm/h: the physical mode, real rain on a body in metres, water in mL")
            ->type_name("LIST"),
        app.add_option("--drop-size", dropSize, "Physical mode: marshall-palmer, or one drop diameter in mm")
            ->type_name("SIZE")
            ->capture_default_str(),
        app.add_option("--body", body,
                       "Physical mode: the box body's height, depth (along the walk) and breadth (across), m")
            ->type_name("H,W,B")
            ->capture_default_str(),
        app.add_option("--distance", distance, "Physical mode: the walk through the rain, m")
            ->type_name("M")
            ->capture_default_str(),
        app.add_option("--cross-wind", crossWind,
                       "Physical mode: winds across the walk, m/s; the side face they wet is computed, not simulated")
            ->type_name("LIST")
            ->capture_default_str(),
        app.add_option("--body-shape", bodyShape,
                       "The body's side view, box, ellipse or figure (a person's outline): in the physical "
                       "mode of --body's height and depth, in the pixel mode of the person's; or, in the "
                       "physical mode, walker or runner: a person in 3-D of 16 parts of --body's height, "
                       "limbs swinging, water by part")
            ->type_name("SHAPE")
            ->capture_default_str(),
        app.add_option("--lean", lean, "The box leaning forward by DEG degrees (negative: back), at most 60 either way")
            ->type_name("DEG")
            ->capture_default_str(),
        app.add_option("--umbrella", umbrella,
                       "Physical mode: an umbrella of half-width R at height H above the ground, m; the water it "
                       "catches is reported apart")
            ->type_name("R,H"),
        app.add_option("--body-file", bodyFile,
                       "Physical mode: a body in 3-D from a JSON file of parts (boxes, capsules, spheres) on "
                       "swinging joints, its own sizes (no --body); water by part (head, torso, arms, legs)")
            ->type_name("FILE"),
        app.add_option("--density", density,
                       "Physical mode: simulated drops per m^2 of the side view, 1 to 100000 [default: 1000]; the "
                       "noise of the simulation and its cost follow it, the real rain's spread does not")
            ->type_name("N"),
    };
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

    MergeCommand merge;
    CLI::App* mergeApp = app.add_subcommand(
        "merge", "Combine the CSV files of every shard of one sweep into what one unsharded run writes");
    mergeApp->add_option("shards", merge.inputs, "The shards' CSV files, in any order")->required()->type_name("FILE");
    AddOutputOptions(*mergeApp, merge.outputs, "Write the joined rows to FILE [default: standard output]");
    mergeApp->add_flag("--quiet,-q", merge.quiet, "No table on standard error");
    mergeApp->footer(std::string(kMergeExitStatus));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        if (!app.get_subcommands().empty())
            return InfoCommand{app.help()};
        // One page for the manual: merge's options too, and the exit statuses last.
        std::string text = app.help();
        text.erase(text.find_last_not_of('\n') + 1);
        std::string mergeText = SubcommandSections(mergeApp->help(kProgram), "merge");
        mergeText.erase(mergeText.find_last_not_of('\n') + 1);
        return InfoCommand{text + "\n\n" + mergeText + "\n\n" + std::string(kSweepExitStatus)};
    } catch (const CLI::CallForAllHelp&) {
        return InfoCommand{app.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::CallForVersion& version) {
        return InfoCommand{std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        // CLI11's words for an option given twice are its own; the user's are these.
        const std::string what = error.what();
        const std::size_t twice = what.find(": At Most 1 required but received");
        if (twice != std::string::npos)
            throw UsageError(what.substr(0, twice) + " is given more than once; give it once (a list takes commas, "
                                                     "such as --speed 1,2)");
        if (const std::optional<std::string> unknown = UnknownOption(app, argc, argv))
            throw UsageError(*unknown);
        throw UsageError(what);
    }
    RefuseEmptyNames(app);

    if (mergeApp->parsed()) {
        for (const CLI::Option* option : sweepOptions) {
            if (option->count() > 0)
                throw UsageError("merge takes no " + option->get_name() + ": the shards' headers hold the sweep");
        }
        if (app.count("--csv") + app.count("--summary") + app.count("--plot") + app.count("--json") +
                app.count("--quiet") > 0)
            throw UsageError("merge: give --csv, --summary, --plot, --json and --quiet after the word merge");
        CheckOutputs(merge.outputs);
        return merge;
    }

    // Each mode refuses the other's options, in one line, rather than ignore them.
    const bool physical = app.count("--rain-rate") > 0;
    for (const char* option : {"--rain-speed", "--amount", "--width", "--height"}) {
        if (physical && app.count(option) > 0)
            throw UsageError(std::string(option) + " belongs to the pixel mode; the physical mode (--rain-rate) does not take it");
    }
    for (const char* option :
         {"--drop-size", "--body", "--distance", "--cross-wind", "--umbrella", "--density", "--body-file"}) {
        if (!physical && app.count(option) > 0)
            throw UsageError(std::string(option) + " belongs to the physical mode: give --rain-rate (mm/h) with it");
    }

    SweepCommand command;
    if (!resume.empty()) {
        for (const char* answer : {"--best", "--compare"}) {
            if (app.count(answer) > 0)
                throw UsageError(std::string("--resume completes a sweep's rows; ") + answer +
                                 " is an answer of its own: give one of them");
        }
        for (const CLI::Option* option : sweepOptions) {
            if (option->count() > 0 && option->get_name() != "--jobs")
                throw UsageError("--resume takes no " + option->get_name() + ": the file's header holds the sweep");
        }
        command.resume = resume;
        command.outputs = outputs;
        if (command.outputs.csv.empty())
            command.outputs.csv = resume;
        if (!jobs.empty())
            command.jobs = ReadInteger<int>("--jobs", jobs, 1, 4096);
        command.quiet = quiet;
        CheckOutputs(command.outputs);
        return command;
    }
    SweepSettings& settings = command.settings;
    if (physical) {
        WaterSettings water;
        water.rainRate = ReadList("--rain-rate", rainRate, false);
        water.crossWind = ReadList("--cross-wind", crossWind, false);
        water.dropDiameter = ReadDropSize(dropSize);
        water.dropSizeText = dropSize == "marshall-palmer" ? dropSize : WithoutBlanks(dropSize);
        water.body = ReadBody(body);
        water.bodyText = WithoutBlanks(body);
        water.distance = ReadPositive("--distance", distance, "m");
        water.distanceText = WithoutBlanks(distance);
        ReadBody3D(water, app.count("--body-file") > 0 ? &bodyFile : nullptr,
                   app.count("--body-shape") > 0 ? &bodyShape : nullptr, app.count("--body") > 0,
                   app.count("--lean") > 0);
        const bool sideView = !water.body3d || water.body3dOption == "--body-file";
        ReadShape(water, app.count("--body-shape") > 0 && sideView ? &bodyShape : nullptr,
                  app.count("--lean") > 0 ? &lean : nullptr, app.count("--umbrella") > 0 ? &umbrella : nullptr);
        if (app.count("--density") > 0) {
            water.density = ReadDensity(density);
            water.densityText = WithoutBlanks(density);
        }
        settings.water = water;
    }
    settings.speed = ReadList("--speed", speed, false);
    settings.rainSpeed = ReadList("--rain-speed", rainSpeed, false);
    settings.wind = ReadList("--wind", wind, false);
    settings.amount = ReadList("--amount", amount, true);
    settings.width = ReadList("--width", width, true);
    if (app.count("--height") > 0)
        settings.height = ReadList("--height", height, true);
    settings.repeats = ReadInteger<int>("--repeats", repeats, 1, kMaxRepeats);
    settings.seed = ReadInteger<std::uint64_t>("--seed", seed, 0, std::numeric_limits<std::uint64_t>::max());
    settings.stepMs = ReadInteger<int>("--step-ms", stepMs, 1, 1000);
    if (!physical)
        ReadPixelShape(settings, app.count("--body-shape") > 0 ? &bodyShape : nullptr,
                       app.count("--lean") > 0 ? &lean : nullptr);
    CheckPhysicalRanges(settings);
    command.shard = ReadShard(shard);
    if (!jobs.empty())
        command.jobs = ReadInteger<int>("--jobs", jobs, 1, 4096);
    command.outputs = outputs;
    command.quiet = quiet;
    command.best = best;
    if (app.count("--compare") > 0 && compare.find('@') != std::string::npos) {
        if (!physical)
            throw UsageError("--compare: bodies at speeds belong to the physical mode: give --rain-rate (mm/h) with it");
        if (settings.water->body3d)
            throw UsageError("--compare: the bodies are named in it; give no --body-shape or --body-file with it");
        command.compareBodies = ReadBodyPair(compare);
    } else if (app.count("--compare") > 0) {
        command.compare = ReadSpeedPair(compare);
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
    if (command.compare && app.count("--speed") > 0)
        throw UsageError("--compare takes its two speeds itself; give no --speed with it");
    CheckOutputs(command.outputs);
    return command;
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
