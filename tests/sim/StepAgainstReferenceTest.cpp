#include "sim/Showerwalk.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The simulation step written as plainly as it can be: one loop per sentence of the
// algorithm, in the order the sentences come, column-major where they say "for every
// column ... and every row", every conversion a plain cast (the cases below keep every
// value inside int's range). The real step takes shortcuts for speed; whatever they are,
// it must leave exactly what this leaves. With wind the rain drifts and the person meets
// it by the drops' paths; that part is written from what the wind does, in plain loops
// over the whole grid, and kept to fields the simulation makes (every drop's y in its row)
// and to drifts of less than a width per step.
class ReferenceField {
public:
    ReferenceField(int rows, int cols, const RainParams& params, std::uint32_t seed)
        : width(cols), height(rows), sceneWidth(params.sceneWidth), personHeight(params.personHeight),
          rainSpeed(params.rainSpeed), rainAmount(params.rainAmount), personSpeed(params.personSpeed),
          windSpeed(params.windSpeed), slantedCollisionAlways(params.slantedCollisionAlways),
          cells(static_cast<std::size_t>(cols) * rows), frame(static_cast<std::size_t>(cols) * rows, 0),
          random(seed)
    {
        for (int i = 0; i < height; ++i)
            for (int j = 0; j < width; ++j)
                Cell(i, j) = RainBlob{0, static_cast<double>(j), static_cast<double>(i)};
        pxPerMm = width / (sceneWidth * 1000);
        const int h = static_cast<int>((width * personHeight) / sceneWidth);
        personHeightPx = h;
        personWidthPx = h / 4;
        startX = -(h / 4);
        finishX = width;
        personX = startX;
    }

    RainBlob& Cell(int row, int col) { return cells[static_cast<std::size_t>(row) * width + col]; }
    unsigned char& Pixel(int row, int col) { return frame[static_cast<std::size_t>(row) * width + col]; }

    void BeginWalk(double speed)
    {
        personSpeed = speed;
        personX = startX;
        hits = 0;
        walking = true;
    }

    // Run: true when the walk arrived in this step.
    bool Step(int elapsedMs)
    {
        AdvanceRain(elapsedMs);
        const bool arrived = AdvancePerson(elapsedMs);
        RenderFrame();
        if (arrived)
            walking = false;
        return arrived;
    }

    void AdvanceRain(int elapsedMs)
    {
        const double dy = pxPerMm * rainSpeed * elapsedMs;
        entered.clear();

        int firstRow = height;
        for (int index = 0; index < width * height; ++index) {
            if (cells[static_cast<std::size_t>(index)].occupied) {
                firstRow = index / width;
                break;
            }
        }
        const int fillRows = std::min(height, firstRow + static_cast<int>(dy));

        if (windSpeed != 0.0)
            MoveWithWind(dy, pxPerMm * windSpeed * elapsedMs);
        else
            MoveStraightDown(dy);
        Refill(fillRows);
    }

    void MoveStraightDown(double dy)
    {
        for (int i = height - 1; i >= 0; --i) {
            for (int j = 0; j < width; ++j) {
                if (!Cell(i, j).occupied)
                    continue;
                const RainBlob before = Cell(i, j);
                Cell(i, j).occupied = 0;
                const double newY = before.y + dy;
                const int newRow = static_cast<int>(newY);
                if (newRow >= 0 && newRow < height) {
                    RainBlob copy = before;
                    copy.y = newY;
                    ledger.merged += Cell(newRow, j).occupied;
                    Cell(newRow, j) = copy;
                } else {
                    ++ledger.leftField;
                }
            }
        }
    }

    // The rain with wind. Every drop moves by (drift, dy) at once and lies in the cell of
    // its new position, its column that of x as its row that of y. The drops are written in
    // the order the rain's move takes them: rows from the bottom, and in a row from the
    // side the wind blows towards; a drop written onto another merges with it, and the one
    // written later remains. A drop below the field's rows, or beside them, has left; one
    // that left through a side comes in again through the other as rain from upwind, at
    // its x taken modulo the width (an x that rounds onto the far edge enters nowhere),
    // and those are written after every drop that moved, in the same order.
    void MoveWithWind(double dy, double drift)
    {
        std::vector<RainBlob> moved;
        for (int i = height - 1; i >= 0; --i) {
            for (int k = 0; k < width; ++k) {
                const int j = drift > 0.0 ? width - 1 - k : k;
                if (!Cell(i, j).occupied)
                    continue;
                RainBlob drop = Cell(i, j);
                drop.x += drift;
                drop.y += dy;
                const bool inRows = drop.y > -1.0 && drop.y < height;
                const bool inColumns = drop.x >= 0.0 && drop.x < width;
                if (inRows && inColumns) {
                    moved.push_back(drop);
                    continue;
                }
                ++ledger.leftField;
                if (!inRows)
                    continue;
                const double exitX = drop.x;
                drop.x = std::fmod(drop.x, static_cast<double>(width));
                if (drop.x < 0.0)
                    drop.x += width;
                if (drop.x < width)
                    entered.push_back(Entered{drop, exitX});
            }
        }
        for (int i = 0; i < height; ++i)
            for (int j = 0; j < width; ++j)
                Cell(i, j).occupied = 0;
        const auto write = [this](const RainBlob& drop) {
            RainBlob& cell = Cell(static_cast<int>(drop.y), static_cast<int>(drop.x));
            ledger.merged += cell.occupied;
            cell = drop;
        };
        for (const RainBlob& drop : moved)
            write(drop);
        for (const Entered& e : entered) {
            write(e.drop);
            ++ledger.placed;
        }
    }

    void Refill(int fillRows)
    {
        const int perRow = (rainAmount * width) / 100;
        for (int i = 0; i < fillRows; ++i) {
            int placed = 0;
            while (placed < perRow) {
                const int c = static_cast<int>(random() % width);
                if (Cell(i, c).occupied)
                    continue;
                Cell(i, c).x = c;
                Cell(i, c).y = i;
                Cell(i, c).occupied = 1;
                ++placed;
                ++ledger.placed;
            }
        }
    }

    bool AdvancePerson(int elapsedMs)
    {
        if (!walking)
            return false;
        if (windSpeed != 0.0 || slantedCollisionAlways)
            return MeetSlantedRain(elapsedMs);
        const double dx = personSpeed * pxPerMm * elapsedMs;
        const double dy = rainSpeed * pxPerMm * elapsedMs;
        const double newX = personX + dx;
        int oldCol = static_cast<int>(personX);
        int newCol = static_cast<int>(newX);
        int endCol = newCol + personWidthPx;
        oldCol = std::max(oldCol, 0);
        newCol = std::max(newCol, 0);
        endCol = std::max(endCol, 0);
        newCol = std::min(newCol, width);
        endCol = std::min(endCol, width);
        const int top = height - personHeightPx;

        if (oldCol < newCol) {
            for (int k = 0; k < newCol - oldCol; ++k) {
                const int c = oldCol + k;
                const int startRow = static_cast<int>((top + dy) - k * (dy / dx));
                for (int r = std::max(startRow, 0); r < height; ++r) // no rows above the field
                    Collect(r, c);
            }
        }
        for (int c = newCol; c < endCol; ++c)
            for (int r = top; r < height; ++r)
                Collect(r, c);

        personX = newX;
        return newX >= finishX;
    }

    // The person in slanted rain. Over the step the body's left edge goes from personX to
    // personX + dx while every drop goes in a straight line from where it started to where
    // it ended, (drift, dy) further on; a drop is met when, at some moment of the step, it
    // lies inside the body's rectangle (edges included): seen from the body, when the
    // segment from (end - motion - personX) to (end - personX - dx) touches
    // [0, width] x [top, height]. First the drops that left through a side: one whose path
    // to where it left met the body was stopped by it, and the drop that came in upwind in
    // its place is taken back if it is still in its cell as it came in. Then every drop in
    // the grid whose path over the step met the body.
    bool MeetSlantedRain(int elapsedMs)
    {
        const double dx = personSpeed * pxPerMm * elapsedMs;
        const double dy = rainSpeed * pxPerMm * elapsedMs;
        const double drift = windSpeed != 0.0 ? pxPerMm * windSpeed * elapsedMs : 0.0;
        const double top = height - personHeightPx;
        const auto met = [&](double endX, double endY) {
            // Seen from the body the drop starts at (sx, sy) and moves by (mx, my).
            const double sx = endX - drift - personX;
            const double sy = endY - dy;
            const double mx = drift - dx;
            const double my = dy;
            double from = 0.0;
            double to = 1.0;
            return Inside(sx, mx, 0.0, personWidthPx, from, to) && Inside(sy, my, top, height, from, to);
        };
        for (const Entered& e : entered) {
            if (!met(e.exitX, e.drop.y))
                continue;
            const RainBlob& now = Cell(static_cast<int>(e.drop.y), static_cast<int>(e.drop.x));
            if (now.occupied && SameAs(now.x, e.drop.x) && SameAs(now.y, e.drop.y))
                Collect(static_cast<int>(e.drop.y), static_cast<int>(e.drop.x));
        }
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                if (Cell(r, c).occupied && met(Cell(r, c).x, Cell(r, c).y))
                    Collect(r, c);
        personX += dx;
        return personX >= finishX;
    }

    void RenderFrame()
    {
        for (int i = 0; i < height; ++i)
            for (int j = 0; j < width; ++j)
                Pixel(i, j) = Cell(i, j).occupied ? 128 : 255;
        const int left = std::max(0, static_cast<int>(personX));
        const int right = std::min(width, static_cast<int>(personX) + personWidthPx);
        const int top = height - personHeightPx;
        for (int i = top; i < height; ++i)
            for (int j = left; j < right; ++j)
                Pixel(i, j) = 0;
    }

    int width;
    int height;
    double sceneWidth;
    double personHeight;
    double rainSpeed;
    int rainAmount;
    double personSpeed;
    double windSpeed;
    bool slantedCollisionAlways;
    double pxPerMm = 0.0;
    int personHeightPx = 0;
    int personWidthPx = 0;
    int startX = 0;
    int finishX = 0;
    double personX = 0.0;
    bool walking = false;
    int hits = 0;
    DropLedger ledger;
    std::vector<RainBlob> cells;       // row-major
    std::vector<unsigned char> frame;  // top row first
    std::mt19937 random;

private:
    // A drop that left through a side in the last step, as it came in again upwind, and
    // the x beyond the field where its path ended.
    struct Entered {
        RainBlob drop;
        double exitX;
    };
    std::vector<Entered> entered;

    // Narrows [from, to] to the moments at which p + t * d lies in [low, high].
    static bool Inside(double p, double d, double low, double high, double& from, double& to)
    {
        if (d == 0.0)
            return low <= p && p <= high;
        const double atLow = (low - p) / d;
        const double atHigh = (high - p) / d;
        from = std::max(from, std::min(atLow, atHigh));
        to = std::min(to, std::max(atLow, atHigh));
        return from <= to;
    }
    static bool SameAs(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

    void Collect(int row, int col)
    {
        if (Cell(row, col).occupied) {
            Cell(row, col).occupied = 0;
            ++hits;
            ++ledger.collected;
        }
    }
};

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Every field of every cell bit for bit, every pixel, the person and the counts.
::testing::AssertionResult Matches(const Showerwalk& sim, ReferenceField& ref)
{
    for (int r = 0; r < ref.height; ++r) {
        for (int c = 0; c < ref.width; ++c) {
            const RainBlob& got = sim.m_grid.rowPtr[r][c];
            const RainBlob& want = ref.Cell(r, c);
            if (got.occupied != want.occupied || !SameBits(got.x, want.x) || !SameBits(got.y, want.y))
                return ::testing::AssertionFailure()
                       << "cell (" << r << ", " << c << ") is {" << int{got.occupied} << ", " << got.x << ", "
                       << got.y << "}, the reference {" << int{want.occupied} << ", " << want.x << ", "
                       << want.y << "}";
        }
    }
    for (int r = 0; r < ref.height; ++r) {
        for (int c = 0; c < ref.width; ++c) {
            const unsigned char got = *sim.m_frame.PixelAddress(r, c);
            if (got != ref.Pixel(r, c))
                return ::testing::AssertionFailure() << "pixel (" << r << ", " << c << ") is " << int{got}
                                                     << ", the reference " << int{ref.Pixel(r, c)};
        }
    }
    if (!SameBits(sim.m_personX, ref.personX) || sim.m_hits != ref.hits || (sim.m_walking != 0) != ref.walking)
        return ::testing::AssertionFailure() << "person at " << sim.m_personX << " with " << sim.m_hits
                                             << " hits, walking " << int{sim.m_walking} << "; the reference at "
                                             << ref.personX << " with " << ref.hits << ", walking " << ref.walking;
    const DropLedger& got = *sim.m_ledger;
    const DropLedger& want = ref.ledger;
    if (got.placed != want.placed || got.leftField != want.leftField || got.merged != want.merged
        || got.collected != want.collected)
        return ::testing::AssertionFailure()
               << "ledger placed/left/merged/collected " << got.placed << "/" << got.leftField << "/" << got.merged
               << "/" << got.collected << ", the reference " << want.placed << "/" << want.leftField << "/"
               << want.merged << "/" << want.collected;
    return ::testing::AssertionSuccess();
}

// The speed and count that start the result line of an arrival.
std::string LineStart(double speed, int hits)
{
    char start[128];
    std::snprintf(start, sizeof start, "%.1lf m/s: %d rain hits, ", speed, hits);
    return start;
}

// A simulation and its reference, prepared alike from one seed.
struct Pair {
    Pair(int height, int width, const RainParams& params, std::uint32_t seed) : ref(height, width, params, seed)
    {
        sim.Prepare(height, width, params, seed);
        sim.m_ledger = &ledger;
    }

    void SetRain(double speed, int amount)
    {
        sim.m_params.rainSpeed = speed;
        sim.m_params.rainAmount = amount;
        ref.rainSpeed = speed;
        ref.rainAmount = amount;
    }

    void BeginWalk(double speed)
    {
        sim.BeginWalk(speed);
        ref.BeginWalk(speed);
    }

    // One step through Run; on arrival the line must carry the reference's count.
    ::testing::AssertionResult Run(int elapsedMs)
    {
        const double speed = ref.personSpeed;
        sim.Run(elapsedMs);
        const bool arrived = ref.Step(elapsedMs);
        const std::string line = sim.TakeResult();
        if (arrived != !line.empty())
            return ::testing::AssertionFailure() << "arrival " << !line.empty() << ", the reference " << arrived;
        if (arrived && line.rfind(LineStart(speed, ref.hits), 0) != 0)
            return ::testing::AssertionFailure() << "line \"" << line << "\", the reference "
                                                 << LineStart(speed, ref.hits) << "...";
        return Matches(sim, ref);
    }

    // One step through the parts, as a caller that runs them one by one.
    ::testing::AssertionResult RunParts(int elapsedMs)
    {
        sim.AdvanceRain(elapsedMs);
        ref.AdvanceRain(elapsedMs);
        const bool arrived = sim.AdvancePerson(elapsedMs);
        if (arrived != ref.AdvancePerson(elapsedMs))
            return ::testing::AssertionFailure() << "arrival " << arrived << " differs from the reference's";
        sim.RenderFrame();
        ref.RenderFrame();
        return Matches(sim, ref);
    }

    Showerwalk sim;
    DropLedger ledger;
    ReferenceField ref;
};

class Picker {
public:
    explicit Picker(std::uint32_t seed) : m_random(seed) {}
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    bool OneIn(int n) { return Int(1, n) == 1; }

private:
    std::mt19937 m_random;
};

constexpr int kIntervals[] = {0, 1, 20, 250};

// Random fields, rain and walks from fixed seeds: sizes from one pixel up, every rain
// amount, speeds that stand still, walk backwards, cross in many steps or in one,
// restarts in the middle of a walk, and steps run whole or part by part.
TEST(StepAgainstReference, RandomRunsMatchBitForBit)
{
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        Picker pick(seed);
        const int width = pick.OneIn(4) ? pick.Int(1, 20) : pick.Int(21, 420);
        // The person is 0.17 of the width tall and must fit the height.
        const int height = pick.Int(std::max(1, width * 17 / 100 + 1), 260);
        Pair pair(height, width, RainParams{}, seed);
        ASSERT_TRUE(Matches(pair.sim, pair.ref)) << "seed " << seed << " after Prepare";

        for (int step = 0; step < 160; ++step) {
            pair.SetRain(pick.OneIn(3) ? 4.5 : pick.Int(0, 10), pick.OneIn(3) ? 5 : pick.Int(0, 100));
            if (pick.OneIn(25))
                pair.BeginWalk(pick.OneIn(10) ? 1e4 : pick.Int(-4, 120) * 0.5);
            const int ms = kIntervals[pick.Int(0, 3)];
            if (pick.OneIn(4))
                ASSERT_TRUE(pair.RunParts(ms)) << "seed " << seed << " step " << step << " (parts)";
            else
                ASSERT_TRUE(pair.Run(ms)) << "seed " << seed << " step " << step;
        }
        EXPECT_GT(pair.ledger.placed, 0) << "seed " << seed;
    }
}

// The program's own view and defaults: a whole walk at a brisk pace through the default
// rain and then the heaviest, at the worker's usual interval.
TEST(StepAgainstReference, WalksAtTheDialogsViewSizeMatchBitForBit)
{
    for (const int amount : {5, 10}) {
        RainParams params;
        params.rainAmount = amount;
        Pair pair(273, 600, params, 2024u + static_cast<std::uint32_t>(amount));
        pair.BeginWalk(5.0);
        int arrivals = 0;
        for (int step = 0; step < 120 && arrivals == 0; ++step) {
            ASSERT_TRUE(pair.Run(20)) << "amount " << amount << " step " << step;
            arrivals += pair.sim.m_walking ? 0 : 1;
        }
        EXPECT_EQ(arrivals, 1) << "amount " << amount;
        EXPECT_GT(pair.ref.hits, 0) << "amount " << amount;
    }
}

// Walks in wind on fields the rain itself makes, from a seed: head and tail winds (one
// faster than the walker, so that drops come from behind), a gale that carries drops many
// columns a step, a breeze; amounts from the default to a full row, where most drops
// merge; widths on either side of the 64-cell words and of two of them, and the dialog's
// view at the amount and winds where the sweep finds drops merging. Each step is one of
// the program's intervals or a long one, run whole or part by part; the rain speed changes
// now and then, the wind stays. (Drops of one row merge only where their drifted x, summed
// step by step, round onto either side of a column's edge: the gales, the full rows and
// the dialog's view reach that; the ledger's merges are compared like the rest.)
struct WindCase : NamedCase {
    int width;
    int amount;
    double windSpeed;   // m/s; negative a head wind
    double personSpeed; // m/s
};

class WindAgainstReference : public ::testing::TestWithParam<WindCase> {};

TEST_P(WindAgainstReference, WalksMatchBitForBit)
{
    const WindCase& c = GetParam();
    Picker pick(static_cast<std::uint32_t>(c.width * 1000 + c.amount));
    RainParams params;
    params.rainAmount = c.amount;
    params.windSpeed = c.windSpeed;
    const int height = c.width == 600 ? 273 : std::max(c.width * 17 / 100 + 1, 30);
    Pair pair(height, c.width, params, 7u + static_cast<std::uint32_t>(c.width));
    ASSERT_TRUE(Matches(pair.sim, pair.ref)) << "after Prepare";
    int arrivals = 0;
    pair.BeginWalk(c.personSpeed);
    for (int step = 0; step < 600 && arrivals < 3; ++step) {
        if (pick.OneIn(20))
            pair.SetRain(pick.Int(1, 10), c.amount);
        const int ms = pick.OneIn(10) ? 250 : 20;
        if (pick.OneIn(4))
            ASSERT_TRUE(pair.RunParts(ms)) << "step " << step << " (parts)";
        else
            ASSERT_TRUE(pair.Run(ms)) << "step " << step;
        if (!pair.ref.walking) {
            ++arrivals;
            pair.BeginWalk(c.personSpeed);
        }
    }
    EXPECT_GE(arrivals, 2);
    EXPECT_GT(pair.ref.ledger.collected, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StepAgainstReference, WindAgainstReference,
    ::testing::Values(WindCase{{"HeadWindWordLessOne"}, 63, 5, -3.0, 6.0},
                      WindCase{{"HeadWindOneWord"}, 64, 10, -3.0, 6.0},
                      WindCase{{"HeadWindWordAndOne"}, 65, 40, -3.0, 6.0},
                      WindCase{{"TailWindWordLessOne"}, 63, 40, 3.0, 6.0},
                      WindCase{{"TailWindOneWord"}, 64, 5, 3.0, 6.0},
                      WindCase{{"TailWindWordAndOne"}, 65, 10, 3.0, 6.0},
                      WindCase{{"TailWindFasterThanTheWalker"}, 128, 10, 8.0, 3.0},
                      WindCase{{"HeadGaleTwoWordsAndTwo"}, 130, 40, -20.0, 8.0},
                      WindCase{{"TailGaleFullRows"}, 127, 100, 20.0, 8.0},
                      WindCase{{"BreezeTwoWords"}, 128, 5, 0.5, 6.0},
                      WindCase{{"HeadWindFullRowsWordAndOne"}, 65, 100, -3.0, 10.0},
                      WindCase{{"DialogViewHeadWind"}, 600, 40, -3.0, 5.0},
                      WindCase{{"DialogViewTailWind"}, 600, 40, 3.0, 5.0}),
    CaseName());

// The collision for slanted rain without wind, which RainParams can ask for: the rain
// falls straight down and the person meets it by the drops' paths.
TEST(StepAgainstReference, TheSlantedCollisionWithoutWindMatchesBitForBit)
{
    for (const int width : {63, 64, 65}) {
        RainParams params;
        params.rainAmount = 10;
        params.slantedCollisionAlways = true;
        Pair pair(40, width, params, static_cast<std::uint32_t>(width));
        pair.BeginWalk(4.0);
        for (int step = 0; step < 400 && pair.ref.walking; ++step)
            ASSERT_TRUE(pair.Run(step % 7 == 0 ? 250 : 20)) << "width " << width << " step " << step;
        EXPECT_FALSE(pair.ref.walking) << "width " << width;
        EXPECT_GT(pair.ref.hits, 0) << "width " << width;
    }
}

// Grids in states the simulation itself never makes: drops whose y lies rows away from
// their cell, above the field or below it, full rows, rain that rises, so that drops move
// up into rows not yet visited and land on rows already visited. No refill: in such a
// state the band it refills need not be empty, and a refill of a row that has fewer free
// cells than it places never ends.
TEST(StepAgainstReference, FieldsInAnyStateMatchBitForBit)
{
    for (std::uint32_t seed = 100; seed < 160; ++seed) {
        Picker pick(seed);
        const int width = pick.Int(1, 70);
        const int height = pick.Int(std::max(1, width * 17 / 100 + 1), 60);
        Pair pair(height, width, RainParams{}, seed);
        const double share = pick.Real(0.0, 1.0);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const RainBlob cell{static_cast<std::uint8_t>(pick.Real(0.0, 1.0) < share),
                                    pick.Real(-3.0, width + 3.0), pick.Real(-6.0, height + 6.0)};
                pair.sim.Rain().Put(r, c, cell);
                pair.ref.Cell(r, c) = cell;
            }
        }
        if (pick.OneIn(2)) {
            const double speed = pick.Int(-2, 80) * 0.5;
            const double x = pick.Real(-10.0, width + 2.0);
            pair.sim.BeginWalk(speed, x);
            pair.ref.BeginWalk(speed);
            pair.ref.personX = x;
        }
        for (int step = 0; step < 3; ++step) {
            pair.SetRain(pick.Real(-3.0, 10.0), 0);
            const int ms = kIntervals[pick.Int(0, 3)];
            if (pick.OneIn(2))
                ASSERT_TRUE(pair.RunParts(ms)) << "seed " << seed << " step " << step << " (parts)";
            else
                ASSERT_TRUE(pair.Run(ms)) << "seed " << seed << " step " << step;
        }
    }
}

} // namespace
