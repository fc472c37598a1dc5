#pragma once

struct BenchView;

// Each suite registers its benchmarks for one view size; main calls them view by view,
// so that a run without interleaving goes through the sizes in order.
void RegisterStepBenchmarks(const BenchView& view);
void RegisterDrawBenchmarks(const BenchView& view); // only where Qt Gui is built
