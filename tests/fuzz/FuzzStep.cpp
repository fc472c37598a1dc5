// The simulation step under any view size, rain, person speed, interval and walk order
// that the dialog or a caller can produce (a caller may set any rain or wind speed, NaN
// and infinities included): no undefined behaviour, no negative count, every drop in its own
// row, and every drop accounted for. Beside it the same steps on the rain held as rows
// (RowsSimulation), which must leave the very same field, walk and ledger, for as long as
// the rain falls (the rows do not take rain that rises: once a step's fall is below zero
// they are left behind).
#include "ByteReader.h"
#include "sim/RowsSimulation.h"
#include "sim/Saturate.h"
#include "sim/Showerwalk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSpeeds[] = {0.0, 1.1, -1.1, 10.0, 1e6, 1e308, -1e308, kInf, -kInf,
                              std::numeric_limits<double>::quiet_NaN(), 5e-324, -0.0};
constexpr int kIntervals[] = {0, 1, 20, 250, -999, 60000, std::numeric_limits<int>::max(),
                              std::numeric_limits<int>::min()};

void CheckInvariants(const Showerwalk& sim, const DropLedger& ledger)
{
    FUZZ_CHECK(sim.m_hits >= 0);
    std::int64_t drops = 0;
    for (int r = 0; r < sim.m_height; ++r) {
        for (int c = 0; c < sim.m_width; ++c) {
            const RainBlob& cell = sim.m_grid.rowPtr[r][c];
            if (!cell.occupied)
                continue;
            ++drops;
            // A plain comparison: the saturating conversion would put a NaN row in row 0.
            FUZZ_CHECK(cell.y > -1.0 && static_cast<int>(cell.y) == r);
            // Without wind x is the column itself; with wind the exact column within it.
            FUZZ_CHECK(cell.x >= 0.0 && static_cast<int>(cell.x) == c);
        }
    }
    FUZZ_CHECK(ledger.placed == drops + ledger.leftField + ledger.merged + ledger.collected);
    // The step finds its drops by a map of the cells' flags: it must be theirs after any step.
    FUZZ_CHECK(sim.OccupancyAgrees());
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The rows' field, walk and ledger are the grid's.
void CheckRowsAgree(const Showerwalk& sim, const DropLedger& ledger, const RowsSimulation& rows,
                    const DropLedger& rowsLedger)
{
    FUZZ_CHECK(rows.Hits() == sim.m_hits);
    FUZZ_CHECK(rows.IsWalking() == sim.IsWalking());
    FUZZ_CHECK(SameBits(rows.PersonX(), sim.m_personX));
    FUZZ_CHECK(rowsLedger.placed == ledger.placed && rowsLedger.leftField == ledger.leftField
               && rowsLedger.merged == ledger.merged && rowsLedger.collected == ledger.collected);
    std::int64_t drops = 0;
    rows.Rain().ForEachDrop([&](int r, int c, double x, double y) {
        const RainBlob& cell = sim.m_grid.rowPtr[r][c];
        FUZZ_CHECK(cell.occupied && SameBits(cell.x, x) && SameBits(cell.y, y));
        ++drops;
    });
    std::int64_t gridDrops = 0;
    for (int r = 0; r < sim.m_height; ++r)
        for (int c = 0; c < sim.m_width; ++c)
            gridDrops += sim.m_grid.rowPtr[r][c].occupied;
    FUZZ_CHECK(drops == gridDrops);
}

// A rain or wind speed as a slider would give it (whole and tenths of m/s), or any a
// caller could set, from the table of unusual ones or from any eight bytes.
double TakeRainSpeed(ByteReader& in)
{
    const auto kind = in.Take<std::uint8_t>();
    if (kind < 0xC0)
        return (kind % 101) / 10.0;
    if (kind < 0xF0)
        return in.Pick(kSpeeds);
    return in.Take<double>();
}

} // namespace

// What one input may build is bounded so that an execution takes a few milliseconds: the
// cost is the refill, which at amount 100 draws about width x ln(width) columns per row
// and refills every row after a long interval. Small fields (up to 64 x 64) get every
// amount and 64 operations; now and then a field up to 512 x 512 gets the dialog's
// amounts (up to 10) and 8 operations. Wider fields at full rain are left to the
// reference-step test (random fields up to 420 wide at every amount) and the steady-rain
// benchmarks (the dialog's view to 3840 x 2160).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    const bool large = (in.Take<std::uint8_t>() & 0x3F) == 0;
    const int operations = large ? 6 : 48;
    const int limit = large ? 384 : 48;
    const int maxAmount = large ? 10 : 100;
    const int width = 1 + in.Take<std::uint16_t>() % limit;
    const int personHeight = static_cast<int>((width * 1.7) / 10.0);
    const int height = std::max(1 + in.Take<std::uint16_t>() % limit, personHeight);

    RainParams params;
    params.rainAmount = in.Take<std::uint8_t>() % (maxAmount + 1);
    params.rainSpeed = (in.Take<std::uint8_t>() % 101) / 10.0;
    const auto seed = in.Take<std::uint32_t>();
    Showerwalk sim;
    sim.Prepare(height, width, params, seed);
    DropLedger ledger;
    sim.m_ledger = &ledger;
    RowsSimulation rows;
    rows.Prepare(height, width, params, seed);
    DropLedger rowsLedger;
    rows.m_ledger = &rowsLedger;
    bool rowsFollow = true; // every step so far had rain that falls
    // One step on both: the rows take it while its rain falls.
    const auto step = [&](int elapsedMs, bool paint) {
        if (rowsFollow && StepInputs::Read(sim.m_params, elapsedMs).FallPx(sim.PxPerMm()) < 0.0)
            rowsFollow = false;
        if (paint)
            sim.Run(elapsedMs);
        else
            sim.RunHeadless(elapsedMs);
        if (rowsFollow)
            rows.Step(elapsedMs);
    };
    const auto alsoRows = [&](auto&& change) {
        change(sim.m_params);
        change(rows.m_params);
    };

    for (int op = 0; op < operations && !in.Empty(); ++op) {
        switch (in.Take<std::uint8_t>() % 9) {
        case 0: step(in.Pick(kIntervals), true); break;
        case 1: step(in.Take<std::int16_t>(), true); break;
        case 2: {
            const double speed = in.Pick(kSpeeds);
            sim.BeginWalk(speed);
            rows.BeginWalk(speed);
            break;
        }
        case 3: {
            const auto speed = in.Take<double>();
            sim.BeginWalk(speed);
            rows.BeginWalk(speed);
            break;
        }
        case 4: {
            const int amount = in.Take<std::uint8_t>() % (maxAmount + 1);
            alsoRows([amount](RainParams& p) { p.rainAmount = amount; });
            break;
        }
        case 5: {
            const double speed = TakeRainSpeed(in);
            alsoRows([speed](RainParams& p) { p.rainSpeed = speed; });
            break;
        }
        case 6: step(in.Pick(kIntervals), false); break;
        case 7: {
            const double wind = TakeRainSpeed(in);
            alsoRows([wind](RainParams& p) { p.windSpeed = wind; });
            break;
        }
        case 8: {
            const bool slanted = (in.Take<std::uint8_t>() & 1) != 0;
            alsoRows([slanted](RainParams& p) { p.slantedCollisionAlways = slanted; });
            break;
        }
        }
        if (!large && rowsFollow)
            CheckRowsAgree(sim, ledger, rows, rowsLedger);
        if (!large)
            CheckInvariants(sim, ledger);
    }
    CheckInvariants(sim, ledger);
    if (rowsFollow)
        CheckRowsAgree(sim, ledger, rows, rowsLedger);
    return 0;
}
