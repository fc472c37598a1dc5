#include "tools/sweep/RunOutputs.h"

#include "tools/sweep/InputClash.h"
#include "tools/sweep/OutputIdentity.h"
#include "tools/sweep/TemporaryName.h"
#include "tools/sweep/PlotSupport.h"
#include "tools/sweep/ToolExit.h"

#include <cstdio>
#include <optional>

namespace sweep {

OpenOutputs::OpenOutputs(const Outputs& outputs, const std::vector<std::string>& inputs, bool rowsReplaceInput)
{
    // Two names of one file would leave only the output written last.
    if (const std::optional<std::string> clash = OutputClash({outputs.csv, outputs.summary, outputs.plot, outputs.json}))
        throw RefusedOutput(*clash);
    if (const std::optional<std::string> clash = InputClash(
            {rowsReplaceInput ? std::string() : outputs.csv, outputs.summary, outputs.plot, outputs.json}, inputs))
        throw RefusedOutput(*clash);
    // A killed run's rows, left under the name TemporaryName gives them: said, not lost.
    if (!outputs.csv.empty() && outputs.csv != "-") {
        if (const std::string note = KilledRunNote(outputs.csv, true); !note.empty())
            Complain(note);
    }
    if (!outputs.plot.empty() && !kPlotsInThisBuild)
        throw RefusedOutput(std::string(kNoPlotsReason));
    try {
        if (!outputs.csv.empty())
            csv = std::make_unique<OutputFile>(outputs.csv);
        if (!outputs.summary.empty())
            summary = std::make_unique<OutputFile>(outputs.summary);
        if (!outputs.plot.empty())
            plot = std::make_unique<OutputFile>(outputs.plot);
        if (!outputs.json.empty())
            json = std::make_unique<OutputFile>(outputs.json);
    } catch (const OutputError& error) {
        throw RefusedOutput(error.what());
    }
    if (!StandardOutputTaken())
        table = std::make_unique<OutputFile>("-");
    for (OutputFile* file : {csv.get(), summary.get(), plot.get(), json.get(), table.get()}) {
        if (file && file->IsWrittenThrough())
            readers.Add(file->Descriptor(), file->IsStandardOutput() ? "standard output" : "\"" + file->Path() + "\"");
    }
}

bool OpenOutputs::StandardOutputTaken() const
{
    return (csv && csv->IsStandardOutput()) || (summary && summary->IsStandardOutput()) ||
           (json && json->IsStandardOutput());
}

void OpenOutputs::Commit()
{
    for (OutputFile* file : {csv.get(), summary.get(), plot.get(), json.get(), table.get()}) {
        if (file)
            file->Commit();
    }
}

void BeginReport(OpenOutputs& outputs, const std::string& header, const std::string& tableHeading,
                 const std::string& summaryColumns)
{
    if (outputs.summary) {
        outputs.summary->Write(header + summaryColumns);
        outputs.summary->Flush();
    }
    if (outputs.table) {
        outputs.table->Write(tableHeading);
        outputs.table->Flush();
    }
}

void WriteRowAsItFinishes(OpenOutputs& outputs, const std::string& row, std::string& failure,
                          std::atomic<bool>& cancel)
{
    if (!failure.empty())
        return;
    if (const std::optional<std::string> gone = outputs.readers.Gone()) {
        failure = *gone;
        cancel.store(true);
        return;
    }
    if (!outputs.csv)
        return;
    try {
        outputs.csv->Write(row);
        outputs.csv->Flush();
    } catch (const OutputError& error) {
        failure = error.what();
        cancel.store(true);
    }
}

void WriteTable(OpenOutputs& outputs, const std::string& table, bool headingWritten, bool quiet)
{
    if (outputs.table) {
        outputs.table->Write(headingWritten ? std::string_view(table).substr(table.find('\n') + 1) : table);
        outputs.table->Flush();
    } else if (!quiet) {
        std::fputs(table.c_str(), stderr);
    }
}

} // namespace sweep
