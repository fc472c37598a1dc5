#include "tools/sweep/windows/ControlEvent.h"

#include <windows.h>

namespace sweep::windows {
namespace {

// Linux's numbers; Windows' C library has SIGINT and SIGTERM alike, but no hang-up.
constexpr int kHangUp = 1;
constexpr int kInterrupt = 2;
constexpr int kTerminate = 15;

} // namespace

int SignalOfControlEvent(unsigned long event) noexcept
{
    switch (event) {
    case CTRL_C_EVENT:
        return kInterrupt;
    case CTRL_BREAK_EVENT:
        return kTerminate;
    default:
        return kHangUp;
    }
}

bool EndsOnReturn(unsigned long event) noexcept
{
    return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

} // namespace sweep::windows
