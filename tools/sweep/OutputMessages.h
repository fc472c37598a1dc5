#pragma once

#include "tools/sweep/OutputFile.h"

#include <string>

namespace sweep {

// An output's name as messages show it: in double quotes.
std::string Quoted(const std::string& path);

// Why `path` will not be written, as the error a run stops with before any work.
OutputError Refusal(const std::string& path, const std::string& why);

} // namespace sweep
