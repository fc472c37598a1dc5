#pragma once

#include "CrossingLayout.h"
#include "SweepPlan.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace experiment {

// The crossings of one field that a run asks for: the field's first crossing and the
// positions on it that were asked for, ascending (possibly none). Positions before the
// last one asked for that were not asked for are run but not delivered.
struct FieldWork {
    std::size_t firstCrossing = 0;
    std::vector<int> positions;
};

// The crossings a run asks for, as fields in ascending order, derived from the plan
// rather than listed: a sweep of 10^10 crossings is a few numbers, not 10^10 entries.
// The positions of one field are at most the plan's crossings per field.
class CrossingSelection {
public:
    virtual ~CrossingSelection() = default;
    // Crossings asked for.
    virtual std::size_t Count() const = 0;
    // Fields that may hold crossings asked for, and the i-th of them (ascending).
    virtual std::size_t FieldCount() const = 0;
    virtual FieldWork Field(std::size_t i) const = 0;
};

// Every crossing of shard `shard` of `shards` (1/1: the whole plan), as ShardCrossings
// lists them: whole fields, field f to shard f % shards + 1.
std::unique_ptr<CrossingSelection> ShardSelection(const CrossingLayout& layout, int shard, int shards);

// The shard (1 to shards) that ShardSelection gives crossing `crossing`.
int ShardOf(const CrossingLayout& layout, std::size_t crossing, int shards);

// The listed crossings (ascending, no repeats, each in the plan).
std::unique_ptr<CrossingSelection> ListSelection(const CrossingLayout& layout,
                                                 const std::vector<std::size_t>& crossings);

// The pixel mode's layout: its fields of crossingsPerField.
inline CrossingLayout LayoutOf(const SweepPlan& plan)
{
    return CrossingLayout{plan.points.size(), plan.repeats, plan.crossingsPerField};
}
inline std::unique_ptr<CrossingSelection> ShardSelection(const SweepPlan& plan, int shard, int shards)
{
    return ShardSelection(LayoutOf(plan), shard, shards);
}
inline int ShardOf(const SweepPlan& plan, std::size_t crossing, int shards)
{
    return ShardOf(LayoutOf(plan), crossing, shards);
}
inline std::unique_ptr<CrossingSelection> ListSelection(const SweepPlan& plan, const std::vector<std::size_t>& crossings)
{
    return ListSelection(LayoutOf(plan), crossings);
}

// Those of `base` but the ones in `done` (ascending, each one of base's): what is left
// of a run that was cut short.
std::unique_ptr<CrossingSelection> SelectionWithout(std::unique_ptr<CrossingSelection> base,
                                                    std::vector<std::size_t> done);

} // namespace experiment
