#include "settings/Decimal.h"
#include "settings/ValueList.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace {

using sweep::Decimal;

struct DecimalCase : NamedCase {
    double value;
    std::optional<Decimal> decimal;
    const char* text; // of the decimal
};

class DecimalOfValue : public ::testing::TestWithParam<DecimalCase> {};

// The fewest decimals that give the double back exactly, spelled without an exponent.
TEST_P(DecimalOfValue, IsTheShortestExactDecimal)
{
    const DecimalCase& c = GetParam();
    const std::optional<Decimal> decimal = sweep::DecimalOf(c.value);
    ASSERT_EQ(decimal.has_value(), c.decimal.has_value());
    if (!decimal)
        return;
    EXPECT_EQ(decimal->mantissa, c.decimal->mantissa);
    EXPECT_EQ(decimal->scale, c.decimal->scale);
    EXPECT_EQ(sweep::ToDouble(*decimal), c.value);
    EXPECT_EQ(sweep::DecimalText(*decimal), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalOfValue,
    ::testing::Values(DecimalCase{{"Half"}, 0.5, Decimal{5, 1}, "0.5"},
                      DecimalCase{{"Whole"}, 600, Decimal{600, 0}, "600"},
                      DecimalCase{{"Zero"}, 0.0, Decimal{0, 0}, "0"},
                      DecimalCase{{"NegativeZero"}, -0.0, Decimal{0, 0}, "0"},
                      DecimalCase{{"Negative"}, -2.25, Decimal{-225, 2}, "-2.25"},
                      DecimalCase{{"Tenth"}, 0.1, Decimal{1, 1}, "0.1"},
                      // Shortest text would be "1e-07", which no list reads.
                      DecimalCase{{"Tiny"}, 1e-7, Decimal{1, 7}, "0.0000001"},
                      DecimalCase{{"FifteenPlaces"}, 0.123456789012345, Decimal{123456789012345, 15},
                                  "0.123456789012345"},
                      // 0.1 + 0.2 needs 17 places to come back exactly.
                      DecimalCase{{"SumOfTenths"}, 0.1 + 0.2, std::nullopt, ""},
                      DecimalCase{{"BeyondTheMantissa"}, 1e16, std::nullopt, ""},
                      DecimalCase{{"NotANumber"}, std::numeric_limits<double>::quiet_NaN(), std::nullopt, ""},
                      DecimalCase{{"Infinite"}, -std::numeric_limits<double>::infinity(), std::nullopt, ""}),
    CaseName());

// Made from numbers, a range has the values and the count of its decimals, not of adding
// the step up in doubles.
TEST(RangeList, FormsTheDecimalRangeOfItsNumbers)
{
    const std::optional<sweep::ValueList> speeds = sweep::RangeList(0.5, 10, 0.5);
    ASSERT_TRUE(speeds);
    EXPECT_EQ(speeds->text, "0.5:10:0.5");
    ASSERT_EQ(speeds->values.size(), 20u);
    EXPECT_EQ(speeds->values.back(), 10.0);

    const std::optional<sweep::ValueList> tenths = sweep::RangeList(0.1, 0.3, 0.1);
    ASSERT_TRUE(tenths);
    EXPECT_EQ(tenths->values, (std::vector<double>{0.1, 0.2, 0.3}));

    // Ends where a whole number of steps lands at or below `to`.
    const std::optional<sweep::ValueList> uneven = sweep::RangeList(1, 2, 0.3);
    ASSERT_TRUE(uneven);
    EXPECT_EQ(uneven->values, (std::vector<double>{1, 1.3, 1.6, 1.9}));
    EXPECT_EQ(uneven->text, "1:2:0.3");

    const std::optional<sweep::ValueList> tiny = sweep::RangeList(1e-7, 3e-7, 1e-7);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->text, "0.0000001:0.0000003:0.0000001");
    EXPECT_EQ(tiny->values, (std::vector<double>{1e-7, 2e-7, 3e-7}));
}

TEST(RangeList, RefusesWhatMakesNoRange)
{
    EXPECT_FALSE(sweep::RangeList(1, 2, 0));             // no step
    EXPECT_FALSE(sweep::RangeList(1, 2, -0.5));          // backwards
    EXPECT_FALSE(sweep::RangeList(3, 2, 0.5));           // empty
    EXPECT_FALSE(sweep::RangeList(0, 10, 0.00001));      // a million values
    EXPECT_FALSE(sweep::RangeList(0.1 + 0.2, 1, 0.1));   // no exact decimal
    EXPECT_FALSE(sweep::RangeList(1e15, 2e15, 0.125));   // too many digits at one scale
    EXPECT_FALSE(sweep::RangeList(0, 10, 0.0001));       // 100,001 values, one beyond the most
    const std::optional<sweep::ValueList> most = sweep::RangeList(0, 9.9999, 0.0001);
    ASSERT_TRUE(most);
    EXPECT_EQ(most->values.size(), sweep::kMaxListValues);
}

TEST(OneValue, IsTheValueSpelledInDecimals)
{
    const std::optional<sweep::ValueList> wind = sweep::OneValue(-3.5);
    ASSERT_TRUE(wind);
    EXPECT_EQ(wind->text, "-3.5");
    EXPECT_EQ(wind->values, std::vector<double>{-3.5});
    EXPECT_FALSE(sweep::OneValue(std::numeric_limits<double>::quiet_NaN()));
}

} // namespace
