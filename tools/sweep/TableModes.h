#pragma once

#include "experiment/SweepModes.h"
#include "settings/SweepSettings.h"

#include <functional>
#include <string>
#include <vector>

// What each mode gives the summary table for people (SummaryTable.cpp) beyond its
// point's columns (crossingcsv/Rows.h): its words, the columns of what its crossings gave
// after the mean and interval, its lines about the rain and the body, and the theory's
// least. The table itself, its varying columns, its cut-short points and each curve's
// fewest, is written once.
namespace sweep {

// A column of the table after the mean, sd and interval: a prediction, a face's water.
template <class Summary>
struct ResultColumn {
    std::string title;
    std::string unit;
    std::function<std::string(const Summary&)> cell;
};

// The mode's words in the table.
struct TableWords {
    const char* title;       // "Rain hits per crossing", before the points and crossings
    const char* mean;        // the mean's column
    int decimals;            // of the mean, sd and interval
    const char* fewest;      // "Fewest hits", each curve's line
    const char* least;       // "no speed significantly fewest"
    const char* cutShort;    // after "Interrupted: ...; the table covers them. "
    const char* pronoun;     // "the 2-D theory puts them at"
};

template <class Mode>
struct TableMode;

template <>
struct TableMode<experiment::HitsMode> {
    using Plan = experiment::SweepPlan;
    static const TableWords kWords;
    static std::string Notes(const SweepSettings&, const Plan&) { return {}; }
    static std::vector<ResultColumn<experiment::PointSummary>> Results(const Plan& plan);
    // A blank line before the curves' fewest.
    static std::string AfterTable(const Plan&) { return "\n"; }
    static std::string TheoryName(const Plan&) { return "2-D theory"; }
    // The speed in [from, to] of the fewest hits by the theory.
    static double TheoryLeast(const experiment::PointSettings& like, double from, double to);
};

template <>
struct TableMode<experiment::WaterMode> {
    using Plan = experiment::WaterPlan;
    static const TableWords kWords;
    // What each rain rate is, how fast the box may walk dry under an umbrella, and where
    // the umbrella's answer stops being exact.
    static std::string Notes(const SweepSettings& settings, const Plan& plan);
    static std::vector<ResultColumn<experiment::WaterSummary>> Results(const Plan& plan);
    // Which face is computed, and whose sd the table gives.
    static std::string AfterTable(const Plan& plan);
    static std::string TheoryName(const Plan& plan);
    static double TheoryLeast(const experiment::WaterPoint& like, double from, double to);
};

// What each rain rate of a physical sweep is: its liquid water content, drops per m^3 and
// mass-weighted fall speed, and for Marshall-Palmer the intercept that gives the rate.
std::string RainLines(const SweepSettings& settings, const experiment::WaterPlan& plan);

} // namespace sweep
