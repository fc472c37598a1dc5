#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sweep {

// What each exit status of a sweep and of a merge means, as the last part of their help
// (a section of its own in the manual page help2man makes of it).
extern const std::string_view kSweepExitStatus;
extern const std::string_view kMergeExitStatus;

// Help text folded at word boundaries to lines of at most `columns` characters. A line
// of an option and its description continues under the description; other lines under
// their own first word. A word longer than a line stands on its own.
std::string WrapHelp(std::string_view text, std::size_t columns);

// A subcommand's help as sections of its parent's: its usage line, then its arguments
// and options under headings that name it, so that one --help (and the manual page made
// of it) lists every option. The subcommand's own description, and its footer, are left
// to its own --help.
std::string SubcommandSections(std::string_view subcommandHelp, std::string_view name);

} // namespace sweep
