#pragma once

#include <string>

namespace sweep::windows {

// A name as the command line gave it (the ANSI code page, as the C runtime hands argv to
// main) in the UTF-16 that the wide file functions take.
std::wstring Wide(const std::string& text);
// And back, for messages and for names the system resolved.
std::string Narrow(const std::wstring& text);

// What a failed system call's error means, in words for the user.
std::string ErrorText(unsigned long error);

// Where the last name of a path starts: after its last '\' or '/', or after a drive's
// "C:" with no separator; 0 for a bare name.
std::size_t NameStart(const std::string& path);

// A device's reserved name (CON, NUL, PRN, AUX, COM1-9, LPT1-9, with any extension, in
// any directory) or a device namespace path ("\\.\..."): written through, never replaced.
bool IsDeviceName(const std::string& path);

} // namespace sweep::windows
