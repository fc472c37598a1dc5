#pragma once

#include "settings/CsvHeader.h" // ShapeColumns
#include "tools/sweep/OutputFile.h"
#include "tools/sweep/ReaderWatch.h"
#include "tools/sweep/SweepOptions.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace sweep {

// The outputs a run names, each created at once (so that a path that cannot be written
// stops the run before it starts) and committed together at the end, and the table for
// people on standard output when no rows or summary take it.
struct OpenOutputs {
    std::unique_ptr<OutputFile> csv;
    std::unique_ptr<OutputFile> summary;
    std::unique_ptr<OutputFile> plot;
    std::unique_ptr<OutputFile> json;
    std::unique_ptr<OutputFile> table; // standard output, or none: the table goes to standard error
    ReaderWatch readers;

    // Throws RefusedOutput for two names of one file, an output that is one of `inputs`
    // (the files the run reads; with `rowsReplaceInput` the rows may be, as a resumed file
    // is completed in place), or a path that cannot be created.
    explicit OpenOutputs(const Outputs& outputs, const std::vector<std::string>& inputs = {},
                         bool rowsReplaceInput = false);

    bool StandardOutputTaken() const;
    void Commit();
};

// What of the summary and the table is known before the run is written at once, so that
// a reader that wants only the first line (| head -1) has it, and goes, and the run learns
// that nobody is left to read the rest. `summaryColumns` is the summary's column line.
void BeginReport(OpenOutputs& outputs, const std::string& header, const std::string& tableHeading,
                 const std::string& summaryColumns);

// Hands one finished crossing's row to the CSV as it is done, so that an interrupted or
// killed run keeps every finished one. The first failure (a reader gone, a write that
// failed) is kept in `failure` and stops the run; later rows are then not written.
void WriteRowAsItFinishes(OpenOutputs& outputs, const std::string& row, std::string& failure,
                          std::atomic<bool>& cancel);

// The table goes where the data do not: standard output, unless rows take it (then
// standard error, unless quiet). `headingWritten`: BeginReport wrote its first line there.
void WriteTable(OpenOutputs& outputs, const std::string& table, bool headingWritten, bool quiet);

} // namespace sweep
