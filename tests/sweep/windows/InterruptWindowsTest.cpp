#include "tools/sweep/windows/ControlEvent.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

// Each console control event stops a run as the signal a Linux run would have had, so
// that the exit status (128 + the signal) is the documented one on both. (The events
// themselves reach a run under wine as SIGINT does; tests/sweep/windows/tool-under-wine.sh
// stops the tool so.)
TEST(ControlEvent, StandsForTheSignalOfTheDocumentedStatus)
{
    struct Case {
        DWORD event;
        int status;
        bool endsOnReturn;
    };
    const std::vector<Case> cases = {
        {CTRL_C_EVENT, 130, false},       {CTRL_BREAK_EVENT, 143, false},   {CTRL_CLOSE_EVENT, 129, true},
        {CTRL_LOGOFF_EVENT, 129, true},   {CTRL_SHUTDOWN_EVENT, 129, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(128 + sweep::windows::SignalOfControlEvent(c.event), c.status) << c.event;
        EXPECT_EQ(sweep::windows::EndsOnReturn(c.event), c.endsOnReturn) << c.event;
    }
}

} // namespace
