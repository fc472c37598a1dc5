#include "tools/sweep/OutputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch directory of its own per test, so that "nothing else is there" can be checked.
class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("sweep-output-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string PathOf(const char* name) const { return (m_dir / name).string(); }

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string Contents(const std::string& path)
    {
        std::ifstream stream(path);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    fs::path m_dir;
};

TEST_F(OutputFileTest, TheNameAppearsOnlyOnCommitWithEverythingWritten)
{
    const std::string path = PathOf("rows.csv");
    sweep::OutputFile file(path);
    file.Write("a,b\n");
    file.Flush();
    EXPECT_FALSE(fs::exists(path)); // still under its temporary name
    ASSERT_EQ(Entries().size(), 1u);
    file.Write("1,2\n");
    file.Commit();
    EXPECT_EQ(Contents(path), "a,b\n1,2\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"rows.csv"});
}

TEST_F(OutputFileTest, AnUncommittedFileLeavesNothingAndKeepsWhatWasThere)
{
    const std::string path = PathOf("rows.csv");
    {
        std::ofstream before(path);
        before << "earlier run\n";
    }
    {
        sweep::OutputFile file(path);
        file.Write("half a row");
    }
    EXPECT_EQ(Contents(path), "earlier run\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"rows.csv"});
}

TEST_F(OutputFileTest, ACommittedFileHasTheUsualPermissions)
{
    const mode_t mask = umask(022);
    const std::string path = PathOf("rows.csv");
    {
        sweep::OutputFile file(path);
        file.Commit();
    }
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(OutputFileTest, APathThatCannotBeWrittenIsRefusedAtOnce)
{
    for (const std::string& path : {PathOf("missing/rows.csv"), m_dir.string(), PathOf("dir/")}) {
        EXPECT_THROW(sweep::OutputFile{path}, sweep::OutputError) << path;
    }
    EXPECT_TRUE(Entries().empty());
}

} // namespace
