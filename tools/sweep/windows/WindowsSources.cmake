# The sweep tool's system parts for Windows: each file here stands in for the one of the
# same name in tools/sweep, behind the same header.
set(sweep_posix_sources Interrupt.cpp OutputFile.cpp OutputIdentity.cpp ReaderWatch.cpp TerminalColumns.cpp)
get_target_property(sweep_sources sweep_core SOURCES)
list(REMOVE_ITEM sweep_sources ${sweep_posix_sources})
list(TRANSFORM sweep_posix_sources PREPEND windows/)
set_target_properties(sweep_core PROPERTIES SOURCES "${sweep_sources};${sweep_posix_sources};windows/WindowsText.cpp;windows/ControlEvent.cpp")
