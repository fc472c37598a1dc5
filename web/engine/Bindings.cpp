// What the page's worker and rain view call: the engine's own types behind a few verbs,
// with results handed over as plain JavaScript objects (numbers as the doubles they are).
#include "bodies/BodyOutline.h"
#include "bodies/BuiltInBodies.h"
#include "tools/sweep/OptionTable.h"
#include "web/engine/PhysicalSweep.h"
#include "web/engine/RainView.h"
#include "web/engine/ToolArguments.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <stdexcept>
#include <string>

namespace web {
namespace {

using emscripten::val;

val Refusal(const std::vector<std::string>& arguments)
{
    const ReadSettings read = ReadToolArguments(arguments);
    val result = val::object();
    result.set("ok", read.settings.has_value());
    result.set("option", read.option);
    result.set("message", read.message);
    if (read.settings)
        result.set("commandLine", read.settings->CommandLine());
    return result;
}

// The shapes the page's choice offers, in the tool's order: the side views of
// kBodyShapes, then the built-in bodies in 3-D; each by the word --body-shape takes, which
// the page looks up in its texts for the word it shows.
val BodyShapes()
{
    val names = val::array();
    for (const experiment::BodyShapeEntry& shape : experiment::kBodyShapes)
        names.call<void>("push", std::string(shape.name));
    for (const bodies::BuiltInEntry& body : bodies::kBuiltInBodies)
        names.call<void>("push", std::string(body.name));
    return names;
}

// Each setting's text when it is not given, by its long option ("--speed": "0.5:10:0.5";
// "" for none), as the tool's option table has it: the page's boxes start from these and
// leave a box at its default out of the command line, as the tool would.
val SettingDefaults()
{
    val defaults = val::object();
    for (const sweep::SettingOption& option : sweep::SettingOptions())
        defaults.set(option.name, option.defaultText);
    return defaults;
}

sweep::SweepSettings Settings(const std::vector<std::string>& arguments)
{
    ReadSettings read = ReadToolArguments(arguments);
    if (!read.settings)
        throw std::invalid_argument(read.message); // the page asks Refusal first
    return *read.settings;
}

val Faces(const experiment::BoxWater& water)
{
    val faces = val::object();
    faces.set("front", water.front);
    faces.set("top", water.top);
    faces.set("back", water.back);
    faces.set("side", water.side);
    faces.set("umbrella", water.umbrella);
    return faces;
}

// The page's sweep: the engine's PhysicalSweep made from the tool's arguments.
class Sweep {
public:
    explicit Sweep(const std::vector<std::string>& arguments) : m_sweep(Settings(arguments)) {}

    double Total() const { return static_cast<double>(m_sweep.Total()); }
    double Finished() const { return static_cast<double>(m_sweep.Finished()); }
    double RunSome(double count) { return static_cast<double>(m_sweep.RunSome(static_cast<std::size_t>(count))); }
    std::string Csv(bool stopped) const { return m_sweep.Csv(stopped); }
    std::string SummaryCsv(bool stopped) const { return m_sweep.SummaryCsv(stopped); }
    std::string Table() const { return m_sweep.Table(); }
    double TheoryWater(double point, double speed) const
    {
        return m_sweep.TheoryWater(static_cast<std::size_t>(point), speed);
    }

    val Summaries() const
    {
        val list = val::array();
        for (const experiment::WaterSummary& summary : m_sweep.Summaries()) {
            val row = val::object();
            row.set("point", static_cast<double>(summary.point));
            row.set("speed", summary.settings.personSpeed);
            row.set("rainRate", summary.settings.rainRate);
            row.set("wind", summary.settings.windSpeed);
            row.set("crossWind", summary.settings.crossWind);
            row.set("count", static_cast<double>(summary.count));
            row.set("mean", summary.mean);
            row.set("stddev", summary.stddev);
            row.set("low95", summary.low95);
            row.set("high95", summary.high95);
            row.set("faces", Faces(summary.faces));
            row.set("theory", summary.predicted.predicted);
            list.call<void>("push", row);
        }
        return list;
    }

    val Driest() const
    {
        val list = val::array();
        for (const DriestSpeed& driest : m_sweep.Driest()) {
            val item = val::object();
            item.set("firstPoint", static_cast<double>(driest.firstPoint));
            item.set("lowest", static_cast<double>(driest.lowest));
            item.set("marked", driest.marked);
            item.set("theorySpeed", driest.theorySpeed);
            list.call<void>("push", item);
        }
        return list;
    }

private:
    PhysicalSweep m_sweep;
};

val Frame(RainView& view)
{
    const std::vector<std::uint8_t>& rgba = view.Rgba();
    return val(emscripten::typed_memory_view(rgba.size(), rgba.data()));
}

} // namespace
} // namespace web

EMSCRIPTEN_BINDINGS(showerwalk)
{
    using namespace emscripten;
    register_vector<std::string>("StringList");
    function("refusal", &web::Refusal);
    function("bodyShapes", &web::BodyShapes);
    function("settingDefaults", &web::SettingDefaults);
    class_<web::Sweep>("Sweep")
        .constructor<const std::vector<std::string>&>()
        .function("total", &web::Sweep::Total)
        .function("finished", &web::Sweep::Finished)
        .function("runSome", &web::Sweep::RunSome)
        .function("csv", &web::Sweep::Csv)
        .function("summaryCsv", &web::Sweep::SummaryCsv)
        .function("table", &web::Sweep::Table)
        .function("theoryWater", &web::Sweep::TheoryWater)
        .function("summaries", &web::Sweep::Summaries)
        .function("driest", &web::Sweep::Driest);
    class_<web::RainView>("RainView")
        .constructor<int, int, std::uint32_t>()
        .function("width", &web::RainView::Width)
        .function("height", &web::RainView::Height)
        .function("setRain", &web::RainView::SetRain)
        .function("step", &web::RainView::Step)
        .function("beginWalk", &web::RainView::BeginWalk)
        .function("isWalking", &web::RainView::IsWalking)
        .function("takeResult", &web::RainView::TakeResult)
        .function("frame", &web::Frame);
}
