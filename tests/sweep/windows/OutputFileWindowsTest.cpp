#include "tools/sweep/OutputFile.h"
#include "tools/sweep/windows/WindowsText.h"

#include "ScratchDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using sweep::OutputError;
using sweep::OutputFile;
using sweep_test::HeldOpen;
using sweep_test::ScratchDirectory;

// However the name is spelt (backslashes, slashes, a lower-case drive, a relative name),
// the file appears only on commit, holds exactly the bytes written ("\n" stays "\n", as
// the Linux build writes it) and nothing else is left beside it.
TEST(OutputFileWindows, AppearsWholeOnCommitWithTheBytesWrittenHoweverItIsSpelt)
{
    const ScratchDirectory scratch;
    const std::string full = scratch.PathOf("rows.csv");
    std::string slashes = full;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    std::string lowerDrive = full;
    lowerDrive[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowerDrive[0])));
    for (const std::string& spelling : {full, slashes, lowerDrive}) {
        SCOPED_TRACE(spelling);
        {
            OutputFile file(spelling);
            file.Write("a,b\n");
            file.Flush();
            EXPECT_EQ(GetFileAttributesA(full.c_str()), INVALID_FILE_ATTRIBUTES) << "visible before the commit";
            file.Write("1,2\n");
            file.Commit();
        }
        EXPECT_EQ(ScratchDirectory::Contents(full), "a,b\n1,2\n");
        EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"rows.csv"});
        DeleteFileA(full.c_str());
    }
}

TEST(OutputFileWindows, AnUncommittedFileLeavesNothingAndKeepsWhatWasThere)
{
    const ScratchDirectory scratch;
    const std::string path = scratch.PathOf("rows.csv");
    ScratchDirectory::Write(path, "earlier run\n");
    {
        OutputFile file(path);
        file.Write("half a row");
        file.Flush();
        EXPECT_EQ(scratch.Entries().size(), 2u); // the old file and the new one beside it
    }
    EXPECT_EQ(ScratchDirectory::Contents(path), "earlier run\n");
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"rows.csv"});
}

// Replacing keeps what the file was (ReplaceFileW), as the Linux build keeps its mode:
// here the hidden attribute a user gave it.
TEST(OutputFileWindows, AReplacedFileKeepsItsAttributes)
{
    const ScratchDirectory scratch;
    const std::string path = scratch.PathOf("rows.csv");
    ScratchDirectory::Write(path, "old\n");
    ASSERT_NE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN), 0);
    {
        OutputFile file(path);
        file.Write("new\n");
        file.Commit();
    }
    EXPECT_EQ(ScratchDirectory::Contents(path), "new\n");
    EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// A file another program holds open (sharing reading only) cannot be replaced on
// Windows: that is said before any work, and the file is left as it was.
TEST(OutputFileWindows, AFileHeldOpenElsewhereIsRefusedAtOnceAndLeftAlone)
{
    const ScratchDirectory scratch;
    const std::string path = scratch.PathOf("rows.csv");
    ScratchDirectory::Write(path, "shown in a spreadsheet\n");
    const HeldOpen spreadsheet(path);
    ASSERT_TRUE(spreadsheet.IsOpen());
    try {
        OutputFile file(path);
        FAIL() << "opened a file held open elsewhere";
    } catch (const OutputError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("another program has it open"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(path));
    }
    EXPECT_EQ(ScratchDirectory::Contents(path), "shown in a spreadsheet\n");
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"rows.csv"});
}

// Opened in another program while the run went on: the commit fails, naming why; the
// file is left as it was, and the run's whole output is kept beside it under the name
// the message gives, not thrown away.
TEST(OutputFileWindows, AFileOpenedElsewhereDuringTheRunIsLeftAloneAndTheNewOneKeptBesideIt)
{
    const ScratchDirectory scratch;
    const std::string path = scratch.PathOf("rows.csv");
    ScratchDirectory::Write(path, "before\n");
    std::string message;
    {
        OutputFile file(path);
        file.Write("after\n");
        const HeldOpen spreadsheet(path);
        ASSERT_TRUE(spreadsheet.IsOpen());
        try {
            file.Commit();
            ADD_FAILURE() << "replaced a file held open elsewhere";
        } catch (const OutputError& error) {
            message = error.what();
        }
    }
    EXPECT_THAT(message, ::testing::HasSubstr("another program has it open"));
    EXPECT_EQ(ScratchDirectory::Contents(path), "before\n");
    const std::vector<std::string> entries = scratch.Entries();
    ASSERT_EQ(entries.size(), 2u);
    const std::string kept = entries[0] == "rows.csv" ? entries[1] : entries[0];
    EXPECT_THAT(message, ::testing::HasSubstr(scratch.PathOf(kept)));
    EXPECT_EQ(ScratchDirectory::Contents(scratch.PathOf(kept)), "after\n");
}

TEST(OutputFileWindows, WhatCannotBeReplacedIsRefusedNamingWhy)
{
    const ScratchDirectory scratch;
    const std::string readOnly = scratch.PathOf("kept.csv");
    ScratchDirectory::Write(readOnly, "kept\n");
    ASSERT_NE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY), 0);
    CreateDirectoryA(scratch.PathOf("folder").c_str(), nullptr);
    struct Case {
        std::string path;
        std::string why;
    };
    const std::vector<Case> cases = {
        {readOnly, "read-only"},
        {scratch.PathOf("folder"), "it is a directory"},
        {scratch.PathOf("folder") + "\\", "not a file name"},
        {scratch.PathOf("missing\\rows.csv"), "no such directory"},
        {"C:", "not a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            OutputFile file(c.path);
            ADD_FAILURE() << "opened";
        } catch (const OutputError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.why));
        }
    }
    EXPECT_EQ(ScratchDirectory::Contents(readOnly), "kept\n");
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"folder", "kept.csv"}));
}

// Device names are reserved in every directory and with any extension: such an output
// is written through, never replaced (which would fail, or worse).
TEST(OutputFileWindows, DeviceNamesAreKnownInEveryDirectoryAndWithAnyExtension)
{
    struct Case {
        const char* path;
        bool device;
    };
    const std::vector<Case> cases = {
        {"NUL", true},           {"nul.csv", true},       {"C:\\runs\\con", true},  {"out/Aux.txt", true},
        {"COM1", true},          {"lpt9.csv", true},      {"\\\\.\\pipe\\rows", true}, {"COM0", false},
        {"console.csv", false},  {"C:\\nul\\rows.csv", false}, {"nullable.csv", false}, {"LPT10", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sweep::windows::IsDeviceName(c.path), c.device) << c.path;
}

TEST(OutputFileWindows, TheLastNameStartsAfterTheLastSeparatorOrTheDrive)
{
    struct Case {
        const char* path;
        std::size_t start;
    };
    const std::vector<Case> cases = {
        {"rows.csv", 0}, {"C:rows.csv", 2}, {"C:\\rows.csv", 3}, {"d:/runs/rows.csv", 8}, {"runs\\a/b.csv", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sweep::windows::NameStart(c.path), c.start) << c.path;
}

} // namespace
