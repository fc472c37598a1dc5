// The one list of side-view shapes that the tool's --body-shape, the CSV's body_shape
// column, the kept sweeps' files and the window's choice all go by: each name reads back
// as its kind, each kind's number as its kind, and nothing else reads as a shape.
#include "bodies/BodyOutline.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

using experiment::BodyShapeKind;

TEST(BodyShapeList, EveryNameAndNumberReadsBackAsItsShape)
{
    std::set<std::string_view> names;
    for (const experiment::BodyShapeEntry& shape : experiment::kBodyShapes) {
        SCOPED_TRACE(std::string(shape.name));
        EXPECT_TRUE(names.insert(shape.name).second) << "two shapes of one name";
        EXPECT_EQ(experiment::ShapeName(shape.kind), shape.name);
        EXPECT_EQ(experiment::ShapeNamed(shape.name), shape.kind);
        EXPECT_EQ(experiment::ShapeNumbered(static_cast<int>(shape.kind)), shape.kind);
        // Its outline stands on the ground, its back at x = 0, as tall and as deep as asked.
        const experiment::Extent bounds = experiment::OutlineOf(shape.kind, 1.7, 0.25).Bounds();
        EXPECT_DOUBLE_EQ(bounds.left, 0.0);
        EXPECT_DOUBLE_EQ(bounds.bottom, 0.0);
        EXPECT_NEAR(bounds.top, 1.7, 1e-12);
        EXPECT_NEAR(bounds.right, 0.25, 1e-12);
    }
}

TEST(BodyShapeList, WhatNamesNoShapeIsNone)
{
    for (const std::string_view word : {"", "Box", "walker", "runner", "box ", "cylinder"})
        EXPECT_FALSE(experiment::ShapeNamed(word)) << word;
    EXPECT_FALSE(experiment::ShapeNumbered(-1));
    EXPECT_FALSE(experiment::ShapeNumbered(static_cast<int>(experiment::kBodyShapes.size())));
}

TEST(BodyShapeList, TheNamesAsASentenceListsThem)
{
    // The words of the tool's refusal of an unknown --body-shape, and of the CSV reader's.
    EXPECT_EQ(experiment::ShapeNameList(), "box, ellipse or figure");
}

TEST(BodyShapeList, OnlyTheBoxLeans)
{
    const experiment::BodyOutline upright = experiment::OutlineOf(BodyShapeKind::Box, 1.7, 0.25);
    const experiment::BodyOutline leaning = experiment::OutlineOf(BodyShapeKind::Box, 1.7, 0.25, 0.3);
    EXPECT_GT(leaning.Bounds().right, upright.Bounds().right);
    for (const BodyShapeKind kind : {BodyShapeKind::Ellipse, BodyShapeKind::Figure}) {
        const experiment::BodyOutline bare = experiment::OutlineOf(kind, 1.7, 0.25);
        const experiment::BodyOutline leaned = experiment::OutlineOf(kind, 1.7, 0.25, 0.3);
        EXPECT_EQ(leaned.Bounds().right, bare.Bounds().right);
    }
}

} // namespace
