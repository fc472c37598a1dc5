#include "tools/sweep/InputClash.h"
#include "tools/sweep/OutputIdentity.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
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

// A directory bind-mounted under a second name: one new file through either name is one
// output, which its resolved paths (two different strings) cannot show.
TEST_F(OutputIdentityTest, ANewNameThroughABindMountIsTheSameOutput)
{
    fs::create_directories(m_dir / "bound");
    if (mount((m_dir / "sub").c_str(), (m_dir / "bound").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    const bool same = sweep::SameOutput("sub/new.csv", "bound/new.csv");
    const bool other = sweep::SameOutput("sub/new.csv", "bound/else.csv");
    umount((m_dir / "bound").c_str());
    EXPECT_TRUE(same);
    EXPECT_FALSE(other);
}

// "-" is what standard output is: the file a shell redirected it to, under any name.
TEST_F(OutputIdentityTest, StandardOutputIsTheFileItWasRedirectedTo)
{
    const int saved = dup(STDOUT_FILENO);
    const int file = open("old.csv", O_WRONLY);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    close(file);
    const bool same = sweep::SameOutput("-", "hard.csv");
    const bool other = sweep::SameOutput("-", "other.csv");
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_TRUE(same);
    EXPECT_FALSE(other);
}

TEST_F(OutputIdentityTest, AnOutputThatIsAnInputIsNamed)
{
    struct Case {
        std::vector<std::string> outputs;
        std::optional<std::string> clash;
    };
    const Case cases[] = {
        {{"", "old.csv"}, "\"old.csv\" is an input of this run; writing it would destroy what the run reads: name "
                          "another file"},
        {{"soft.csv"}, "\"soft.csv\" is an input of this run (as \"old.csv\"); writing it would destroy what the run "
                       "reads: name another file"},
        {{"other.csv", "new.csv"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sweep::InputClash(c.outputs, {"old.csv"}), c.clash);
}

} // namespace
