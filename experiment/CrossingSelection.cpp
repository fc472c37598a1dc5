#include "CrossingSelection.h"

#include <algorithm>

namespace experiment {
namespace {

class Shard final : public CrossingSelection {
public:
    Shard(const CrossingLayout& layout, int shard, int shards)
        : m_per(layout.PerField()),
          m_repeats(layout.Repeats()),
          m_fieldsPerPoint(layout.FieldsPerPoint()),
          m_offset(static_cast<std::size_t>(shard - 1)),
          m_step(static_cast<std::size_t>(shards))
    {
        const std::size_t fields = layout.points * m_fieldsPerPoint;
        if (shards <= 0 || shard < 1 || shard > shards || m_offset >= fields)
            return;
        m_fieldCount = (fields - m_offset + m_step - 1) / m_step;
        // Every field holds m_per crossings but the last of each point, which holds what
        // is left of the repeats: counted point by point, not field by field.
        m_count = m_fieldCount * m_per;
        const std::size_t last = m_repeats - (m_fieldsPerPoint - 1) * m_per;
        if (last != m_per) {
            for (std::size_t point = 0; point < layout.points; ++point) {
                const std::size_t field = point * m_fieldsPerPoint + m_fieldsPerPoint - 1;
                if (field % m_step == m_offset)
                    m_count -= m_per - last;
            }
        }
    }

    std::size_t Count() const override { return m_count; }
    std::size_t FieldCount() const override { return m_fieldCount; }

    FieldWork Field(std::size_t i) const override
    {
        const std::size_t field = m_offset + i * m_step;
        const std::size_t point = field / m_fieldsPerPoint;
        const std::size_t firstRepeat = (field % m_fieldsPerPoint) * m_per;
        FieldWork work{point * m_repeats + firstRepeat, {}};
        for (std::size_t r = firstRepeat; r < firstRepeat + m_per && r < m_repeats; ++r)
            work.positions.push_back(static_cast<int>(r - firstRepeat));
        return work;
    }

private:
    std::size_t m_per;
    std::size_t m_repeats;
    std::size_t m_fieldsPerPoint;
    std::size_t m_offset;
    std::size_t m_step;
    std::size_t m_fieldCount = 0;
    std::size_t m_count = 0;
};

class List final : public CrossingSelection {
public:
    List(const CrossingLayout& layout, const std::vector<std::size_t>& crossings) : m_count(crossings.size())
    {
        for (const std::size_t crossing : crossings) {
            const std::size_t first = layout.FieldStart(crossing);
            if (m_fields.empty() || m_fields.back().firstCrossing != first)
                m_fields.push_back(FieldWork{first, {}});
            m_fields.back().positions.push_back(static_cast<int>(layout.Position(crossing)));
        }
    }

    std::size_t Count() const override { return m_count; }
    std::size_t FieldCount() const override { return m_fields.size(); }
    FieldWork Field(std::size_t i) const override { return m_fields[i]; }

private:
    std::size_t m_count;
    std::vector<FieldWork> m_fields;
};

class Without final : public CrossingSelection {
public:
    Without(std::unique_ptr<CrossingSelection> base, std::vector<std::size_t> done)
        : m_base(std::move(base)), m_done(std::move(done))
    {
    }

    std::size_t Count() const override { return m_base->Count() - m_done.size(); }
    std::size_t FieldCount() const override { return m_base->FieldCount(); }

    FieldWork Field(std::size_t i) const override
    {
        FieldWork work = m_base->Field(i);
        std::erase_if(work.positions, [&](int position) {
            return std::binary_search(m_done.begin(), m_done.end(),
                                      work.firstCrossing + static_cast<std::size_t>(position));
        });
        return work;
    }

private:
    std::unique_ptr<CrossingSelection> m_base;
    std::vector<std::size_t> m_done;
};

} // namespace

std::unique_ptr<CrossingSelection> ShardSelection(const CrossingLayout& layout, int shard, int shards)
{
    return std::make_unique<Shard>(layout, shard, shards);
}

int ShardOf(const CrossingLayout& layout, std::size_t crossing, int shards)
{
    const std::size_t repeat = crossing % layout.Repeats();
    const std::size_t field = layout.PointOf(crossing) * layout.FieldsPerPoint() + repeat / layout.PerField();
    return static_cast<int>(field % static_cast<std::size_t>(shards)) + 1;
}

std::unique_ptr<CrossingSelection> ListSelection(const CrossingLayout& layout,
                                                 const std::vector<std::size_t>& crossings)
{
    return std::make_unique<List>(layout, crossings);
}

std::unique_ptr<CrossingSelection> SelectionWithout(std::unique_ptr<CrossingSelection> base,
                                                    std::vector<std::size_t> done)
{
    return std::make_unique<Without>(std::move(base), std::move(done));
}

} // namespace experiment
