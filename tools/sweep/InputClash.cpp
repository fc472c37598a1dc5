#include "tools/sweep/InputClash.h"

#include "tools/sweep/OutputIdentity.h"

namespace sweep {

std::optional<std::string> InputClash(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs)
{
    for (const std::string& output : outputs) {
        for (const std::string& input : inputs) {
            if (output.empty() || !SameOutput(output, input))
                continue;
            const std::string named = output == "-" ? "standard output" : "\"" + output + "\"";
            const std::string also = output == input ? std::string() : " (as \"" + input + "\")";
            return named + " is an input of this run" + also +
                   "; writing it would destroy what the run reads: name another file";
        }
    }
    return std::nullopt;
}

} // namespace sweep
