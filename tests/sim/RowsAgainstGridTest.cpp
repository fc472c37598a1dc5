// The rain held as rows against the grid's step, side by side from the same seed: after
// every step the same hits, the same walk, the same ledger and the same field, every drop
// in the same cell with the same x and y to the bit.
#include "support/CaseName.h"
#include "support/Instrumented.h"

#include "sim/RowsSimulation.h"
#include "sim/Showerwalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The grid's step and the rows' step on one field, fed the same inputs.
class SideBySide {
public:
    SideBySide(int height, int width, const RainParams& params, std::uint32_t seed)
        : m_cells(std::make_unique<CTypedMatrix<RainBlob>>())
    {
        m_grid.Prepare(height, width, params, seed);
        m_rows.Prepare(height, width, params, seed);
        m_grid.m_ledger = &m_gridLedger;
        m_rows.m_ledger = &m_rowsLedger;
        m_cells->Resize(height, width);
    }

    void SetRain(double rainSpeed, int rainAmount, double windSpeed)
    {
        for (RainParams* params : {&m_grid.m_params, &m_rows.m_params}) {
            params->rainSpeed = rainSpeed;
            params->rainAmount = rainAmount;
            params->windSpeed = windSpeed;
        }
    }
    void SetSlantedAlways(bool on)
    {
        m_grid.m_params.slantedCollisionAlways = on;
        m_rows.m_params.slantedCollisionAlways = on;
    }
    void BeginWalk(double speed)
    {
        m_grid.BeginWalk(speed);
        m_rows.BeginWalk(speed);
    }
    void Step(int ms)
    {
        m_grid.RunHeadless(ms);
        m_rows.Step(ms);
    }
    bool Walking() const { return m_grid.IsWalking(); }
    int Hits() const { return m_grid.m_hits; }
    const RowsSimulation& Rows() const { return m_rows; }

    // Everything a step leaves, compared; the first difference described.
    ::testing::AssertionResult Same()
    {
        if (m_grid.m_hits != m_rows.Hits() || m_grid.IsWalking() != m_rows.IsWalking()
            || !SameBits(m_grid.m_personX, m_rows.PersonX()))
            return ::testing::AssertionFailure() << "walk: grid " << m_grid.m_hits << " hits at x "
                                                 << m_grid.m_personX << ", rows " << m_rows.Hits() << " at x "
                                                 << m_rows.PersonX();
        if (m_gridLedger.placed != m_rowsLedger.placed || m_gridLedger.leftField != m_rowsLedger.leftField
            || m_gridLedger.merged != m_rowsLedger.merged || m_gridLedger.collected != m_rowsLedger.collected)
            return ::testing::AssertionFailure()
                << "ledger (placed, left, merged, collected): grid " << m_gridLedger.placed << ", "
                << m_gridLedger.leftField << ", " << m_gridLedger.merged << ", " << m_gridLedger.collected
                << "; rows " << m_rowsLedger.placed << ", " << m_rowsLedger.leftField << ", "
                << m_rowsLedger.merged << ", " << m_rowsLedger.collected;
        m_rows.Rain().WriteCells(*m_cells);
        for (int r = 0; r < m_grid.m_height; ++r) {
            for (int c = 0; c < m_grid.m_width; ++c) {
                const RainBlob& g = m_grid.m_grid.rowPtr[r][c];
                const RainBlob& w = m_cells->rowPtr[r][c];
                if (g.occupied != w.occupied || (g.occupied && (!SameBits(g.x, w.x) || !SameBits(g.y, w.y))))
                    return ::testing::AssertionFailure()
                        << "cell (" << r << ", " << c << "): grid " << int{g.occupied} << " at (" << g.x << ", "
                        << g.y << "), rows " << int{w.occupied} << " at (" << w.x << ", " << w.y << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    Showerwalk m_grid;
    RowsSimulation m_rows;
    DropLedger m_gridLedger;
    DropLedger m_rowsLedger;
    std::unique_ptr<CTypedMatrix<RainBlob>> m_cells; // the rows written out
};

struct FieldCase {
    const char* name;
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
    int width;
    int height;
    double rainSpeed; // m/s
    int rainAmount;
    double windSpeed; // m/s
    double personSpeed;
    int stepMs;
    // Mid-walk (at a third of the steps a walk takes) the rain changes to these.
    double laterRainSpeed;
    int laterRainAmount;
    bool slantedAlways = false;
};

// Widths about the 64-column words of the rows' bits, the dialog's view and wider; falls
// below a pixel a step and beyond the whole field in one step; no wind and winds from
// either side, up to more than a width a step.
const FieldCase kFields[] = {
    {"OneColumn", 1, 3, 4.5, 100, 0.0, 1.1, 20, 9.0, 100},
    {"OneColumnWind", 1, 3, 4.5, 100, 2.0, 1.1, 20, 1.0, 100},
    {"Width63SlowRain", 63, 40, 1.0, 30, 0.0, 2.0, 20, 3.0, 60},
    {"Width64", 64, 50, 4.5, 10, 0.0, 1.1, 20, 10.0, 5},
    {"Width65TailWind", 65, 30, 4.5, 20, 3.0, 1.5, 20, 7.0, 40},
    {"Width127HeadWind", 127, 60, 6.0, 8, -4.0, 3.0, 20, 2.0, 15},
    {"Width127FallBeyondField", 127, 25, 10.0, 12, 0.0, 1.0, 400, 1.0, 3},
    {"Width64FallBeyondFieldWind", 64, 12, 9.0, 50, -2.5, 1.0, 250, 3.0, 90},
    {"DialogView", 600, 270, 4.5, 5, 0.0, 1.1, 20, 9.0, 10},
    {"DialogViewFast", 600, 270, 4.0, 5, 0.0, 10.0, 20, 1.0, 1},
    {"DialogViewTailWind", 600, 270, 4.5, 5, 2.0, 1.1, 20, 9.0, 8},
    {"DialogViewHeadGale", 600, 270, 9.0, 100, -20.0, 4.0, 20, 3.0, 50},
    {"Width1000", 1000, 180, 4.5, 5, 0.0, 2.0, 20, 6.0, 7},
    {"Width1000HeadWind", 1000, 180, 3.0, 9, -6.0, 5.0, 20, 8.0, 3},
    {"WindBeyondWidth", 65, 30, 4.5, 25, 60.0, 2.0, 150, 4.5, 25},
    {"SlantedWithoutWind", 127, 60, 4.5, 10, 0.0, 2.0, 20, 8.0, 20, true},
    {"TinyDrift", 63, 40, 1.0, 40, 1e-9, 1.0, 20, 2.0, 40},
};

class RowsAgainstGrid : public ::testing::TestWithParam<FieldCase> {};

// From the empty field through the first fill, then three crossings with rain between
// them, the rain's speed and amount changed a third of the way through the second.
TEST_P(RowsAgainstGrid, LeaveTheSameFieldAfterEveryStep)
{
    const FieldCase& c = GetParam();
    const std::vector<std::uint32_t> seeds = kInstrumented ? std::vector<std::uint32_t>{1u}
                                                           : std::vector<std::uint32_t>{1u, 77u};
    for (std::uint32_t seed : seeds) {
        RainParams params;
        params.rainSpeed = c.rainSpeed;
        params.rainAmount = c.rainAmount;
        params.windSpeed = c.windSpeed;
        SideBySide both(c.height, c.width, params, seed);
        both.SetSlantedAlways(c.slantedAlways);
        long long step = 0;
        const auto stepAndCompare = [&]() -> bool {
            both.Step(c.stepMs);
            ++step;
            const ::testing::AssertionResult same = both.Same();
            EXPECT_TRUE(same) << "seed " << seed << ", step " << step;
            return static_cast<bool>(same);
        };
        for (int i = 0; i < 60; ++i)
            if (!stepAndCompare())
                return;
        int hits = 0;
        for (int walk = 0; walk < 3; ++walk) {
            both.BeginWalk(c.personSpeed);
            long long walked = 0;
            while (both.Walking() && walked < 20000) {
                if (walk == 1 && walked == 20)
                    both.SetRain(c.laterRainSpeed, c.laterRainAmount, c.windSpeed);
                if (!stepAndCompare())
                    return;
                ++walked;
            }
            EXPECT_FALSE(both.Walking()) << "a walk of " << walked << " steps did not arrive";
            hits += both.Hits();
            for (int i = 0; i < 15; ++i)
                if (!stepAndCompare())
                    return;
        }
        if (c.width >= 63 && c.rainAmount >= 5) {
            EXPECT_GT(hits, 0) << "seed " << seed << ": the walks met no rain to compare";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RowsAgainstGrid, ::testing::ValuesIn(kFields), CaseName());

// Every amount from 1 to 100 on a field of 65 columns (one word and one bit), still air and
// winds from either side: the refill's draws, picks again included, and the merges.
TEST(RowsAgainstGrid, EveryAmountLeavesTheSameField)
{
    for (const double wind : {0.0, 2.5, -3.5}) {
        for (int amount = 1; amount <= 100; ++amount) {
            RainParams params;
            params.rainSpeed = 3.0 + (amount % 7);
            params.rainAmount = amount;
            params.windSpeed = wind;
            SideBySide both(24, 65, params, static_cast<std::uint32_t>(amount * 31 + 5));
            for (int i = 0; i < 12; ++i)
                both.Step(20);
            both.BeginWalk(1.0 + (amount % 5));
            for (int i = 0; i < 3000 && both.Walking(); ++i) {
                both.Step(20);
                ASSERT_TRUE(both.Same()) << "amount " << amount << ", wind " << wind << ", step " << i;
            }
            ASSERT_FALSE(both.Walking()) << "amount " << amount << ", wind " << wind;
        }
    }
}

// The wind rising, dropping, turning and calming between steps, mid-walk too: the rows
// turn the field over between their still form and their windy one (whose drops' x carry
// fractions into still air), and each step is still the grid's.
TEST(RowsAgainstGrid, WindThatComesAndGoesLeavesTheSameField)
{
    struct Width {
        int width;
        int height;
    };
    const double winds[] = {0.0, 2.0, 0.0, -3.0, 2.5, 0.0, 1e-9, -1.5, 0.0};
    for (const Width field : {Width{65, 30}, Width{600, 273}}) {
        RainParams params;
        params.rainSpeed = 3.5;
        params.rainAmount = 12;
        SideBySide both(field.height, field.width, params, 41);
        int step = 0;
        const auto stepsWith = [&](double wind, int steps) {
            both.SetRain(3.5, 12, wind);
            for (int i = 0; i < steps; ++i, ++step) {
                both.Step(20);
                ASSERT_TRUE(both.Same()) << field.width << " wide, wind " << wind << ", step " << step;
            }
        };
        for (const double wind : winds)
            stepsWith(wind, 25);
        both.BeginWalk(1.7);
        for (int turn = 0; both.Walking() && turn < 200; ++turn)
            stepsWith(winds[turn % std::size(winds)], 3);
        EXPECT_FALSE(both.Walking()) << field.width << " wide";
        EXPECT_GT(both.Hits(), 0) << field.width << " wide: the walk met no rain to compare";
    }
}

// Many seeds of the dialog's view at its default rain, with and without wind: the rows
// are the grid's field after a long settle and a crossing, cell for cell.
TEST(RowsAgainstGrid, ManySeededFieldsAtTheDialogsView)
{
    const std::uint32_t seeds = kInstrumented ? 4 : 12;
    for (std::uint32_t seed = 100; seed < 100 + seeds; ++seed) {
        RainParams params;
        params.windSpeed = seed % 3 == 0 ? 0.0 : (seed % 3 == 1 ? 1.5 : -2.0);
        params.rainSpeed = 1.0 + (seed % 10);
        SideBySide both(273, 600, params, seed);
        for (int i = 0; i < 120; ++i)
            both.Step(20);
        ASSERT_TRUE(both.Same()) << "seed " << seed << " after settling";
        both.BeginWalk(0.5 + (seed % 4) * 2.5);
        for (int i = 0; both.Walking(); ++i) {
            both.Step(20);
            ASSERT_TRUE(both.Same()) << "seed " << seed << ", step " << i;
        }
    }
}

// The rows keep a field at the dialog's view in a small part of the grid's 3.9 MB: about
// 65 KB in still air. With wind each drop keeps its own exact x (8 bytes, in two arrays
// that take turns) and the move two bitmaps of the field's cells: about 190 KB; bounded,
// not growing with the steps.
TEST(RowsAgainstGrid, FieldAtTheDialogsViewStaysSmall)
{
    for (const double wind : {0.0, 2.0, -3.0}) {
        RainParams params;
        params.windSpeed = wind;
        RowsSimulation rows;
        rows.Prepare(273, 600, params, 9);
        std::size_t largest = 0;
        for (int i = 0; i < 600; ++i) {
            rows.Step(20);
            if (i == 300)
                rows.BeginWalk(1.1);
            largest = std::max(largest, rows.Rain().MemoryBytes());
        }
        EXPECT_GT(rows.Rain().DropCount(), 5000);
        EXPECT_LE(largest, (wind == 0.0 ? 100u : 256u) * 1024u) << "wind " << wind;
    }
}

} // namespace
