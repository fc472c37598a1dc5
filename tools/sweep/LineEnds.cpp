#include "tools/sweep/LineEnds.h"

namespace sweep {

std::string LfLineEnds(const std::string& text)
{
    std::string lf;
    lf.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            continue;
        lf += text[at];
    }
    return lf;
}

} // namespace sweep
