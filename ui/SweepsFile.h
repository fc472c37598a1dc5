#pragma once

#include "KeptTextFile.h"
#include "SweepBlocks.h"

#include <QStandardPaths>
#include <QString>

#include <optional>
#include <set>
#include <string>
#include <vector>

// The sweep window's finished sweeps of one mode kept from one run of the program to the
// next: a text file (KeptTextFile) to which each sweep is appended and flushed, as one
// block, the moment it finishes, so that a crash or the Enter key that ends the dialog
// loses none that finished. A cancelled or stopped sweep is not kept: it is not the sweep
// its plan describes. Each block is
//
//     <the plan's line, which counts the lines below>
//     <a line a point>
//     # ...                      (the tool's header lines, as the window made them)
//     <a line a crossing>        (in the order they arrived)
//     end
//
// in the mode's words (SweepBlocks); the counts up front let a block cut short (a crash
// while it was written) or anything else out of place show the file to be damaged rather
// than be read as fewer sweeps.
template <class Mode>
class SweepsFileOf {
public:
    using Record = SweepRecordOf<Mode>;
    using Blocks = SweepBlocks<Mode>;

    explicit SweepsFileOf(QString path) : m_file(std::move(path), Blocks::kFormat) {}

    // `$XDG_DATA_HOME/showerwalk/<the mode's file>`, by Qt's standard locations, beside
    // the walks.
    static QString DefaultPath()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/showerwalk/") +
               QString::fromUtf8(Blocks::kFileName);
    }

    struct Loaded {
        std::vector<Record> sweeps; // in the order they finished, each marked finished
        QString problem;            // for the user: what became of a file that could not be read
    };
    Loaded Load()
    {
        Loaded loaded;
        loaded.problem = m_file.Load([&loaded](const std::string& text) {
            std::optional<std::vector<Record>> sweeps = ParseBlocks(text);
            if (sweeps)
                loaded.sweeps = std::move(*sweeps);
            return sweeps.has_value();
        });
        return loaded;
    }

    // False when the sweep could not be written (and nothing more is tried), or is of a
    // kind the mode does not keep.
    bool Append(const Record& sweep) { return Blocks::Keepable(sweep) && m_file.Append(Block(sweep)); }
    // Writes the file again holding no sweep (the user cleared them), whole or not at all.
    bool Clear() { return m_file.Clear(); }

    const QString& Path() const noexcept { return m_file.Path(); }
    bool Usable() const noexcept { return m_file.Usable(); }

    // One sweep as the file's block of lines, and the blocks of a whole file's text after
    // its first line back; nullopt for text that is not such blocks.
    static std::string Block(const Record& sweep)
    {
        std::string header = sweep.csvHeader;
        const block_text::BlockCounts counts{sweep.plan.points.size(), block_text::HeaderLines(header),
                                             sweep.crossings.size()};
        std::string block = Blocks::SweepLine(sweep.plan, counts);
        for (const auto& point : sweep.plan.points)
            block += Blocks::PointLine(point);
        block += header;
        for (const auto& crossing : sweep.crossings)
            block += Blocks::CrossingLine(sweep.plan, crossing);
        block += "end\n";
        return block;
    }

    static std::optional<std::vector<Record>> ParseBlocks(const std::string& text)
    {
        const std::optional<std::vector<std::string_view>> lines = block_text::Lines(text);
        if (!lines)
            return std::nullopt;
        std::vector<Record> sweeps;
        std::size_t at = 0;
        const auto left = [&] { return lines->size() - at; };
        while (at < lines->size()) {
            Record sweep;
            const std::optional<block_text::BlockCounts> counts = Blocks::ParseSweepLine((*lines)[at++], sweep.plan);
            // Every line the counts promise, and the end, are there before anything is made.
            if (!counts || counts->points > left() || counts->headerLines > left() - counts->points ||
                counts->crossings > left() - counts->points - counts->headerLines ||
                left() - counts->points - counts->headerLines - counts->crossings < 1)
                return std::nullopt;
            for (std::size_t i = 0; i < counts->points; ++i) {
                auto point = Blocks::ParsePointLine((*lines)[at++]);
                if (!point)
                    return std::nullopt;
                sweep.plan.points.push_back(std::move(*point));
            }
            for (std::size_t i = 0; i < counts->headerLines; ++i) {
                const std::string_view line = (*lines)[at++];
                if (!line.starts_with('#'))
                    return std::nullopt;
                sweep.csvHeader.append(line);
                sweep.csvHeader += '\n';
            }
            // A finished sweep of a plan the engine runs holds each of its crossings once.
            if (!Blocks::Runnable(sweep.plan) || counts->crossings != experiment::CrossingCount(sweep.plan))
                return std::nullopt;
            std::set<std::size_t> seen;
            for (std::size_t i = 0; i < counts->crossings; ++i) {
                auto crossing = Blocks::ParseCrossingLine((*lines)[at++], sweep.plan);
                if (!crossing || !seen.insert(crossing->index).second)
                    return std::nullopt;
                sweep.crossings.push_back(std::move(*crossing));
            }
            if ((*lines)[at++] != "end")
                return std::nullopt;
            sweep.finished = true;
            sweeps.push_back(std::move(sweep));
        }
        return sweeps;
    }

private:
    KeptTextFile m_file;
};

using SweepsFile = SweepsFileOf<experiment::HitsMode>;
using WaterSweepsFile = SweepsFileOf<experiment::WaterMode>;
