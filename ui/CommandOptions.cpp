#include "CommandOptions.h"

#include <sstream>

std::map<std::string, std::string> CommandOptions(std::string_view csvHeader)
{
    constexpr std::string_view kCommand = "# command: ";
    std::map<std::string, std::string> options;
    std::istringstream lines{std::string(csvHeader)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(kCommand))
            continue;
        std::istringstream words(line.substr(kCommand.size()));
        std::string word;
        words >> word; // the tool's name
        std::string pending;
        while (words >> word) {
            if (word.starts_with("--")) {
                const std::size_t equals = word.find('=');
                if (equals != std::string::npos) {
                    options[word.substr(0, equals)] = word.substr(equals + 1);
                    pending.clear();
                } else {
                    pending = word;
                    options[pending];
                }
            } else if (!pending.empty()) {
                options[pending] = word;
                pending.clear();
            }
        }
        break;
    }
    return options;
}
