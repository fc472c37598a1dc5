#pragma once

#include "BlockText.h"
#include "SweepRecord.h"

#include <optional>
#include <string>
#include <string_view>

// What each mode's finished sweeps look like in the file that keeps them (SweepsFile,
// which frames them the same for both): its format's first line, its file's name, and
// the lines of a block, each read back only whole and agreeing with the plan.
template <class Mode>
struct SweepBlocks;

// sweep <repeats> <base seed> <step ms> <crossings per field> <points> <header lines> <crossings>
// point <person speed> <rain speed> <amount> <width> <height> <wind>     (one a point)
// # ...                                  (the tool's header lines, as the window made them)
// <one of the tool's CSV crossing rows>  (one a crossing, in the order they arrived)
// end
template <>
struct SweepBlocks<experiment::HitsMode> {
    using Plan = experiment::SweepPlan;
    using Point = experiment::PointSettings;
    using Result = experiment::CrossingResult;

    static constexpr const char* kFormat = "showerwalk-sweeps 1";
    static constexpr const char* kFileName = "sweeps.txt";

    static bool Keepable(const SweepRecord&) { return true; }
    static bool Runnable(const Plan&) { return true; } // every line has been checked
    static std::string SweepLine(const Plan& plan, const block_text::BlockCounts& counts);
    static std::optional<block_text::BlockCounts> ParseSweepLine(std::string_view line, Plan& plan);
    static std::string PointLine(const Point& point);
    static std::optional<Point> ParsePointLine(std::string_view line);
    static std::string CrossingLine(const Plan& plan, const Result& crossing);
    static std::optional<Result> ParseCrossingLine(std::string_view line, const Plan& plan);
};

// water-sweep <repeats> <base seed> <step ms> <drops per m2> <points> <header lines> <crossings>
// point <speed> <rain rate> <drop mm> <height> <depth> <breadth> <distance> <wind> <cross wind>
//       <shape> <lean> <umbrella radius> <umbrella height>
// # ...
// crossing <index> <repeat> <seed> <taken: front top back side umbrella, 4 parts> <drops>
//          <seconds> <predicted: front top back side umbrella, 4 parts>
// end
//
// A sweep of a body in 3-D (a body file) is not kept: its parts and joints are not among
// the plan's numbers, and its file may have changed by the next run.
template <>
struct SweepBlocks<experiment::WaterMode> {
    using Plan = experiment::WaterPlan;
    using Point = experiment::WaterPoint;
    using Result = experiment::WaterCrossingResult;

    static constexpr const char* kFormat = "showerwalk-water-sweeps 1";
    static constexpr const char* kFileName = "water-sweeps.txt";

    static bool Keepable(const WaterSweepRecord& sweep);
    static bool Runnable(const Plan& plan);
    static std::string SweepLine(const Plan& plan, const block_text::BlockCounts& counts);
    static std::optional<block_text::BlockCounts> ParseSweepLine(std::string_view line, Plan& plan);
    static std::string PointLine(const Point& point);
    static std::optional<Point> ParsePointLine(std::string_view line);
    static std::string CrossingLine(const Plan& plan, const Result& crossing);
    static std::optional<Result> ParseCrossingLine(std::string_view line, const Plan& plan);
};
