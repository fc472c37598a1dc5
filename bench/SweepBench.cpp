// The experiment engine's speed: the default sweep (person speeds 0.5 to 10 m/s by 0.5,
// 10 repeats, rain 4.5 m/s at amount 5, the dialog's 600 x 273 view: 200 crossings) run
// at several worker counts, with the wall time, the crossings per second, the parallel
// efficiency against one worker, the ratio to watching the same crossings in the program
// (their simulated seconds, in real time) and the peak resident memory of the process.
//
//   showerwalk_sweep_bench [--jobs 1,2,4,8,0] [--repetitions 3] [--pin] [--per-field N]
//
// 0 in --jobs means every core the process may use. With --pin each worker count runs on
// that many of the process's allowed cores (the lowest numbered), so that a count below
// the machine's does not spread over all of them. --per-field N lets the repeats of a point
// share fields, N crossings each, with the wake settle between them instead of a fresh
// field's settle. Figures are medians of the repetitions.
// Run it under `taskset -c 0,1 ... --jobs 2` for the figure on two cores.

#include "experiment/CrossingSteps.h"
#include "experiment/SweepRunner.h"
#include "experiment/Theory.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

experiment::SweepPlan DefaultSweep()
{
    experiment::PointAxes axes;
    axes.personSpeeds = *experiment::RangeValues(0.5, 10, 0.5);
    axes.rainSpeeds = {4.5};
    axes.rainAmounts = {5};
    axes.widths = {600};
    experiment::SweepPlan plan;
    plan.points = experiment::MakePoints(axes);
    plan.repeats = 10;
    plan.baseSeed = 1;
    return plan;
}

// Steps the sweep takes: every field's settle, the wake settles between crossings on a
// field (without the refill's phase, which is one step at this rain), and every walk.
long long StepsOf(const experiment::SweepPlan& plan)
{
    long long steps = 0;
    for (const experiment::PointSettings& point : plan.points) {
        for (int repeat = 0; repeat < plan.repeats; ++repeat) {
            steps += experiment::WalkSteps(point, plan.stepMs);
            steps += repeat % plan.crossingsPerField == 0 ? experiment::FreshSettleSteps(point, plan.stepMs)
                                                          : experiment::WakeSettleSteps(point, plan.stepMs);
        }
    }
    return steps;
}

std::vector<int> AllowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            cpus.push_back(cpu);
    return cpus;
}

void PinTo(const std::vector<int>& cpus, int count)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < count && i < static_cast<int>(cpus.size()); ++i)
        CPU_SET(cpus[static_cast<std::size_t>(i)], &set);
    if (sched_setaffinity(0, sizeof(set), &set) != 0)
        std::perror("sched_setaffinity");
}

struct Timing {
    double seconds = 0.0;   // wall time of the sweep
    double simulated = 0.0; // the crossings' simulated seconds
    long long hits = 0;     // all hits, to show that every run computed the same
};

Timing RunOnce(const experiment::SweepPlan& plan, int jobs)
{
    Timing timing;
    experiment::RunOptions options;
    options.jobs = jobs;
    options.onCrossing = [&](const experiment::CrossingResult& r) {
        timing.simulated += r.seconds;
        timing.hits += r.hits;
    };
    const auto start = std::chrono::steady_clock::now();
    experiment::RunSweep(plan, options);
    timing.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return timing;
}

std::vector<int> ParseList(const std::string& text)
{
    std::vector<int> values;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        values.push_back(std::atoi(text.substr(from, comma - from).c_str()));
        from = comma + 1;
    }
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> jobList{1, 2, 4, 8, 0};
    int repetitions = 3;
    bool pin = false;
    int perField = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
            jobList = ParseList(argv[++i]);
        else if (!std::strcmp(argv[i], "--repetitions") && i + 1 < argc)
            repetitions = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--pin"))
            pin = true;
        else if (!std::strcmp(argv[i], "--per-field") && i + 1 < argc)
            perField = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--jobs 1,2,4,8,0] [--repetitions N] [--pin] [--per-field N]\n",
                         argv[0]);
            return 2;
        }
    }

    experiment::SweepPlan plan = DefaultSweep();
    plan.crossingsPerField = perField;
    const std::vector<int> cpus = AllowedCpus();
    const long long steps = StepsOf(plan);
    std::printf("default sweep: %zu crossings, %d per field, %lld steps (settling included), %zu cores allowed, "
                "medians of %d\n",
                experiment::CrossingCount(plan), perField, steps, cpus.size(), repetitions);
    std::printf("%5s %9s %12s %14s %10s %11s %12s\n", "jobs", "wall s", "crossings/s", "per core /s", "us/step",
                "efficiency", "x watching");

    double oneJobRate = 0.0;
    long long firstHits = -1;
    for (int jobs : jobList) {
        if (jobs <= 0)
            jobs = static_cast<int>(cpus.size());
        if (pin)
            PinTo(cpus, jobs);
        std::vector<Timing> runs;
        for (int r = 0; r < repetitions; ++r)
            runs.push_back(RunOnce(plan, jobs));
        std::sort(runs.begin(), runs.end(), [](const Timing& a, const Timing& b) { return a.seconds < b.seconds; });
        const Timing& median = runs[runs.size() / 2];
        if (firstHits < 0)
            firstHits = median.hits;
        if (median.hits != firstHits)
            std::printf("hits differ between runs: %lld and %lld\n", median.hits, firstHits);
        const double rate = static_cast<double>(experiment::CrossingCount(plan)) / median.seconds;
        const int cores = std::min(jobs, static_cast<int>(cpus.size()));
        if (jobs == 1)
            oneJobRate = rate;
        const std::string efficiency =
            oneJobRate > 0 ? std::to_string(static_cast<int>(rate / (oneJobRate * cores) * 100 + 0.5)) + " %" : "-";
        std::printf("%5d %9.3f %12.1f %14.1f %10.1f %11s %12.0f\n", jobs, median.seconds, rate, rate / cores,
                    median.seconds * cores / static_cast<double>(steps) * 1e6, efficiency.c_str(),
                    median.simulated / median.seconds);
        if (pin)
            PinTo(cpus, static_cast<int>(cpus.size()));
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
