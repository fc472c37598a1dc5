#include "tools/sweep/AnswerCommand.h"

#include "tools/sweep/AnswerCost.h"

#include "settings/MakePlan.h"
#include "tools/sweep/BestAnswer.h"
#include "tools/sweep/Interrupt.h"
#include "tools/sweep/ToolExit.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <stdexcept>

namespace sweep {

int RunAnswerCommand(const SweepCommand& command)
{
    std::atomic<bool> cancel{false};
    const InterruptGuard guard(cancel);
    std::string text;
    const auto answer = [&](const auto& plan) {
        if (command.compare)
            CheckCompareCost(plan, *command.compare, command.jobs);
        return command.best ? BestSpeedLines(plan, command.jobs, &cancel)
                            : CompareLines(plan, *command.compare, command.jobs, &cancel);
    };
    try {
        if (command.compareBodies)
            text = CompareBodiesLines(MakeWaterPlan(command.settings), *command.compareBodies, command.jobs, &cancel);
        else
            text = command.settings.water ? answer(MakeWaterPlan(command.settings)) : answer(MakePlan(command.settings));
    } catch (const std::invalid_argument&) {
        if (!cancel.load())
            throw;
    } catch (const std::runtime_error&) {
        if (!cancel.load())
            throw;
    }
    // The answer is the whole result: one that cannot be written (a full disk, a reader
    // gone) is a failure, not a success with nothing to show.
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        Complain(std::string("cannot write standard output: ") +
                 (errno == EPIPE ? "its reader went away" : std::strerror(errno)));
        return kExitFailure;
    }
    if (cancel.load() || InterruptGuard::Signal() != 0) {
        Complain("interrupted: the answers above are complete, the rest not given");
        return InterruptedStatus();
    }
    return 0;
}

} // namespace sweep
