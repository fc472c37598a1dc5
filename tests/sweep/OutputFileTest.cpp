#include "tools/sweep/OutputFile.h"
#include "tools/sweep/TemporaryName.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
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

// A file's type and permissions, not following a link.
mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// Character devices made in the scratch directory with the numbers of the kernel's null
// and full devices, so that no entry of the machine's own /dev is ever written to. Only
// root may make them; elsewhere the test says so and skips.
TEST_F(OutputFileTest, ADeviceIsWrittenThroughAndStaysADevice)
{
    const std::string null = PathOf("null");
    const std::string full = PathOf("full");
    if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
    {
        sweep::OutputFile file(null);
        EXPECT_TRUE(file.IsWrittenThrough());
        file.Write("rows\n");
        file.Commit();
    }
    EXPECT_TRUE(S_ISCHR(ModeOf(null)));
    {
        sweep::OutputFile file(full);
        file.Write("rows\n");
        EXPECT_THROW(file.Commit(), sweep::OutputError); // no space on the full device
    }
    EXPECT_TRUE(S_ISCHR(ModeOf(full)));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"full", "null"}));
}

TEST_F(OutputFileTest, ANamedPipeGetsTheRowsAsTheyComeAndStaysAPipe)
{
    const std::string fifo = PathOf("rows.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream stream(fifo);
        std::ostringstream text;
        text << stream.rdbuf();
        received = text.str();
    });
    {
        sweep::OutputFile file(fifo);
        EXPECT_TRUE(file.IsWrittenThrough());
        file.Write("a,b\n");
        file.Flush();
        file.Write("1,2\n");
        file.Commit();
    }
    reader.join();
    EXPECT_EQ(received, "a,b\n1,2\n");
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(Entries(), std::vector<std::string>{"rows.fifo"});
}

TEST_F(OutputFileTest, ALinkIsFollowedAndItsTargetKeepsItsMode)
{
    fs::create_directories(m_dir / "elsewhere");
    const std::string target = PathOf("elsewhere/rows.csv");
    {
        std::ofstream before(target);
        before << "earlier run\n";
    }
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const std::string link = PathOf("rows.csv");
    fs::create_symlink("elsewhere/rows.csv", link);
    {
        sweep::OutputFile file(link);
        file.Write("new rows\n");
        file.Commit();
    }
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_EQ(fs::read_symlink(link), "elsewhere/rows.csv");
    EXPECT_EQ(Contents(target), "new rows\n");
    EXPECT_EQ(ModeOf(target) & 07777, 0640u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"elsewhere", "rows.csv"}));
    EXPECT_EQ(fs::directory_iterator(m_dir / "elsewhere")->path().filename(), "rows.csv");
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndALinkToNothingIsRefused)
{
    const std::string path = PathOf("rows.csv");
    {
        std::ofstream before(path);
        before << "earlier run\n";
    }
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    {
        sweep::OutputFile file(path);
        file.Commit();
    }
    EXPECT_EQ(ModeOf(path) & 07777, 0604u);

    const std::string dangling = PathOf("dangling.csv");
    fs::create_symlink("nowhere.csv", dangling);
    EXPECT_THROW(sweep::OutputFile{dangling}, sweep::OutputError);
    EXPECT_TRUE(S_ISLNK(ModeOf(dangling)));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"dangling.csv", "rows.csv"}));
}

// The message an output's refusal gives, or empty when it opens.
std::string RefusalOf(const std::string& path)
{
    try {
        sweep::OutputFile file(path);
    } catch (const sweep::OutputError& error) {
        return error.what();
    }
    return {};
}

TEST_F(OutputFileTest, ALoopOfLinksIsCalledOne)
{
    fs::create_symlink("b.csv", m_dir / "a.csv");
    fs::create_symlink("a.csv", m_dir / "b.csv");
    EXPECT_NE(RefusalOf(PathOf("a.csv")).find("a loop of symbolic links"), std::string::npos) << RefusalOf(PathOf("a.csv"));
    fs::create_symlink("nowhere.csv", m_dir / "dangling.csv");
    EXPECT_NE(RefusalOf(PathOf("dangling.csv")).find("a symbolic link to nothing that exists"), std::string::npos);
}

// What `>` refuses is refused: a file its user may not write, though the directory would
// let a rename replace it. Root may write anything, so the check runs as nobody there, in
// a directory anyone may write to.
TEST_F(OutputFileTest, AWriteProtectedFileIsRefusedAndKept)
{
    const std::string path = PathOf("kept.csv");
    std::ofstream(path) << "earlier run\n";
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(m_dir.c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                               setresuid(65534, 65534, 65534) != 0))
            _exit(3);
        _exit(RefusalOf(path).find("it is write-protected") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "cannot become an unprivileged user here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Contents(path), "earlier run\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept.csv"}));
}

// A run killed outright leaves its rows under a name the next run finds; one still
// running is not taken for it.
TEST_F(OutputFileTest, AKilledRunsRowsAreFoundBesideItsOutput)
{
    const std::string path = PathOf("rows.csv");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* file = new sweep::OutputFile(path); // never destroyed: the process dies as if killed
        file->Write("row 1\n");
        file->Flush();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const sweep::OutputFile running(path);
    const std::vector<std::string> killed = sweep::KilledRunFiles(path);
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(Contents(killed.front()), "row 1\n");
    EXPECT_EQ(Entries().size(), 2u); // the killed run's file and the running one's
    const std::string note = sweep::KilledRunNote(path, true);
    EXPECT_NE(note.find("--resume " + killed.front() + " --csv " + path), std::string::npos) << note;
}

} // namespace
