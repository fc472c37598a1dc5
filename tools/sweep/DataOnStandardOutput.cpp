#include "tools/sweep/DataOnStandardOutput.h"

namespace sweep {
namespace {

bool AnyToStandardOutput(const Outputs& outputs)
{
    return outputs.csv == "-" || outputs.summary == "-" || outputs.json == "-";
}

} // namespace

bool DataOnStandardOutput(const Command& command)
{
    if (const SweepCommand* sweep = std::get_if<SweepCommand>(&command))
        return sweep->best || sweep->compare || AnyToStandardOutput(sweep->outputs);
    if (const MergeCommand* merge = std::get_if<MergeCommand>(&command))
        return merge->outputs.csv.empty() || AnyToStandardOutput(merge->outputs);
    return true; // --help and --version print on it
}

} // namespace sweep
