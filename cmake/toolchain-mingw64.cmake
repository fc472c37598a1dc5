# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix-threads compilers,
# which std::thread and std::mutex need) and runs what it builds under wine.
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
# scripts/windows.sh does this, and starts wine's server for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SHOWERWALK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SHOWERWALK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SHOWERWALK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SHOWERWALK_MINGW_PREFIX}-windres)

# Libraries and headers come from the cross sysroot only; programs (ninja, sh) from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${SHOWERWALK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime (libstdc++, libgcc, winpthread) linked in: a Windows machine has none of
# MinGW's DLLs, and without them the program does not start at all.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 package installs its loader outside PATH; the wine package adds a
# "wine" on PATH. Either runs the tests (gtest_discover_tests and CTest use it).
find_program(SHOWERWALK_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(SHOWERWALK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SHOWERWALK_WINE})
endif()
