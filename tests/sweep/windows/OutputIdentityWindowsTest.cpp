#include "tools/sweep/OutputIdentity.h"

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using sweep_test::ScratchDirectory;

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Slashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// Windows names ignore case and take either separator: two spellings of one file, or of
// one name not yet made, would leave only the output written last.
TEST(OutputIdentityWindows, SpellingsOfOneFileAreOneOutput)
{
    const ScratchDirectory scratch;
    const std::string rows = scratch.PathOf("rows.csv");
    ScratchDirectory::Write(rows, "x\n");
    const std::string link = scratch.PathOf("link.csv");
    ASSERT_NE(CreateHardLinkA(link.c_str(), rows.c_str(), nullptr), 0);
    const std::string other = scratch.PathOf("other.csv");
    ScratchDirectory::Write(other, "y\n");
    const std::string fresh = scratch.PathOf("new.csv");
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const std::vector<Case> cases = {
        {rows, Upper(rows), true},
        {rows, Slashes(rows), true},
        {rows, link, true},
        {fresh, Upper(Slashes(fresh)), true},
        {rows, other, false},
        {fresh, rows, false},
        {"NUL", "nul", false}, // a device takes any number of outputs
        {"-", rows, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sweep::SameOutput(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(OutputIdentityWindows, TheClashIsNamedWithBothSpellings)
{
    const ScratchDirectory scratch;
    const std::string rows = scratch.PathOf("rows.csv");
    const std::optional<std::string> clash = sweep::OutputClash({rows, "", Upper(rows)});
    ASSERT_TRUE(clash.has_value());
    EXPECT_EQ(*clash, "\"" + rows + "\" and \"" + Upper(rows) + "\" are one file; give each output its own");
}

} // namespace
