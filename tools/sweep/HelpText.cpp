#include "tools/sweep/HelpText.h"

#include <sstream>
#include <vector>


namespace sweep {

const std::string_view kSweepExitStatus =
    "Exit status:\n"
    "  0    done\n"
    "  1    an output failed while being written, or its reader went away (a broken pipe); no "
    "unfinished file is left\n"
    "  2    bad input: nothing was run and nothing written\n"
    "  129  hung up (SIGHUP: the terminal closed, the ssh session dropped), with the finished crossings "
    "written and marked partial\n"
    "  130  interrupted (Ctrl+C), with the finished crossings written and marked partial\n"
    "  143  terminated (SIGTERM, as a scheduler stops a job), with the finished crossings written and marked "
    "partial\n";

const std::string_view kMergeExitStatus =
    "Exit status:\n"
    "  0    done\n"
    "  1    an output failed while being written, or its reader went away (a broken pipe)\n"
    "  2    bad input (a file that is not every shard of one sweep as the tool wrote it): nothing written\n"
    "  129, 130, 143  stopped by SIGHUP, Ctrl+C or SIGTERM: a merge has no finished part to keep, so "
    "nothing is written\n";

namespace {

// Where descriptions go in a terminal too narrow for their column: under the option's name.
constexpr std::size_t kNarrowIndent = 6;

std::size_t LeadingBlanks(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

// Where an indented line's description starts: after the first gap of two blanks or
// more past its leading ones. 0 for none.
std::size_t DescriptionColumn(std::string_view line)
{
    const std::size_t lead = LeadingBlanks(line);
    if (lead == 0)
        return 0;
    const std::size_t gap = line.find("  ", lead);
    if (gap == std::string_view::npos)
        return 0;
    const std::size_t start = line.find_first_not_of(' ', gap);
    return start == std::string_view::npos ? 0 : start;
}

void Fold(std::string_view line, std::size_t columns, std::string& out)
{
    if (line.size() <= columns) {
        out.append(line);
        out += '\n';
        return;
    }
    const std::size_t lead = LeadingBlanks(line);
    const std::size_t description = DescriptionColumn(line);
    std::size_t hanging = lead;
    std::string current(line.substr(0, lead));
    std::size_t at = lead;
    if (description != 0 && description <= columns / 2) {
        // An option's name and the gap after it stand as they are.
        hanging = description;
        current.assign(line.substr(0, description));
        at = description;
    } else if (description != 0) {
        // Too narrow a terminal for the description's column: the name on a line of its
        // own, the description under it.
        std::string_view name = line.substr(0, description);
        name.remove_suffix(name.size() - name.find_last_not_of(' ') - 1);
        out.append(name);
        out += '\n';
        hanging = lead + kNarrowIndent - 2;
        current.assign(hanging, ' ');
        at = description;
    }
    if (description == 0 && lead > columns / 2) {
        // A description on a line of its own, under a name too long for its column: in a
        // narrow terminal it goes where the others go.
        hanging = kNarrowIndent;
        current.assign(hanging, ' ');
    }
    bool hasWord = false;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos)
            end = line.size();
        const std::string_view word = line.substr(start, end - start);
        if (hasWord && current.size() + 1 + word.size() > columns) {
            out += current + '\n';
            current.assign(hanging, ' ');
            hasWord = false;
        }
        if (hasWord)
            current += ' ';
        current.append(word);
        hasWord = true;
        at = end;
    }
    out += current + '\n';
}

} // namespace

std::string WrapHelp(std::string_view text, std::size_t columns)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        const bool lastWithoutNewline = end == std::string_view::npos;
        if (lastWithoutNewline)
            end = text.size();
        Fold(text.substr(at, end - at), columns, out);
        if (lastWithoutNewline)
            out.pop_back();
        at = end + 1;
    }
    return out;
}

std::string SubcommandSections(std::string_view subcommandHelp, std::string_view name)
{
    std::istringstream lines{std::string(subcommandHelp)};
    std::string out;
    bool started = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Usage: ")) {
            out += "Usage of " + std::string(name) + ":\n  " + line.substr(7) + "\n";
            started = true;
        } else if (!started) {
            continue; // the description, which the parent lists beside the subcommand's name
        } else if (line == "Positionals:") {
            out += "Arguments of " + std::string(name) + ":\n";
        } else if (line == "Options:") {
            out += "Options of " + std::string(name) + ":\n";
        } else if (line.starts_with("Exit status")) {
            break;
        } else {
            out += line + "\n";
        }
    }
    return out;
}

} // namespace sweep
