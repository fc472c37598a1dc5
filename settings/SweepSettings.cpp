#include "settings/SweepSettings.h"

#include "settings/SettingTables.h"

namespace sweep {

std::string SweepSettings::CommandLine() const
{
    std::string line = kToolName;
    for (const OptionText& spelled : water ? SpelledOptions(PhysicalSettings(), *this)
                                           : SpelledOptions(PixelSettings(), *this)) {
        line += ' ';
        line += spelled.option;
        // A value that starts with a minus sign is joined to its option, so that no
        // reader takes it for an option of its own.
        line += spelled.text.starts_with('-') ? '=' : ' ';
        line += spelled.text;
    }
    return line;
}

SweepSettings ReadSweepSettings(const OptionTexts& texts, bool physical)
{
    SweepSettings settings;
    if (physical) {
        settings.water.emplace();
        ReadRows(PhysicalSettings(), texts, settings);
    } else {
        ReadRows(PixelSettings(), texts, settings);
    }
    return settings;
}

} // namespace sweep
