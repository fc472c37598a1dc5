#include "support/CaseName.h"
#include "settings/FormatNumber.h"
#include "settings/ValueList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using sweep::ParseIntegerList;
using sweep::ParseValueList;
using sweep::ValueListError;

// What reading each decimal text would give: the values a list must hold exactly.
std::vector<double> Read(std::initializer_list<const char*> texts)
{
    std::vector<double> values;
    for (const char* text : texts)
        values.push_back(std::strtod(text, nullptr));
    return values;
}

struct ListCase {
    std::string name;
    const char* text;
    std::vector<double> values;

    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class GoodList : public ::testing::TestWithParam<ListCase> {};

// Exact equality on purpose: a range is counted and formed in decimals, so each value is
// the double its decimal text reads as, with no sum of steps drifting away from it.
TEST_P(GoodList, HoldsExactlyTheDecimalValues)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(ParseValueList(c.text).values, c.values);
}

INSTANTIATE_TEST_SUITE_P(
    ValueList, GoodList,
    ::testing::Values(
        ListCase{"OneValue", "4.5", Read({"4.5"})},
        ListCase{"CommaList", "1,2.5,-3", Read({"1", "2.5", "-3"})},
        ListCase{"BlanksAroundItems", " 1 , 2 ", Read({"1", "2"})},
        // Summing 0.1 three times gives 0.30000000000000004, and a count from
        // (0.3 - 0.1) / 0.1 in doubles gives 1.9999999999999998: two values, not three.
        ListCase{"TenthsLandOnTheirDecimals", "0.1:0.3:0.1", Read({"0.1", "0.2", "0.3"})},
        ListCase{"EndNotOnAStep", "1:2:0.3", Read({"1", "1.3", "1.6", "1.9"})},
        ListCase{"SingleValueRange", "2:2:1", Read({"2"})},
        ListCase{"NegativeToPositive", "-2:2:2", Read({"-2", "0", "2"})},
        ListCase{"RangesAndValuesMixed", "1,3:5:1,0.25", Read({"1", "3", "4", "5", "0.25"})},
        ListCase{"PointWithoutDigitsAfter", "3.", Read({"3"})},
        ListCase{"PointWithoutDigitsBefore", ".5", Read({"0.5"})},
        // The exponents the C library reads, exact like any other decimal.
        ListCase{"Exponent", "1e3,2.5E-1,3e+0,-4.5e1", Read({"1000", "0.25", "3", "-45"})},
        ListCase{"RangeOfExponents", "1e-1:3e-1:1E-1", Read({"0.1", "0.2", "0.3"})}),
    CaseName());

TEST(ValueList, TheDefaultSpeedRangeHasTwentyValuesEndingAtTen)
{
    const sweep::ValueList list = ParseValueList("0.5:10:0.5");
    ASSERT_EQ(list.values.size(), 20u);
    for (std::size_t i = 0; i < list.values.size(); ++i)
        EXPECT_EQ(list.values[i], 0.5 * static_cast<double>(i + 1));
    EXPECT_EQ(list.text, "0.5:10:0.5");
}

TEST(ValueList, ManySmallStepsStillEndOnTheirDecimal)
{
    const sweep::ValueList list = ParseValueList("0:10:0.01");
    ASSERT_EQ(list.values.size(), 1001u);
    EXPECT_EQ(list.values[737], std::strtod("7.37", nullptr));
    EXPECT_EQ(list.values.back(), 10.0);
}

struct BadCase {
    std::string name;
    const char* text;
    const char* message; // a part of what the user is told

    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadList : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadList, IsRefusedWithAMessageThatNamesTheFault)
{
    const BadCase& c = GetParam();
    try {
        ParseValueList(c.text);
        FAIL() << "accepted " << c.text;
    } catch (const ValueListError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ValueList, BadList,
    ::testing::Values(BadCase{"Empty", "", "empty list"},
                      BadCase{"EmptyItem", "1,,2", "empty item"},
                      BadCase{"TrailingComma", "1,", "empty item"},
                      BadCase{"NotANumber", "nan", "not a finite number"},
                      BadCase{"Infinite", "-inf", "not a finite number"},
                      BadCase{"Infinity", "Infinity", "not a finite number"},
                      BadCase{"Letters", "fast", "not a decimal number"},
                      BadCase{"ExponentWithoutDigits", "1e", "not a decimal number"},
                      BadCase{"ExponentOfLetters", "1ex", "not a decimal number"},
                      BadCase{"ExponentTooSmall", "1e-20", "more than 15 decimals"},
                      BadCase{"SignOnly", "-", "not a decimal number"},
                      BadCase{"TwoPoints", "1.2.3", "not a decimal number"},
                      BadCase{"StepOfZero", "1:5:0", "step of 0"},
                      BadCase{"NegativeStep", "5:1:-1", "negative step"},
                      BadCase{"EmptyRange", "5:1:1", "is empty"},
                      BadCase{"TwoColons", "1:5", "not a range"},
                      BadCase{"FourColons", "1:5:1:1", "not a range"},
                      BadCase{"RangeWithBadEnd", "1:x:1", "not a decimal number"},
                      BadCase{"TooManyValues", "0:1:0.000001", "more than"},
                      BadCase{"TooManyValuesInAll", "0:6:0.0001,6:12:0.0001",
                              "more than 100000 values in all (60001 before the range \"6:12:0.0001\")"},
                      BadCase{"TooManyDigits", "1.0000000000000001", "too many digits"}),
    CaseName());

TEST(ValueList, IntegerListsRefuseFractions)
{
    EXPECT_EQ(ParseIntegerList("120:600:240").values, (std::vector<double>{120, 360, 600}));
    EXPECT_THROW(ParseIntegerList("2.5"), ValueListError);
    EXPECT_THROW(ParseIntegerList("1:2:0.5"), ValueListError);
}

TEST(ValueList, NumbersAreWrittenShortestAndReadBackExactly)
{
    EXPECT_EQ(sweep::FormatNumber(0.5), "0.5");
    EXPECT_EQ(sweep::FormatNumber(10.0), "10");
    EXPECT_EQ(sweep::FormatNumber(-0.0), "0");
    // 0/0 gives a NaN with its sign bit set, which to_chars spells "-nan".
    EXPECT_EQ(sweep::FormatNumber(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(sweep::FormatNumber(-std::numeric_limits<double>::quiet_NaN()), "nan");
    for (const double value : {0.1 + 0.2, 1.0 / 3.0, 36833.33333333333, 1e-7, 123456789.125}) {
        const std::string text = sweep::FormatNumber(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

} // namespace

namespace {

// A range the sweep window makes from its boxes' numbers and the same range the tool
// reads from the header's command line are one list: the command line reruns the
// window's very crossings.
TEST(ValueList, TheWindowsRangeReadsBackAsTheToolsOwn)
{
    const double ranges[][3] = {{0.5, 10, 0.5}, {0.1, 0.7, 0.3}, {0.2, 1, 0.2}, {1, 2, 0.3},
                                {0.00001, 10, 0.5}, {0.001, 0.01, 0.0001}, {3, 3, 1}, {1.25, 99.75, 0.05}};
    for (const auto& range : ranges) {
        const std::optional<sweep::ValueList> made = sweep::RangeList(range[0], range[1], range[2]);
        ASSERT_TRUE(made) << range[0] << ":" << range[1] << ":" << range[2];
        const sweep::ValueList read = ParseValueList(made->text);
        EXPECT_EQ(read.values, made->values) << made->text;
        EXPECT_EQ(read.text, made->text);
    }
    for (const double value : {4.5, -2.0, 0.0, 1e-7, 99.99, 0.3}) {
        const std::optional<sweep::ValueList> made = sweep::OneValue(value);
        ASSERT_TRUE(made) << value;
        EXPECT_EQ(ParseValueList(made->text).values, std::vector<double>{value}) << made->text;
    }
}

} // namespace
