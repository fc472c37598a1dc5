#include "support/CaseName.h"

#include "bodies/BodyOutline.h"
#include "bodies/ShapeTheory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

namespace {

using experiment::BodyOutline;
using experiment::OutlinePoint;
using experiment::Umbrella;

constexpr double kHeight = 1.70; // m
constexpr double kDepth = 0.25;  // m

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The rain a body's outline meets per second, integrated along its boundary on its own:
// every short piece of the edge takes the flux of the relative rain through it,
// max(0, -V . n) per metre, unless the path back upstream from it meets the canopy or
// another piece of the body first. Rain of unit water in the air and unit breadth, m^2/s.
// Nothing of the theory's shadows is used.
struct EdgeSample {
    OutlinePoint at;
    OutlinePoint normal; // unit, outward
    double length = 0.0;
};

std::vector<EdgeSample> Boundary(const experiment::ConvexPiece& piece, int perEdge)
{
    std::vector<EdgeSample> samples;
    if (const auto* ellipse = std::get_if<experiment::AxisEllipse>(&piece)) {
        const int n = perEdge * 4;
        for (int i = 0; i < n; ++i) {
            const double theta = 2.0 * std::numbers::pi * (i + 0.5) / n;
            const double step = 2.0 * std::numbers::pi / n;
            const OutlinePoint at{ellipse->centre.x + ellipse->semiX * std::cos(theta),
                                  ellipse->centre.y + ellipse->semiY * std::sin(theta)};
            const OutlinePoint tangent{-ellipse->semiX * std::sin(theta), ellipse->semiY * std::cos(theta)};
            const double speed = std::hypot(tangent.x, tangent.y);
            samples.push_back({at, {tangent.y / speed, -tangent.x / speed}, speed * step});
        }
        return samples;
    }
    const auto& corners = std::get<experiment::ConvexPolygon>(piece).corners;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const OutlinePoint a = corners[k];
        const OutlinePoint b = corners[(k + 1) % corners.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const OutlinePoint normal{(b.y - a.y) / length, (a.x - b.x) / length};
        for (int i = 0; i < perEdge; ++i) {
            const double f = (i + 0.5) / perEdge;
            samples.push_back({{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}, normal, length / perEdge});
        }
    }
    return samples;
}

bool Shaded(const BodyOutline& body, const Umbrella* umbrella, OutlinePoint at, OutlinePoint upstream)
{
    if (umbrella != nullptr) {
        const double centre = (body.Bounds().left + body.Bounds().right) / 2.0;
        const double x = at.x + upstream.x * (umbrella->height - at.y) / upstream.y;
        if (std::abs(x - centre) < umbrella->radius)
            return true;
    }
    // March up the path in 1 mm steps, from just off the edge, until above the body.
    const double norm = std::hypot(upstream.x, upstream.y);
    for (double d = 1e-6; at.y + d * upstream.y / norm <= body.Bounds().top; d += 1e-3) {
        const OutlinePoint p{at.x + d * upstream.x / norm, at.y + d * upstream.y / norm};
        if (body.Contains(p))
            return true;
    }
    return false;
}

double IntegratedRate(const BodyOutline& body, const Umbrella* umbrella, double speed, double wind, double fall,
                      int perEdge = 2000)
{
    const OutlinePoint relative{wind - speed, -fall};
    const OutlinePoint upstream{-relative.x, -relative.y};
    double rate = 0.0;
    for (const auto& piece : body.Pieces()) {
        for (const EdgeSample& sample : Boundary(piece, perEdge)) {
            const double flux = -(relative.x * sample.normal.x + relative.y * sample.normal.y);
            if (flux <= 0.0 || Shaded(body, umbrella, sample.at, upstream))
                continue;
            rate += flux * sample.length;
        }
    }
    return rate;
}

double TheoryRate(const BodyOutline& body, const Umbrella* umbrella, double speed, double wind, double fall)
{
    return fall * experiment::WetWidth(body, experiment::RainSlope(speed, wind, fall), umbrella);
}

struct RateCase : NamedCase {
    double lean = 0.0; // degrees, for the box
    experiment::BodyShapeKind shape = experiment::BodyShapeKind::Box;
    double speed = 0.0;
    double wind = 0.0;
    double fall = 0.0;
    std::optional<Umbrella> umbrella;
};

BodyOutline OutlineFor(const RateCase& c)
{
    return experiment::OutlineOf(c.shape, kHeight, kDepth, Radians(c.lean));
}

class ShapeRate : public ::testing::TestWithParam<RateCase> {};

// Walks faster and slower than the wind, a head wind, the rain's angle past the lean
// and short of it, leaning back; under an umbrella that shades all, some or none.
TEST_P(ShapeRate, MatchesTheBoundaryIntegral)
{
    const RateCase& c = GetParam();
    const BodyOutline body = OutlineFor(c);
    const Umbrella* umbrella = c.umbrella ? &*c.umbrella : nullptr;
    const double integrated = IntegratedRate(body, umbrella, c.speed, c.wind, c.fall);
    const double theory = TheoryRate(body, umbrella, c.speed, c.wind, c.fall);
    EXPECT_NEAR(theory, integrated, 2e-3 * TheoryRate(body, nullptr, c.speed, c.wind, c.fall));
}

const RateCase kRateCases[] = {
    {{"BoxWalking"}, 0.0, experiment::BodyShapeKind::Box, 1.5, 0.0, 6.0, std::nullopt},
    {{"BoxTailWindFaster"}, 0.0, experiment::BodyShapeKind::Box, 1.5, 3.0, 6.0, std::nullopt},
    {{"LeanTenRunning"}, 10.0, experiment::BodyShapeKind::Box, 5.0, 0.0, 6.0, std::nullopt},
    {{"LeanPastTheRain"}, 30.0, experiment::BodyShapeKind::Box, 1.5, 0.0, 5.0, std::nullopt},
    {{"LeanHeadWind"}, 15.0, experiment::BodyShapeKind::Box, 2.0, -3.0, 4.0, std::nullopt},
    {{"LeanBackTailWind"}, -12.0, experiment::BodyShapeKind::Box, 1.0, 4.0, 6.5, std::nullopt},
    {{"EllipseWalking"}, 0.0, experiment::BodyShapeKind::Ellipse, 1.5, 0.0, 6.0, std::nullopt},
    {{"EllipseTailWind"}, 0.0, experiment::BodyShapeKind::Ellipse, 2.5, 2.0, 4.5, std::nullopt},
    {{"FigureWalking"}, 0.0, experiment::BodyShapeKind::Figure, 1.5, 0.0, 6.0, std::nullopt},
    {{"FigureRunningHeadWind"}, 0.0, experiment::BodyShapeKind::Figure, 5.0, -2.0, 4.0, std::nullopt},
    {{"FigureTailWindFaster"}, 0.0, experiment::BodyShapeKind::Figure, 1.0, 4.0, 6.0, std::nullopt},
    {{"BoxUmbrellaDry"}, 0.0, experiment::BodyShapeKind::Box, 1.0, 0.0, 6.0, Umbrella{0.5, 2.0}},
    {{"BoxUmbrellaFrontPartly"}, 0.0, experiment::BodyShapeKind::Box, 3.0, 0.0, 6.0, Umbrella{0.5, 2.0}},
    {{"BoxUmbrellaBackPartly"}, 0.0, experiment::BodyShapeKind::Box, 0.5, 3.5, 6.0, Umbrella{0.5, 2.0}},
    {{"BoxUmbrellaUseless"}, 0.0, experiment::BodyShapeKind::Box, 9.0, 0.0, 3.0, Umbrella{0.3, 2.2}},
    {{"LeanUmbrella"}, 20.0, experiment::BodyShapeKind::Box, 2.5, 0.0, 5.0, Umbrella{0.6, 2.0}},
    {{"EllipseUmbrella"}, 0.0, experiment::BodyShapeKind::Ellipse, 3.0, 0.5, 5.0, Umbrella{0.45, 1.9}},
    {{"FigureUmbrella"}, 0.0, experiment::BodyShapeKind::Figure, 2.5, 0.0, 6.0, Umbrella{0.5, 2.0}},
};
INSTANTIATE_TEST_SUITE_P(Table, ShapeRate, ::testing::ValuesIn(kRateCases), CaseName());

// The closed forms against the shadow's width: in the body's frame the rain's speed is
// u / cos(phi), so u x width along the level = |V| x width across the rain.
TEST(ShapeTheory, LeaningBoxAndEllipseClosedFormsAgreeWithTheShadow)
{
    for (double lean : {-20.0, 0.0, 5.0, 17.0, 40.0}) {
        for (double speed : {0.5, 1.5, 3.0, 7.0}) {
            for (double wind : {-3.0, 0.0, 2.0}) {
                const double fall = 5.5;
                const double phi = std::atan(experiment::RainSlope(speed, wind, fall));
                const double relative = std::hypot(speed - wind, fall);
                const BodyOutline box = experiment::LeaningBoxOutline(kHeight, kDepth, Radians(lean));
                EXPECT_NEAR(relative * experiment::LeaningBoxCrossWidth(kHeight, kDepth, Radians(lean), phi),
                            TheoryRate(box, nullptr, speed, wind, fall), 1e-12)
                    << lean << " deg, v " << speed << ", s " << wind;
                const BodyOutline ellipse = experiment::EllipseOutline(kHeight, kDepth);
                EXPECT_NEAR(relative * experiment::EllipseCrossWidth(kDepth / 2, kHeight / 2, phi),
                            TheoryRate(ellipse, nullptr, speed, wind, fall), 1e-12);
            }
        }
    }
}

// Leaning into the rain by exactly its angle leaves only the shoulders' width, w, to it;
// a lean of zero is the upright box, h |v - s| + w u.
TEST(ShapeTheory, LeaningWithTheRainShowsItOnlyTheDepth)
{
    const double speed = 3.0;
    const double fall = 6.0;
    const double phi = std::atan(speed / fall);
    EXPECT_NEAR(experiment::LeaningBoxCrossWidth(kHeight, kDepth, phi, phi), kDepth, 1e-15);
    const BodyOutline upright = experiment::LeaningBoxOutline(kHeight, kDepth, 0.0);
    EXPECT_NEAR(TheoryRate(upright, nullptr, speed, 0.0, fall), kHeight * speed + kDepth * fall, 1e-12);
    // Any other lean shows it more.
    for (double lean : {phi - 0.2, phi - 0.05, phi + 0.05, phi + 0.2})
        EXPECT_GT(experiment::LeaningBoxCrossWidth(kHeight, kDepth, lean, phi), kDepth);
}

// The water over a walk, W(v) = rate(v) x L / v, integrated along the boundary and
// minimised by golden sections, against s + a^2 u^2 / (c^2 s).
TEST(ShapeTheory, EllipseDriestSpeedIsWhereTheIntegratedWaterIsLeast)
{
    struct Case {
        double depth, height, fall, wind;
    };
    const Case cases[] = {{0.25, 1.7, 6.0, 2.0}, {0.25, 1.7, 4.0, 0.8}, {0.4, 1.2, 5.0, 3.0}, {0.6, 0.6, 6.5, 5.0}};
    for (const Case& c : cases) {
        const BodyOutline ellipse = experiment::EllipseOutline(c.height, c.depth);
        const auto water = [&](double v) { return IntegratedRate(ellipse, nullptr, v, c.wind, c.fall, 500) / v; };
        double a = c.wind;
        double b = c.wind + 20.0;
        const double r = (std::sqrt(5.0) - 1.0) / 2.0;
        while (b - a > 1e-4) {
            const double x = b - r * (b - a);
            const double y = a + r * (b - a);
            if (water(x) <= water(y))
                b = y;
            else
                a = x;
        }
        const std::optional<double> best = experiment::EllipseDriestSpeed(c.depth / 2, c.height / 2, c.fall, c.wind);
        ASSERT_TRUE(best.has_value());
        EXPECT_NEAR(*best, (a + b) / 2.0, 0.01 * *best) << c.depth << " x " << c.height << " s " << c.wind;
    }
    // Without a tail wind the water falls with every speed: no best speed.
    EXPECT_FALSE(experiment::EllipseDriestSpeed(kDepth / 2, kHeight / 2, 6.0, 0.0).has_value());
    EXPECT_FALSE(experiment::EllipseDriestSpeed(kDepth / 2, kHeight / 2, 6.0, -2.0).has_value());
    const BodyOutline ellipse = experiment::EllipseOutline(kHeight, kDepth);
    for (double wind : {0.0, -2.0}) {
        double previous = INFINITY;
        for (double v = 0.5; v <= 20.0; v += 0.5) {
            const double water = IntegratedRate(ellipse, nullptr, v, wind, 6.0, 300) / v;
            EXPECT_LT(water, previous) << "s " << wind << ", v " << v;
            previous = water;
        }
    }
}

// Below s + u (r - w / 2) / H the body stays dry; above, the front takes the rain over
// H - u (r - w / 2) / (v - s) of its height and the top over what its shadow leaves.
TEST(ShapeTheory, UmbrellaKeepsTheBoxDryUpToItsSpeedThenTheFrontWetsFromBelow)
{
    const Umbrella umbrella{0.45, 2.0};
    for (double wind : {0.0, 1.0, -1.5}) {
        const double fall = 6.0;
        const double dry = experiment::UmbrellaDrySpeed(umbrella, kDepth, fall, wind);
        EXPECT_NEAR(dry, wind + fall * (0.45 - kDepth / 2) / 2.0, 1e-12);
        const BodyOutline box = experiment::BoxOutline(kHeight, kDepth);
        if (dry > 0.0) {
            EXPECT_EQ(TheoryRate(box, &umbrella, dry * 0.999, wind, fall), 0.0);
            EXPECT_EQ(IntegratedRate(box, &umbrella, dry * 0.999, wind, fall, 400), 0.0);
        }
        EXPECT_GT(TheoryRate(box, &umbrella, dry + 0.05, wind, fall), 0.0);
        for (double speed : {dry + 0.3, dry + 1.0, dry + 3.0, dry + 10.0}) {
            const double exposed = experiment::UmbrellaExposedHeight(umbrella, kHeight, kDepth, speed, wind, fall);
            // The front's lit height, by sampling where each height's rain crossed the canopy's level.
            double lit = 0.0;
            for (int i = 0; i < 20000; ++i) {
                const double y = kHeight * (i + 0.5) / 20000;
                const double xAtCanopy = kDepth + (speed - wind) * (umbrella.height - y) / fall;
                if (std::abs(xAtCanopy - kDepth / 2) >= umbrella.radius)
                    lit += kHeight / 20000;
            }
            EXPECT_NEAR(exposed, lit, 2e-4) << "v " << speed << ", s " << wind;
        }
    }
}

// Everything the body takes in, summed over the classes, in mL: the upright box's sum
// is the box formula, front (or back) h b |v - s| T, top q w b T and the cross wind's
// side h w |c| T; the canopy takes q 2r b T.
TEST(ShapeTheory, WaterOverAWalkIsTheBoxFormulaForTheUprightBox)
{
    const std::vector<experiment::FallingWater> rain{{2e-7, 4.0}, {3e-7, 7.5}};
    experiment::ShapeWalk walk;
    walk.speed = 2.0;
    walk.wind = -1.0;
    walk.crossWind = 1.5;
    walk.distance = 80.0;
    walk.breadth = 0.43;
    const BodyOutline box = experiment::BoxOutline(kHeight, kDepth);
    const Umbrella umbrella{0.3, 1.9};
    const experiment::ShapeWater bare = experiment::PredictShapeWater(box, nullptr, rain, walk);
    const experiment::ShapeWater covered = experiment::PredictShapeWater(box, &umbrella, rain, walk);
    const double seconds = walk.distance / walk.speed;
    double body = 0.0;
    double side = 0.0;
    double canopy = 0.0;
    for (const auto& c : rain) {
        body += c.waterInAir * walk.breadth * (kHeight * 3.0 + c.fallSpeed * kDepth) * seconds;
        side += c.waterInAir * kHeight * kDepth * 1.5 * seconds;
        canopy += c.waterInAir * c.fallSpeed * 0.6 * walk.breadth * seconds;
    }
    EXPECT_NEAR(bare.body, body * 1e6, 1e-9 * body * 1e6);
    EXPECT_NEAR(bare.side, side * 1e6, 1e-9 * side * 1e6);
    EXPECT_EQ(bare.umbrella, 0.0);
    EXPECT_NEAR(covered.umbrella, canopy * 1e6, 1e-9 * canopy * 1e6);
    EXPECT_LT(covered.body, bare.body);
    EXPECT_EQ(covered.side, bare.side);
}

// The outline: convex counter-clockwise pieces that do not overlap, filling the box's
// height and depth, standing on the ground; its area, the pieces' sum, is what a fine
// grid of points finds in it.
TEST(ShapeTheory, FigureIsConvexPiecesThatFillItsBoundsWithoutOverlapping)
{
    const BodyOutline figure = experiment::FigureOutline(kHeight, kDepth);
    const experiment::Extent bounds = figure.Bounds();
    EXPECT_DOUBLE_EQ(bounds.left, 0.0);
    EXPECT_DOUBLE_EQ(bounds.right, kDepth);
    EXPECT_DOUBLE_EQ(bounds.bottom, 0.0);
    EXPECT_DOUBLE_EQ(bounds.top, kHeight);
    for (const auto& piece : figure.Pieces()) {
        const auto* polygon = std::get_if<experiment::ConvexPolygon>(&piece);
        if (polygon == nullptr)
            continue;
        const auto& c = polygon->corners;
        for (std::size_t i = 0; i < c.size(); ++i) {
            const OutlinePoint a = c[i];
            const OutlinePoint b = c[(i + 1) % c.size()];
            const OutlinePoint d = c[(i + 2) % c.size()];
            EXPECT_GT((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), 0.0) << "a corner turns right";
        }
    }
    const int nx = 500;
    const int ny = 3400;
    int inside = 0;
    int twice = 0;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const OutlinePoint p{kDepth * (i + 0.5) / nx, kHeight * (j + 0.5) / ny};
            int pieces = 0;
            for (const auto& piece : figure.Pieces())
                pieces += experiment::Contains(piece, p) ? 1 : 0;
            inside += pieces > 0 ? 1 : 0;
            twice += pieces > 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(twice, 0);
    EXPECT_NEAR(inside * (kDepth * kHeight) / (nx * ny), figure.Area(), 1e-3 * figure.Area());
    // Rounder and thinner than its box, it takes less rain at every speed.
    for (double speed : {0.5, 1.5, 4.0, 8.0})
        EXPECT_LT(TheoryRate(figure, nullptr, speed, 0.0, 6.0),
                  TheoryRate(experiment::BoxOutline(kHeight, kDepth), nullptr, speed, 0.0, 6.0));
}

} // namespace
