#include "tools/sweep/OptionSuggestion.h"

#include <algorithm>
#include <cstddef>

namespace sweep {
namespace {

constexpr std::size_t kMostEdits = 2;

// Edits from one word to the other, a swap of neighbours counting as one
// (optimal string alignment distance).
std::size_t Edits(const std::string& a, const std::string& b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// "--rain_speed=4" is "--rain-speed" as the user meant it.
std::string Normalised(const std::string& typed)
{
    std::string name = typed.substr(0, typed.find('='));
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

} // namespace

std::optional<std::string> NearestOption(const std::string& typed, const std::vector<std::string>& known)
{
    const std::string name = Normalised(typed);
    std::optional<std::string> best;
    std::size_t bestEdits = kMostEdits + 1;
    bool tie = false;
    for (const std::string& option : known) {
        const std::size_t edits = Edits(name, option);
        if (edits < bestEdits) {
            best = option;
            bestEdits = edits;
            tie = false;
        } else if (edits == bestEdits && option != *best) {
            tie = true;
        }
    }
    if (best && !tie)
        return best;
    // A beginning only one option has (--rain for --rain-speed would be two: not that).
    std::optional<std::string> begun;
    for (const std::string& option : known) {
        if (name.size() >= 4 && option.starts_with(name)) {
            if (begun && *begun != option)
                return std::nullopt;
            begun = option;
        }
    }
    return begun;
}

} // namespace sweep
