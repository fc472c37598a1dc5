#pragma once

#include "experiment/Refusal.h"

#include <stdexcept>
#include <string>

namespace sweep {

// Settings that cannot be run: which one, and one line for a user of the command line
// (the tool prints it as it is; a window says it in its own words for the setting).
class RefusedSetting : public std::runtime_error {
public:
    RefusedSetting(experiment::Setting setting, const std::string& reason)
        : std::runtime_error(reason), m_setting(setting)
    {
    }

    experiment::Setting Which() const noexcept { return m_setting; }

private:
    experiment::Setting m_setting;
};

} // namespace sweep
