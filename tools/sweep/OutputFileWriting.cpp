// What OutputFile does the same on every system: writing through its C stream, the
// messages it fails with, the order of a commit and what is left when none came. Opening,
// and the steps of a commit that ask the system (SyncToDisk, SwapIn, RemoveTemporary),
// live beside it.
#include "tools/sweep/OutputFile.h"

#include "tools/sweep/OutputMessages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sweep {

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

OutputError Refusal(const std::string& path, const std::string& why)
{
    return OutputError("cannot write " + Quoted(path) + ": " + why);
}

void OutputFile::Fail(const char* what)
{
    const std::string name = IsStandardOutput() ? "standard output" : Quoted(m_path);
    throw OutputError(std::string("cannot ") + what + " " + name + ": " + std::strerror(errno));
}

void OutputFile::Write(std::string_view text)
{
    if (text.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
        Fail("write");
}

void OutputFile::Flush()
{
    if (std::fflush(m_file) != 0)
        Fail("write");
}

OutputFile::~OutputFile()
{
    if (IsStandardOutput()) {
        std::fflush(stdout);
        return;
    }
    if (m_file)
        std::fclose(m_file);
    if (!m_committed && !m_temporary.empty())
        RemoveTemporary();
}

void OutputFile::Commit()
{
    if (m_committed)
        return;
    if (IsWrittenThrough()) {
        Flush();
        m_committed = true;
        return;
    }
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fflush(file) != 0 || !SyncToDisk(file)) {
        const int error = errno;
        std::fclose(file);
        errno = error;
        Fail("write");
    }
    if (std::fclose(file) != 0)
        Fail("write");
    SwapIn();
    m_committed = true;
}

} // namespace sweep
