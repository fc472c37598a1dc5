// What OutputFile does the same on every system: writing through its C stream, and the
// messages it fails with. Opening and committing, which ask the system, live beside it.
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

} // namespace sweep
