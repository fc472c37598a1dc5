#include "tools/sweep/ToolExit.h"

#include "tools/sweep/Interrupt.h"

#include <csignal>
#include <cstdio>

namespace sweep {

void Complain(const std::string& message)
{
    std::fprintf(stderr, "showerwalk-sweep: %s\n", message.c_str());
}

int InterruptedStatus()
{
    const int signal = InterruptGuard::Signal();
    return 128 + (signal != 0 ? signal : SIGINT);
}

} // namespace sweep
