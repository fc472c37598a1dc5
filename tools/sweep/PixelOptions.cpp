#include "tools/sweep/PixelOptions.h"

#include "settings/SettingRanges.h"
#include "tools/sweep/OptionReaders.h"

#include <limits>

namespace sweep {
namespace {

constexpr int kMaxRepeats = 1'000'000;

} // namespace

void ReadSweepLists(const CommandLineTexts& texts, SweepSettings& settings)
{
    settings.speed = ReadList("--speed", texts.Text("--speed"), false);
    settings.rainSpeed = ReadList("--rain-speed", texts.Text("--rain-speed"), false);
    settings.wind = ReadList("--wind", texts.Text("--wind"), false);
    settings.amount = ReadList("--amount", texts.Text("--amount"), true);
    settings.width = ReadList("--width", texts.Text("--width"), true);
    if (const std::string* height = texts.IfGiven("--height"))
        settings.height = ReadList("--height", *height, true);
    settings.repeats = ReadInteger<int>("--repeats", texts.Text("--repeats"), 1, kMaxRepeats);
    settings.seed = ReadInteger<std::uint64_t>("--seed", texts.Text("--seed"), 0,
                                               std::numeric_limits<std::uint64_t>::max());
    settings.stepMs = ReadInteger<int>("--step-ms", texts.Text("--step-ms"), kLeastStepMs, kMostStepMs);
}

void ReadPixelPerson(const CommandLineTexts& texts, SweepSettings& settings)
{
    ReadGivenShape(texts, settings.shape);
    ReadGivenLean(texts, settings.lean);
}

} // namespace sweep
