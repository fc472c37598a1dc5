// The pixel mode's person as a shape: each shape's cells against its outline, and the
// hits its crossings take against the continuous count for the shape.
#include "support/CaseName.h"
#include "support/Instrumented.h"

#include "experiment/CrossingField.h"
#include "experiment/PointSummary.h"
#include "experiment/ShapeMask.h"
#include "experiment/SweepPlan.h"
#include "experiment/Theory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using experiment::BodyShapeKind;

struct MaskCase : NamedCase {
    BodyShapeKind kind;
    double lean; // degrees
    int widthPx;
    int heightPx;
    // Whether the shape is symmetric about its middle: across (the box, the ellipse) and
    // up and down (the ellipse).
    bool mirrorAcross;
    bool mirrorUpDown;
};

class ShapeMaskGeometry : public ::testing::TestWithParam<MaskCase> {};

// Sampling at the cells' centres miscounts only cells the outline crosses, and those
// about as often in as out: the count is the area to within a small share of the cells on
// the outline, which is at most its length in pixels (bounded by the frame's perimeter).
TEST_P(ShapeMaskGeometry, CoversTheOutlinesAreaInItsFrame)
{
    const MaskCase& c = GetParam();
    const experiment::BodyOutline outline = experiment::PixelOutline(c.kind, c.lean, c.widthPx, c.heightPx);
    const BodyMask mask = experiment::ShapeMask(c.kind, c.lean, c.widthPx, c.heightPx);
    const experiment::Extent bounds = outline.Bounds();
    EXPECT_EQ(mask.Columns(), static_cast<int>(std::ceil(bounds.right - 1e-9)));
    EXPECT_EQ(mask.Rows(), static_cast<int>(std::ceil(bounds.top - 1e-9)));
    const double boundary = 2.0 * (mask.Columns() + mask.Rows()); // cells the outline can cross
    EXPECT_NEAR(static_cast<double>(mask.CellCount()), outline.Area(), 0.1 * boundary)
        << "area " << outline.Area() << " px^2";
    // Every row's runs are non-empty and in order, apart from one another.
    for (int r = 0; r < mask.Rows(); ++r) {
        int c0 = 0;
        for (const BodyMask::Run* run = mask.RunsBegin(r); run != mask.RunsEnd(r); ++run) {
            ASSERT_LT(run->left, run->right);
            ASSERT_LE(c0, run->left) << "row " << r << ": runs out of order";
            c0 = run->right;
        }
    }
    if (c.mirrorAcross) {
        for (int r = 0; r < mask.Rows(); ++r) {
            ASSERT_EQ(mask.RunsEnd(r) - mask.RunsBegin(r), 1) << "row " << r;
            EXPECT_EQ(mask.RunsBegin(r)->left, mask.Columns() - mask.RunsBegin(r)->right) << "row " << r;
        }
    }
    if (c.mirrorUpDown) {
        for (int r = 0; r < mask.Rows(); ++r) {
            const int m = mask.Rows() - 1 - r;
            ASSERT_EQ(mask.RunsEnd(r) - mask.RunsBegin(r), mask.RunsEnd(m) - mask.RunsBegin(m));
            EXPECT_EQ(mask.RunsBegin(r)->left, mask.RunsBegin(m)->left) << "rows " << r << " and " << m;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeMaskGeometry,
    ::testing::Values(MaskCase{{"BoxAtTheDialogsSize"}, BodyShapeKind::Box, 0.0, 10, 40, true, true},
                      MaskCase{{"BoxOnAWideView"}, BodyShapeKind::Box, 0.0, 42, 170, true, true},
                      MaskCase{{"LeaningBox10"}, BodyShapeKind::Box, 10.0, 10, 40, false, false},
                      MaskCase{{"LeaningBox30Wide"}, BodyShapeKind::Box, 30.0, 42, 170, false, false},
                      MaskCase{{"LeaningBack15"}, BodyShapeKind::Box, -15.0, 10, 40, false, false},
                      MaskCase{{"EllipseAtTheDialogsSize"}, BodyShapeKind::Ellipse, 0.0, 10, 40, true, true},
                      MaskCase{{"EllipseOnAWideView"}, BodyShapeKind::Ellipse, 0.0, 42, 170, true, true},
                      MaskCase{{"FigureAtTheDialogsSize"}, BodyShapeKind::Figure, 0.0, 10, 40, false, false},
                      MaskCase{{"FigureOnAWideView"}, BodyShapeKind::Figure, 0.0, 42, 170, false, false}),
    CaseName());

// The upright box as a shape is the rectangle, cell for cell.
TEST(ShapeMask, TheUprightBoxIsTheRectangle)
{
    const BodyMask mask = experiment::ShapeMask(BodyShapeKind::Box, 0.0, 10, 40);
    ASSERT_EQ(mask.Columns(), 10);
    ASSERT_EQ(mask.Rows(), 40);
    EXPECT_EQ(mask.CellCount(), 400);
}

// A box leaning forward by a: every level slice of its middle is w / cos a wide, and its
// slices move forward (to the right) as they go up, by tan a a row.
TEST(ShapeMask, ALeaningBoxSlicesMoveForwardGoingUp)
{
    const double lean = 20.0;
    const BodyMask mask = experiment::ShapeMask(BodyShapeKind::Box, lean, 42, 170);
    const double a = lean * 3.14159265358979323846 / 180.0;
    const double slice = 42 / std::cos(a);
    // The middle rows: below the top corner's and above the bottom corner's heights.
    const int corner = static_cast<int>(std::ceil(42 * std::sin(a))) + 1;
    for (int r = corner; r < mask.Rows() - corner; ++r) {
        ASSERT_EQ(mask.RunsEnd(r) - mask.RunsBegin(r), 1) << "row " << r;
        const BodyMask::Run run = *mask.RunsBegin(r);
        EXPECT_NEAR(run.right - run.left, slice, 1.0) << "row " << r;
        const BodyMask::Run below = *mask.RunsBegin(r + 1);
        EXPECT_GE(run.left, below.left) << "row " << r;
        EXPECT_NEAR(run.left - mask.RunsBegin(corner)->left, (corner - r) * std::tan(a), 1.0) << "row " << r;
    }
}

struct CrossingCase : NamedCase {
    experiment::PointSettings point;
};

// On a view of 1200 pixels (the person 51 x 204 pixels) with steps of 5 ms, rain at 5 m/s
// falls 3 pixels a step, a whole number, so every row of the steady field holds drops.
experiment::PointSettings Shaped(BodyShapeKind kind, double lean, double personSpeed)
{
    experiment::PointSettings point;
    point.personSpeed = personSpeed;
    point.rainSpeed = 5.0;
    point.rainAmount = 5;
    point.width = 1200;
    point.height = experiment::DialogHeightFor(point.width);
    point.shape = kind;
    point.lean = lean;
    return point;
}
constexpr int kStepMs = 5;

class ShapeCrossings : public ::testing::TestWithParam<CrossingCase> {};

// The mean hits of crossings within 2.5 % (and three standard errors) of the continuous
// count for the shape. What the pixel step adds or loses, each under about 1.5 % here:
// the drops that fall out through the bottom in front of the feet before the step ends
// (up to half the fall, 1.5 rows, of every column the front sweeps, against a front of
// 200 rows), and the cells' shadow against the outline's (sampling at the centres moves
// the shadow's edges by under a pixel, of 50 to 120 pixels of wet width). At the dialog's
// 600 pixels and 20 ms the same shapes differ by up to 14 % (the outline's foot, 1.6
// pixels tall, takes rain only in the bottom rows that a 6-pixel fall skips), and with a
// tail wind the rain entering upwind inside the body adds 5 to 8 % to every shape, the
// rectangle's included: those are the step's, and are left out of this comparison.
TEST_P(ShapeCrossings, TakeTheContinuousCountForTheShape)
{
    const experiment::PointSettings& point = GetParam().point;
    const int crossings = kInstrumented ? 8 : 24;
    double sum = 0.0;
    double squares = 0.0;
    experiment::CrossingField field;
    for (int k = 0; k < crossings; ++k) {
        ASSERT_TRUE(field.Begin(point, experiment::CrossingSeed(7, static_cast<std::size_t>(k)), kStepMs));
        const experiment::CrossingField::Crossing crossing = field.Cross();
        ASSERT_TRUE(crossing.finished);
        sum += crossing.hits;
        squares += static_cast<double>(crossing.hits) * crossing.hits;
    }
    const double mean = sum / crossings;
    const double standardError = std::sqrt((squares - sum * mean) / (crossings - 1) / crossings);
    const experiment::Predictions predicted = experiment::Predict(point, kStepMs);
    // The whole fall keeps every row: the steady density is the nominal one.
    EXPECT_DOUBLE_EQ(predicted.steadyDensity, predicted.nominal);
    EXPECT_DOUBLE_EQ(predicted.nominal, experiment::ShapeNominalHits(point));
    EXPECT_TRUE(std::isnan(predicted.stepModel)) << "a shape has no step model";
    EXPECT_NEAR(mean, predicted.nominal, 0.025 * predicted.nominal + 3.0 * standardError)
        << "ratio " << mean / predicted.nominal;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCrossings,
    ::testing::Values(CrossingCase{{"LeaningBoxWalking"}, Shaped(BodyShapeKind::Box, 15.0, 1.5)},
                      CrossingCase{{"LeaningBoxRunning"}, Shaped(BodyShapeKind::Box, 15.0, 6.0)},
                      CrossingCase{{"LeaningBackWalking"}, Shaped(BodyShapeKind::Box, -10.0, 2.0)},
                      CrossingCase{{"EllipseWalking"}, Shaped(BodyShapeKind::Ellipse, 0.0, 1.5)},
                      CrossingCase{{"EllipseRunning"}, Shaped(BodyShapeKind::Ellipse, 0.0, 8.0)},
                      CrossingCase{{"FigureWalking"}, Shaped(BodyShapeKind::Figure, 0.0, 1.5)},
                      CrossingCase{{"FigureRunning"}, Shaped(BodyShapeKind::Figure, 0.0, 6.0)}),
    CaseName());

// The continuous count of the upright box as a shape is the box's nominal count, and
// leaning with the rain (lean = the rain's angle) leaves only the shoulders' depth.
TEST(ShapeNominalHits, IsTheBoxFormulaForTheBoxAndFollowsTheLean)
{
    experiment::PointSettings box = Shaped(BodyShapeKind::Box, 0.0, 2.5);
    box.windSpeed = -1.0;
    const double boxHits = experiment::NominalHits(box);
    EXPECT_NEAR(experiment::ShapeNominalHits(box), boxHits, 1e-9 * boxHits);
    experiment::PointSettings withTheRain = box;
    const double phi = std::atan((box.personSpeed - box.windSpeed) / box.rainSpeed);
    withTheRain.lean = phi * 180.0 / 3.14159265358979323846;
    const experiment::PersonSize person = experiment::PersonSizeFor(box.width);
    // perRow x (the width across the rain x |V|) / v, the width w alone.
    const double perRow = 0.05 * box.width;
    const double relative = std::hypot(box.personSpeed - box.windSpeed, box.rainSpeed);
    EXPECT_NEAR(experiment::ShapeNominalHits(withTheRain), perRow * person.widthPx * relative / box.personSpeed,
                1e-6 * boxHits);
}

} // namespace
