#include "tools/sweep/PhysicalRanges.h"

#include "settings/SettingRanges.h"
#include "tools/sweep/SweepOptions.h"

namespace sweep {

void CheckPhysicalRanges(const SweepSettings& settings)
{
    // The one check of the ranges, which the sweep window's pages call too.
    if (const std::optional<experiment::Refusal> refusal = CheckRanges(settings))
        throw UsageError(refusal->reason);
}

} // namespace sweep
