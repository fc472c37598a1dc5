// SameOutput on Windows: a file's identity is its volume's serial number and its index on
// that volume (what a device and an inode are on Linux), so "C:\out\a.csv", "c:/OUT/A.csv"
// and a hard link to it are one file. Names that do not exist yet are compared as full
// paths, case and separators aside, as the file system compares them.
#include "tools/sweep/OutputIdentity.h"

#include "tools/sweep/windows/WindowsText.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace sweep {
namespace {

struct Identity {
    bool exists = false;
    bool device = false;
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
};

Identity IdentityOf(const std::string& path)
{
    Identity identity;
    if (windows::IsDeviceName(path)) {
        identity.exists = true;
        identity.device = true;
        return identity;
    }
    const HANDLE file = CreateFileW(windows::Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return identity;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file, &information) != 0) {
        identity.exists = true;
        identity.volume = information.dwVolumeSerialNumber;
        identity.indexHigh = information.nFileIndexHigh;
        identity.indexLow = information.nFileIndexLow;
    }
    CloseHandle(file);
    return identity;
}

std::wstring FullPath(const std::string& path)
{
    const std::wstring wide = windows::Wide(path);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return wide;
    std::wstring full(size, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    full.resize(written);
    std::transform(full.begin(), full.end(), full.begin(), [](wchar_t c) {
        return c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    });
    return full;
}

} // namespace

bool SameOutput(const std::string& a, const std::string& b)
{
    if (a == "-" || b == "-")
        return a == b;
    const Identity first = IdentityOf(a);
    const Identity second = IdentityOf(b);
    if (first.exists != second.exists)
        return false;
    if (first.device || second.device)
        return false;
    if (first.exists)
        return first.volume == second.volume && first.indexHigh == second.indexHigh &&
               first.indexLow == second.indexLow;
    return FullPath(a) == FullPath(b);
}

} // namespace sweep
