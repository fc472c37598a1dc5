#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace sweep {

// Thrown when an output cannot be created or written; the message names the file.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An output that never replaces anything but a regular file.
//
// A regular file (or a name that holds nothing yet) appears whole or not at all: it is
// written under a temporary name in the same directory (so that the final rename stays on
// one file system and is atomic) and takes its name only in Commit, with the mode of the
// file it replaces; destroyed without Commit, it removes the temporary file and leaves
// whatever the name held before (a run killed outright leaves it, named as TemporaryName
// says, for the next run to find). A write-protected file is refused, as `>` refuses it.
// A symbolic link is followed, and what it points at is
// written as above; a link that points nowhere is refused. A device, a named pipe and "-"
// (standard output) are written through as the rows come: they cannot be swapped for
// something else, and a reader of a pipe wants the rows at once. Sockets and directories
// are refused.
class OutputFile {
public:
    // Opens the output at once, so that a path that cannot be written is found before any
    // work is done. Opening a named pipe waits for its reader, as a shell's redirection does.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& Path() const noexcept { return m_path; }
    bool IsStandardOutput() const noexcept { return m_path == "-"; }
    // Written as it comes (standard output, a device, a pipe) rather than swapped in whole.
    bool IsWrittenThrough() const noexcept { return m_temporary.empty(); }
    // The descriptor written to, for a watch on its reader.
    int Descriptor() const noexcept;

    void Write(std::string_view text);
    // Hands what was written so far to the operating system, so that a reader (or a
    // crash) sees every whole row.
    void Flush();
    void Commit();

private:
    [[noreturn]] void Fail(const char* what);
    // What each system does its own way (OutputFile.cpp, windows/OutputFile.cpp): hand a
    // closed-to-be file's bytes to the disk (false, errno set where the system sets it,
    // when it cannot), remove the temporary file, and swap the written file in for the
    // target (throws OutputError when it cannot).
    static bool SyncToDisk(std::FILE* file);
    void RemoveTemporary() noexcept;
    void SwapIn();
    void OpenThrough(const std::string& target);
    void OpenReplacing(const std::string& target, const struct stat* existing);

    std::string m_path;      // as given
    std::string m_target;    // what is written: the path, or where its link leads
    std::string m_temporary; // empty when written through
    std::FILE* m_file = nullptr;
    bool m_committed = false;
};

} // namespace sweep
