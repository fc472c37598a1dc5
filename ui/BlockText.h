#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The words and numbers of the kept sweeps' blocks, either mode: numbers as the shortest
// text that reads back as the same double (keeping the sign of a zero), words apart by one
// space, lines each ended by a newline.
namespace block_text {

inline std::string Number(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

template <class T>
bool Parse(std::string_view text, T& value)
{
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && read.ec == std::errc() && read.ptr == text.data() + text.size();
}

inline std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    while (true) {
        const std::size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos)
            return words;
        line.remove_prefix(space + 1);
    }
}

// The lines of `text`, each without its newline; nullopt when the last is not ended by one.
inline std::optional<std::vector<std::string_view>> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos)
            return std::nullopt;
        lines.push_back(text.substr(0, newline));
        text.remove_prefix(newline + 1);
    }
    return lines;
}

// What a block's first line promises: its lines of points, header and crossings.
struct BlockCounts {
    std::size_t points = 0;
    std::size_t headerLines = 0;
    std::size_t crossings = 0;
};

// The header lines as a block holds them: each line ended, and their count.
inline std::size_t HeaderLines(std::string& header)
{
    if (!header.empty() && !header.ends_with('\n'))
        header += '\n';
    std::size_t lines = 0;
    for (const char c : header)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

} // namespace block_text
