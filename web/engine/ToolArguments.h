#pragma once

#include "settings/SweepSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace web {

// The page's settings read as the sweep tool reads its command line, by the tool's own
// parser and checks, so that a value the tool refuses the page refuses with the same line.
struct ReadSettings {
    std::optional<sweep::SweepSettings> settings; // none: refused
    std::string option;  // the long option the refusal is about ("--speed"); may be empty
    std::string message; // the tool's line, without its "showerwalk-sweep: " and "(see --help)"
};

// `arguments` are what follows the tool's name ("--rain-rate", "10", "--speed", "1.5,4").
// Only the physical mode (with --rain-rate) is a sweep of the page; options that choose
// outputs, threads or other answers are refused here, as the page has its own buttons.
ReadSettings ReadToolArguments(const std::vector<std::string>& arguments);

// The long option that sets what a refusal names, for the box beside which it is shown.
std::string OptionOf(const std::string& message);

} // namespace web
