#pragma once

#include <filesystem>

// The number of threads the process has right now, from /proc.
inline int ThreadCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}
