#pragma once

#include <map>
#include <string>
#include <string_view>

// The options of the "# command: showerwalk-sweep ..." line of a sweep's CSV header, each
// option ("--repeats") with its value ("300"), "--wind=-1" read as "--wind" with "-1".
// Empty when the header has no such line.
std::map<std::string, std::string> CommandOptions(std::string_view csvHeader);
