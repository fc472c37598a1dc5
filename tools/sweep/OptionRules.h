#pragma once

#include "tools/sweep/OptionTable.h"
#include "tools/sweep/SweepOptions.h"

// The rules between options, each a refusal in one line (UsageError) rather than an
// option silently ignored.
namespace sweep {

// An empty name ("", as a script's unset variable gives) is no file: refused rather than
// read as "not given", which would send the rows to standard output or resume nothing.
void RefuseEmptyNames(const CLI::App& app);

// Only one output can be standard output; a plot needs a picture's file name. (One name
// for two outputs is refused when they open, by what the names are: a character device
// may take several.)
void CheckOutputs(const Outputs& outputs);

// merge takes its outputs after the word merge, and no setting: the shards' headers hold
// the sweep.
MergeCommand ReadMerge(const CommandLineTexts& texts);

// Each mode refuses the other's options.
void RefuseOtherModesOptions(const CommandLineTexts& texts, bool physical);

// --resume completes a file's sweep: no answer, no setting but --jobs; the rows go to
// the file itself unless --csv names another.
SweepCommand ReadResume(const CommandLineTexts& texts);

// The speeds' ranges and, in the pixel mode, the step against the fastest person and
// rain (settings/SettingRanges, the one check the sweep window's pages call too).
void RefuseOutOfRange(const SweepSettings& settings);

// --jobs; 0 (one per core) when it is not given or empty.
int ReadJobs(const CommandLineTexts& texts);

} // namespace sweep
