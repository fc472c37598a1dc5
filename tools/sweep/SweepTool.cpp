#include "tools/sweep/SweepTool.h"

#include "crossingcsv/CrossingCsv.h"
#include "settings/RefusedSetting.h"
#include "tools/sweep/AnswerCommand.h"
#include "tools/sweep/DataOnStandardOutput.h"
#include "tools/sweep/HelpText.h"
#include "tools/sweep/Interrupt.h"
#include "tools/sweep/MergeCommand.h"
#include "tools/sweep/OutputFile.h"
#include "tools/sweep/RunCommand.h"
#include "tools/sweep/StandardDescriptors.h"
#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/TerminalColumns.h"
#include "tools/sweep/ToolExit.h"

#include <csignal>
#include <cstdio>
#include <new>

#include <unistd.h>

namespace sweep {
namespace {

// Input the tool cannot run: what is wrong, and where to read what it takes.
int ComplainOfUsage(const std::exception& error)
{
    Complain(std::string(error.what()) + " (see --help)");
    return kExitUsage;
}

// The command the line names, run: help, merge, an answer or a sweep.
int RunCommand(const Command& command, const char* argv0)
{
    if (const InfoCommand* info = std::get_if<InfoCommand>(&command)) {
        std::fputs(WrapHelp(info->text, TerminalColumns(STDOUT_FILENO)).c_str(), stdout);
        return 0;
    }
    if (const MergeCommand* merge = std::get_if<MergeCommand>(&command))
        return RunMergeCommand(*merge, argv0);
    const SweepCommand& sweep = std::get<SweepCommand>(command);
    if (sweep.best || sweep.compare || sweep.compareBodies)
        return RunAnswerCommand(sweep);
    return RunSweepCommand(sweep, argv0);
}

} // namespace

int RunTool(int argc, char** argv)
{
    // A reader that goes away (| head) shows up as a failed write, not as a silent death
    // that would leave temporary files behind.
    // (Windows has no such signal: a write to a pipe without a reader simply fails.)
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const ClosedStandardDescriptors closed = OccupyStandardDescriptors();
    try {
        const Command command = ParseCommandLine(argc, argv);
        if (closed.output && DataOnStandardOutput(command)) {
            Complain("cannot write standard output: it is closed");
            return kExitFailure;
        }
        return RunCommand(command, argv[0]);
    } catch (const UsageError& error) {
        return ComplainOfUsage(error);
    } catch (const RefusedSetting& error) {
        return ComplainOfUsage(error);
    } catch (const CsvError& error) {
        Complain(error.what());
        return kExitUsage;
    } catch (const RefusedOutput& error) {
        // Opening a named pipe waits for its reader; a signal then ends the wait with EINTR,
        // which is the interrupt it is, not a bad output.
        if (InterruptGuard::Signal() != 0) {
            Complain("interrupted before the run began; nothing written");
            return InterruptedStatus();
        }
        Complain(error.what());
        return kExitUsage;
    } catch (const OutputError& error) {
        Complain(error.what());
        return kExitFailure;
    } catch (const std::bad_alloc&) {
        // Caught here, not left to end the process, so that the outputs' temporary
        // files are removed on the way out.
        Complain("out of memory");
        return kExitFailure;
    } catch (const std::exception& error) {
        Complain(error.what());
        return kExitFailure;
    }
}

} // namespace sweep
