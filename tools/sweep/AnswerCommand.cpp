#include "tools/sweep/AnswerCommand.h"

#include "settings/MakePlan.h"
#include "settings/MakeWaterPlan.h"
#include "tools/sweep/BestAnswer.h"
#include "tools/sweep/Interrupt.h"
#include "tools/sweep/ToolExit.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace sweep {

int RunAnswerCommand(const SweepCommand& command)
{
    std::atomic<bool> cancel{false};
    const InterruptGuard guard(cancel);
    std::string text;
    const auto answer = [&](const auto& plan) {
        return command.best ? BestSpeedLines(plan, command.jobs, &cancel)
                            : CompareLines(plan, *command.compare, command.jobs, &cancel);
    };
    try {
        text = command.settings.water ? answer(MakeWaterPlan(command.settings)) : answer(MakePlan(command.settings));
    } catch (const std::invalid_argument&) {
        if (!cancel.load())
            throw;
    } catch (const std::runtime_error&) {
        if (!cancel.load())
            throw;
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    if (cancel.load() || InterruptGuard::Signal() != 0) {
        Complain("interrupted: the answers above are complete, the rest not given");
        return InterruptedStatus();
    }
    return 0;
}

} // namespace sweep
