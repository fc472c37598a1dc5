#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sweep {

// Thrown when an output cannot be created or written; the message names the file.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An output that appears whole or not at all. A named file is written under a temporary
// name in the same directory (so the final rename stays on one file system and is
// atomic) and takes its name only in Commit; destroyed without Commit, it removes the
// temporary file and leaves whatever the name held before. "-" is standard output,
// written as it comes.
class OutputFile {
public:
    // Creates the temporary file at once, so that a path that cannot be written is found
    // before any work is done.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& Path() const noexcept { return m_path; }
    bool IsStandardOutput() const noexcept { return m_temporary.empty(); }

    void Write(std::string_view text);
    // Hands what was written so far to the operating system, so that a reader (or a
    // crash) sees every whole row.
    void Flush();
    void Commit();

private:
    [[noreturn]] void Fail(const char* what);

    std::string m_path;
    std::string m_temporary; // empty for standard output
    std::FILE* m_file = nullptr;
    bool m_committed = false;
};

} // namespace sweep
