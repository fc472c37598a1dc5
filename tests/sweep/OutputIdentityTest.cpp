#include "tools/sweep/OutputIdentity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class OutputIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("sweep-identity-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "sub");
        std::ofstream(m_dir / "old.csv") << "rows\n";
        std::ofstream(m_dir / "other.csv") << "rows\n";
        fs::create_hard_link(m_dir / "old.csv", m_dir / "hard.csv");
        fs::create_symlink("old.csv", m_dir / "soft.csv");
        fs::create_symlink("sub", m_dir / "alias");
        m_previous = fs::current_path();
        fs::current_path(m_dir);
    }
    void TearDown() override
    {
        fs::current_path(m_previous);
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
    fs::path m_previous;
};

TEST_F(OutputIdentityTest, NamesOfOneFileAreFoundWhetherOrNotItExists)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"new.csv", "./new.csv", true},       // not there yet: the resolved paths
        {"new.csv", "sub/../new.csv", true},
        {"sub/new.csv", "alias/new.csv", true}, // through a linked directory
        {"new.csv", "sub/new.csv", false},
        {"old.csv", "./old.csv", true},       // there: device and inode
        {"old.csv", "hard.csv", true},        // a second name of the same inode
        {"old.csv", "soft.csv", true},        // a link to it
        {"old.csv", "other.csv", false},
        {"old.csv", "new.csv", false},
        {"-", "-", true},
        {"-", "new.csv", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sweep::SameOutput(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(sweep::SameOutput(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST_F(OutputIdentityTest, TheClashNamesBothAndACharacterDeviceTakesMany)
{
    EXPECT_EQ(sweep::OutputClash({"rows.csv", "", "./rows.csv"}),
              "\"rows.csv\" and \"./rows.csv\" are one file; give each output its own");
    EXPECT_EQ(sweep::OutputClash({"rows.csv", "summary.csv", "plot.png"}), std::nullopt);
    if (mknod("null", S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    EXPECT_EQ(sweep::OutputClash({"null", "./null"}), std::nullopt);
}

} // namespace
