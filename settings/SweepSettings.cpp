#include "settings/SweepSettings.h"

namespace sweep {

std::string SweepSettings::CommandLine() const
{
    std::string line = kToolName;
    const auto add = [&line](const char* option, const std::string& value) {
        line += ' ';
        line += option;
        // A value that starts with a minus sign is joined to its option, so that no
        // reader takes it for an option of its own.
        line += value.starts_with('-') ? '=' : ' ';
        line += value;
    };
    if (water) {
        add("--speed", speed.text);
        add("--rain-rate", water->rainRate.text);
        add("--drop-size", water->dropSizeText);
        if (water->body3dOption != "--body-file")
            add("--body", water->bodyText);
        if (water->body3d)
            add(water->body3dOption.c_str(), water->body3dText);
        add("--distance", water->distanceText);
        if (water->shapeGiven)
            add("--body-shape", std::string(experiment::ShapeName(water->shape)));
        if (!water->leanText.empty())
            add("--lean", water->leanText);
        if (!water->umbrellaText.empty())
            add("--umbrella", water->umbrellaText);
        if (!water->densityText.empty())
            add("--density", water->densityText);
        add("--wind", wind.text);
        add("--cross-wind", water->crossWind.text);
        add("--repeats", std::to_string(repeats));
        add("--seed", std::to_string(seed));
        add("--step-ms", std::to_string(stepMs));
        return line;
    }
    add("--speed", speed.text);
    add("--rain-speed", rainSpeed.text);
    add("--wind", wind.text);
    add("--amount", amount.text);
    add("--width", width.text);
    if (height)
        add("--height", height->text);
    if (shapeGiven)
        add("--body-shape", std::string(experiment::ShapeName(shape)));
    if (!leanText.empty())
        add("--lean", leanText);
    add("--repeats", std::to_string(repeats));
    add("--seed", std::to_string(seed));
    add("--step-ms", std::to_string(stepMs));
    return line;
}

} // namespace sweep
