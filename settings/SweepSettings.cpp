#include "settings/SweepSettings.h"

#include "settings/PhysicalSettings.h"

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
    const auto addGiven = [&add](const char* option, const auto& setting) {
        if (setting.given)
            add(option, setting.text);
    };
    if (water) {
        for (const PhysicalSetting& setting : PhysicalSettings()) {
            if (const std::optional<OptionText> spelled = setting.spell ? setting.spell(*this) : std::nullopt)
                add(spelled->option.c_str(), spelled->text);
        }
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
    addGiven("--body-shape", shape);
    addGiven("--lean", lean);
    add("--repeats", std::to_string(repeats));
    add("--seed", std::to_string(seed));
    add("--step-ms", std::to_string(stepMs));
    return line;
}

} // namespace sweep
