// OutputFile on Windows: the same promises as on Linux (a regular file appears whole or
// not at all, a device is written through), kept with Windows' own means. What differs:
// - the rows are written as bytes ("\n" line ends), the same bytes as on Linux;
// - a file another program holds open without letting others delete it (a spreadsheet
//   showing it) cannot be replaced: that is found when the output is opened, before any
//   work, and not after a run of hours;
// - an existing file's attributes and access rules go to the new one before the rename,
//   as Linux keeps its mode and owner; a new one takes its directory's rules.
#include "tools/sweep/OutputFile.h"

#include "tools/sweep/OutputMessages.h"
#include "tools/sweep/windows/WindowsText.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace sweep {
namespace {

using windows::ErrorText;
using windows::Wide;

// A handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle()
    {
        if (IsOpen())
            CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    HANDLE Release()
    {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    HANDLE m_handle;
};

// Whether `target` can be replaced now: not read-only, and not held open by a program
// that shares it only for reading (asked for the right to delete, as a replace needs).
void CheckReplaceable(const std::string& path, const std::string& target, DWORD attributes)
{
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        throw Refusal(path, "it is read-only");
    const Handle probe(CreateFileW(Wide(target).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.IsOpen())
        throw Refusal(path, ErrorText(GetLastError()));
}

// A C stream on a handle of ours, writing bytes as they are (no "\r\n" for "\n").
std::FILE* StreamOn(HANDLE handle)
{
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (!file)
        _close(descriptor);
    return file;
}

// What a symbolic link (or junction) finally names, so that the target is replaced and
// the link stays.
std::string ResolvedLink(const std::string& path)
{
    const Handle file(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen())
        throw Refusal(path, "it is a symbolic link to nothing that exists");
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD size = GetFinalPathNameByHandleW(file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()), 0);
    if (size >= resolved.size()) {
        resolved.resize(size + 1);
        size = GetFinalPathNameByHandleW(file.Get(), resolved.data(), static_cast<DWORD>(resolved.size()), 0);
    }
    if (size == 0)
        throw Refusal(path, ErrorText(GetLastError()));
    resolved.resize(size);
    return windows::Narrow(resolved);
}

// The new file takes what the one it replaces was: its attributes (hidden, archive...)
// and its access rules, as the Linux build keeps a file's mode and owner. Where that
// cannot be done (rules we may not set) the file takes its directory's, as a new one does.
void KeepWhatItWas(const std::wstring& target, const std::wstring& temporary)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    DWORD size = 0;
    GetFileSecurityW(target.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    if (size > 0) {
        std::vector<unsigned char> rules(size);
        if (GetFileSecurityW(target.c_str(), DACL_SECURITY_INFORMATION, rules.data(), size, &size) != 0)
            SetFileSecurityW(temporary.c_str(), DACL_SECURITY_INFORMATION, rules.data());
    }
    SetFileAttributesW(temporary.c_str(), attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                        FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
}

} // namespace

OutputFile::OutputFile(std::string path) : m_path(std::move(path))
{
    if (m_path == "-") {
        // The same bytes as a file gets: no "\r" added before each "\n".
        _setmode(_fileno(stdout), _O_BINARY);
        m_file = stdout;
        return;
    }
    if (m_path.empty() || m_path.back() == '/' || m_path.back() == '\\' || windows::NameStart(m_path) == m_path.size())
        throw Refusal(m_path, "not a file name");
    if (windows::IsDeviceName(m_path)) {
        OpenThrough(m_path);
        return;
    }
    DWORD attributes = GetFileAttributesW(Wide(m_path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            throw Refusal(m_path, ErrorText(error));
        OpenReplacing(m_path, nullptr);
        return;
    }
    std::string target = m_path;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        target = ResolvedLink(m_path);
        attributes = GetFileAttributesW(Wide(target).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            throw Refusal(m_path, "it is a symbolic link to nothing that exists");
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw Refusal(m_path, "it is a directory");
    CheckReplaceable(m_path, target, attributes);
    OpenReplacing(target, nullptr);
}

void OutputFile::OpenThrough(const std::string& target)
{
    m_target = target;
    Handle device(CreateFileW(Wide(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!device.IsOpen())
        throw Refusal(m_path, ErrorText(GetLastError()));
    m_file = StreamOn(device.Release());
    if (!m_file)
        throw Refusal(m_path, std::strerror(errno));
}

void OutputFile::OpenReplacing(const std::string& target, const struct stat*)
{
    m_target = target;
    const std::size_t nameStart = windows::NameStart(target);
    const std::string stem = target.substr(0, nameStart) + "." + target.substr(nameStart) + ".";
    // A name nobody else uses, made new (CREATE_NEW fails on one that exists).
    std::random_device device;
    std::mt19937 pick(device());
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 6; ++i)
            name += kDigits[pick() % (sizeof kDigits - 1)];
        // Others may read the rows as they come, as on Linux; nobody may change them.
        Handle file(CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen()) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            throw Refusal(m_path, ErrorText(error));
        }
        m_temporary = name;
        m_file = StreamOn(file.Release());
        if (!m_file) {
            const int error = errno;
            RemoveTemporary();
            m_temporary.clear();
            throw Refusal(m_path, std::strerror(error));
        }
        return;
    }
    throw Refusal(m_path, "no free temporary name beside it");
}

void OutputFile::RemoveTemporary() noexcept
{
    DeleteFileW(Wide(m_temporary).c_str());
}

int OutputFile::Descriptor() const noexcept
{
    return m_file ? _fileno(m_file) : -1;
}

bool OutputFile::SyncToDisk(std::FILE* file)
{
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != 0;
}

void OutputFile::SwapIn()
{
    const std::wstring temporary = Wide(m_temporary);
    const std::wstring target = Wide(m_target);
    KeepWhatItWas(target, temporary);
    // One rename over the old file, as on Linux: a reader sees the old rows or the new ones.
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
            throw OutputError("cannot rename to " + Quoted(m_path) + ": " + ErrorText(error));
        // Opened in another program while the run went on (the commonest case on
        // Windows), or made read-only: the old file stays as it was, and the whole new
        // one is kept beside it rather than thrown away with the run's work.
        const std::string kept = m_temporary;
        m_temporary.clear();
        throw OutputError("cannot replace " + Quoted(m_path) +
                          ": another program has it open, or it was made read-only; it is left as it was, and "
                          "what this run wrote is whole in " + Quoted(kept));
    }
}

} // namespace sweep
