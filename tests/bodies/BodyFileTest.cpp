#include "bodies/BodyFile.h"

#include <gtest/gtest.h>

#include <string>

namespace bodies {
namespace {

// A small body in the file's form: a torso, a neck on it, a head on the neck, and a
// thigh swinging about the hip. Parts are given children first, to show that order does
// not matter.
const char* const kGood = R"({ "stride_m": 1.4,
  "parts": [
    { "name": "head", "parent": "neck", "sphere": { "centre": [0, 0, 1.6], "radius": 0.1 } },
    { "name": "neck", "parent": "torso", "capsule": { "ends": [[0, 0, 1.4], [0, 0, 1.5]], "radius": 0.05 } },
    { "name": "torso", "box": { "centre": [0, 0, 1.1], "edges": [[0.2, 0, 0], [0, 0.4, 0], [0, 0, 0.6]] } },
    { "name": "thigh_r", "parent": "torso", "capsule": { "ends": [[0, -0.1, 0.8], [0, -0.1, 0.4]], "radius": 0.07 },
      "joint": { "point": [0, -0.1, 0.8], "axis": [0, 2, 0], "angle_deg": 0, "swing_deg": [20, 3], "phase_deg": [0, 45] } }
  ] })";

TEST(BodyFile, ReadsAGoodFileParentsFirst)
{
    const BodyFileResult result = ParseBodyFile(kGood);
    ASSERT_TRUE(result.body) << result.error;
    const Body3D& body = *result.body;
    EXPECT_DOUBLE_EQ(body.strideM, 1.4);
    ASSERT_EQ(body.parts.size(), 4u);
    for (std::size_t i = 0; i < body.parts.size(); ++i)
        EXPECT_LT(body.parts[i].parent, static_cast<int>(i)) << body.parts[i].name;
    const auto named = [&body](const std::string& name) {
        for (const BodyPart& part : body.parts)
            if (part.name == name)
                return part;
        ADD_FAILURE() << name;
        return BodyPart{};
    };
    const BodyPart thigh = named("thigh_r");
    ASSERT_TRUE(thigh.joint);
    EXPECT_DOUBLE_EQ(thigh.joint->axis.y, 1.0); // made a unit vector
    EXPECT_EQ(thigh.joint->swingDeg, (std::vector<double>{20.0, 3.0}));
    EXPECT_EQ(thigh.group, PartGroup::Legs);
    EXPECT_EQ(named("neck").group, PartGroup::Head);
    EXPECT_EQ(body.parts[static_cast<std::size_t>(named("head").parent)].name, "neck");
    EXPECT_DOUBLE_EQ(std::get<SpherePart>(named("head").shape).radius, 0.1);
}

struct BadCase {
    const char* name;
    const char* from; // replaced once in the good file
    const char* to;
    const char* expected; // the one line, in full
};

void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadBodyFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBodyFile, IsRefusedWithOneLineNamingThePartAndTheKey)
{
    const BadCase& c = GetParam();
    std::string text = kGood;
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    const BodyFileResult result = ParseBodyFile(text);
    EXPECT_FALSE(result.body);
    EXPECT_EQ(result.error, c.expected);
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBodyFile,
    ::testing::Values(
        BadCase{"unknown_key", "\"radius\": 0.1", "\"radius\": 0.1, \"colour\": 3",
                "part \"head\", key \"colour\": unknown key"},
        BadCase{"key_with_a_line_break", "\"radius\": 0.1", "\"radius\": 0.1, \"col\\nour\": 3",
                "part \"head\", key \"col?our\": unknown key"},
        BadCase{"unknown_top_key", "\"stride_m\"", "\"strides\": 2, \"stride_m\"", "key \"strides\": unknown key"},
        BadCase{"cycle_of_parents", "\"name\": \"torso\",", "\"name\": \"torso\", \"parent\": \"head\",",
                "part \"head\", key \"parent\": a cycle of parents"},
        BadCase{"own_parent", "\"name\": \"torso\",", "\"name\": \"torso\", \"parent\": \"torso\",",
                "part \"torso\", key \"parent\": a cycle of parents"},
        BadCase{"missing_parent", "\"parent\": \"neck\"", "\"parent\": \"nek\"",
                "part \"head\", key \"parent\": no part called \"nek\""},
        BadCase{"zero_axis", "\"axis\": [0, 2, 0]", "\"axis\": [0, 0, 0]", "part \"thigh_r\", key \"axis\": a zero axis"},
        BadCase{"negative_radius", "\"radius\": 0.07", "\"radius\": -0.07",
                "part \"thigh_r\", key \"radius\": a negative radius"},
        BadCase{"edge_beyond_3_m", "[0, 0, 0.6]", "[0, 0, 3.2]",
                "part \"torso\", key \"edges\": an edge longer than 3 m"},
        BadCase{"radius_beyond_3_m", "\"radius\": 0.1", "\"radius\": 100",
                "part \"head\", key \"radius\": beyond 3 m"},
        BadCase{"flat_box", "[0, 0.4, 0]", "[0.4, 0, 0]", "part \"torso\", key \"edges\": the edges span no volume"},
        BadCase{"phases_short", "\"phase_deg\": [0, 45]", "\"phase_deg\": [0]",
                "part \"thigh_r\", key \"phase_deg\": not as long as swing_deg"},
        BadCase{"two_shapes", "\"sphere\":", "\"box\": {}, \"sphere\":",
                "part \"head\", key \"box\": more than one of box, capsule, sphere"},
        BadCase{"point_not_three", "\"point\": [0, -0.1, 0.8]", "\"point\": [0, -0.1]",
                "part \"thigh_r\", key \"point\": not three numbers [x, y, z]"},
        BadCase{"same_name_twice", "\"name\": \"neck\"", "\"name\": \"head\"",
                "part \"head\", key \"name\": a second part of this name"},
        BadCase{"bad_group", "\"name\": \"torso\",", "\"name\": \"torso\", \"group\": \"tail\",",
                "part \"torso\", key \"group\": not one of head, torso, arms, legs"},
        BadCase{"stride_zero", "\"stride_m\": 1.4", "\"stride_m\": 0",
                "key \"stride_m\": not a length above 0 and at most 10 m"},
        BadCase{"not_json", "\"parts\": [", "\"parts\" [", "line 2: a key without a colon"},
        BadCase{"key_twice", "\"radius\": 0.1", "\"radius\": 0.1, \"radius\": 0.2",
                "line 3: a key given twice in one object"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(BodyFile, AMissingFileIsRefused)
{
    const BodyFileResult result = ReadBodyFile("/nonexistent/body.json");
    EXPECT_FALSE(result.body);
    EXPECT_EQ(result.error, "cannot be read");
}

} // namespace
} // namespace bodies
