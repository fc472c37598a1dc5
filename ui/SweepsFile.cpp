#include "SweepsFile.h"

#include "crossingcsv/CrossingCsv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <charconv>
#include <cstdint>
#include <set>
#include <string_view>
#include <system_error>

// The format, one decision for the whole file: a first line naming it and its version,
// then one block a sweep,
//
//     sweep <repeats> <base seed> <step ms> <crossings per field> <points> <header lines> <crossings>
//     point <person speed> <rain speed> <amount> <width> <height> <wind>     (one a point)
//     # ...                                  (the tool's header lines, as the window made them)
//     <one of the tool's CSV crossing rows>  (one a crossing, in the order they arrived)
//     end
//
// The crossings are the tool's own rows (crossingcsv/), so that what is kept is what "저장"
// writes and the tool reads, and their numbers already read back bit for bit (the shortest
// text that reads back as the same double). The plan, which those rows do not carry whole
// (the base seed, the repeats, the fields), gets a line and a line a point, written the same
// way but keeping the sign of a zero. Counts up front let a block cut short (a crash while
// it was written) or anything else out of place show the file to be damaged rather than be
// read as fewer sweeps.
namespace {

constexpr char kHeader[] = "showerwalk-sweeps 1";

// Not a regular file we could have made: a link, a pipe, a device, a folder.
bool Unfit(const QFileInfo& info)
{
    return info.isSymLink() || (info.exists() && !info.isFile());
}

std::string Number(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

template <class T>
bool Parse(std::string_view text, T& value)
{
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && read.ec == std::errc() && read.ptr == text.data() + text.size();
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    while (true) {
        const std::size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos)
            return words;
        line.remove_prefix(space + 1);
    }
}

// The lines of `text`, each without its newline; nullopt when the last is not ended by one.
std::optional<std::vector<std::string_view>> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos)
            return std::nullopt;
        lines.push_back(text.substr(0, newline));
        text.remove_prefix(newline + 1);
    }
    return lines;
}

struct BlockCounts {
    std::size_t points = 0;
    std::size_t headerLines = 0;
    std::size_t crossings = 0;
};

std::optional<BlockCounts> ParseSweepLine(std::string_view line, experiment::SweepPlan& plan)
{
    const std::vector<std::string_view> words = Words(line);
    BlockCounts counts;
    if (words.size() != 8 || words[0] != "sweep" || !Parse(words[1], plan.repeats) || !Parse(words[2], plan.baseSeed) ||
        !Parse(words[3], plan.stepMs) || !Parse(words[4], plan.crossingsPerField) || !Parse(words[5], counts.points) ||
        !Parse(words[6], counts.headerLines) || !Parse(words[7], counts.crossings))
        return std::nullopt;
    if (plan.repeats < 1 || plan.stepMs < 1 || plan.crossingsPerField < 1 || counts.points < 1)
        return std::nullopt;
    return counts;
}

std::optional<experiment::PointSettings> ParsePointLine(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    experiment::PointSettings point;
    if (words.size() != 7 || words[0] != "point" || !Parse(words[1], point.personSpeed) ||
        !Parse(words[2], point.rainSpeed) || !Parse(words[3], point.rainAmount) || !Parse(words[4], point.width) ||
        !Parse(words[5], point.height) || !Parse(words[6], point.windSpeed))
        return std::nullopt;
    return point;
}

bool SameSettings(const experiment::PointSettings& a, const experiment::PointSettings& b)
{
    return a.personSpeed == b.personSpeed && a.rainSpeed == b.rainSpeed && a.rainAmount == b.rainAmount &&
           a.width == b.width && a.height == b.height && a.windSpeed == b.windSpeed;
}

// A crossing row of this plan's, agreeing with it on everything the plan decides.
std::optional<experiment::CrossingResult> ParseCrossing(std::string_view line, const experiment::SweepPlan& plan)
{
    sweep::CrossingRecord record;
    try {
        record = sweep::ParseCrossingRow(line);
    } catch (const sweep::CsvError&) {
        return std::nullopt;
    }
    experiment::CrossingResult crossing = record.result;
    if (crossing.index >= experiment::CrossingCount(plan))
        return std::nullopt;
    crossing.point = experiment::PointOf(plan, crossing.index);
    const experiment::FieldPlace field = experiment::FieldOf(plan, crossing.index);
    crossing.fieldPosition = field.position;
    if (!SameSettings(record.point, plan.points[crossing.point]) || record.stepMs != plan.stepMs ||
        crossing.repeat != experiment::RepeatOf(plan, crossing.index) || crossing.seed != field.seed)
        return std::nullopt;
    return crossing;
}

} // namespace

SweepsFile::SweepsFile(QString path) : m_path(std::move(path)) {}

QString SweepsFile::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/showerwalk/sweeps.txt");
}

std::string SweepsFile::Block(const SweepRecord& sweep)
{
    const experiment::SweepPlan& plan = sweep.plan;
    std::string header = sweep.csvHeader;
    if (!header.empty() && !header.ends_with('\n'))
        header += '\n';
    std::size_t headerLines = 0;
    for (const char c : header)
        headerLines += c == '\n' ? 1 : 0;
    std::string block = "sweep " + std::to_string(plan.repeats) + ' ' + std::to_string(plan.baseSeed) + ' ' +
                        std::to_string(plan.stepMs) + ' ' + std::to_string(plan.crossingsPerField) + ' ' +
                        std::to_string(plan.points.size()) + ' ' + std::to_string(headerLines) + ' ' +
                        std::to_string(sweep.crossings.size()) + '\n';
    for (const experiment::PointSettings& point : plan.points)
        block += "point " + Number(point.personSpeed) + ' ' + Number(point.rainSpeed) + ' ' +
                 std::to_string(point.rainAmount) + ' ' + std::to_string(point.width) + ' ' +
                 std::to_string(point.height) + ' ' + Number(point.windSpeed) + '\n';
    block += header;
    for (const experiment::CrossingResult& crossing : sweep.crossings)
        block += sweep::CrossingRow(plan, crossing);
    block += "end\n";
    return block;
}

std::optional<std::vector<SweepRecord>> SweepsFile::ParseBlocks(const std::string& text)
{
    const std::optional<std::vector<std::string_view>> lines = Lines(text);
    if (!lines)
        return std::nullopt;
    std::vector<SweepRecord> sweeps;
    std::size_t at = 0;
    const auto left = [&] { return lines->size() - at; };
    while (at < lines->size()) {
        SweepRecord sweep;
        const std::optional<BlockCounts> counts = ParseSweepLine((*lines)[at++], sweep.plan);
        // Every line the counts promise, and the end, are there before anything is made.
        if (!counts || counts->points > left() || counts->headerLines > left() - counts->points ||
            counts->crossings > left() - counts->points - counts->headerLines ||
            left() - counts->points - counts->headerLines - counts->crossings < 1)
            return std::nullopt;
        for (std::size_t i = 0; i < counts->points; ++i) {
            const std::optional<experiment::PointSettings> point = ParsePointLine((*lines)[at++]);
            if (!point)
                return std::nullopt;
            sweep.plan.points.push_back(*point);
        }
        for (std::size_t i = 0; i < counts->headerLines; ++i) {
            const std::string_view line = (*lines)[at++];
            if (!line.starts_with('#'))
                return std::nullopt;
            sweep.csvHeader.append(line);
            sweep.csvHeader += '\n';
        }
        // A finished sweep holds each of its plan's crossings once.
        if (counts->crossings != experiment::CrossingCount(sweep.plan))
            return std::nullopt;
        std::set<std::size_t> seen;
        for (std::size_t i = 0; i < counts->crossings; ++i) {
            const std::optional<experiment::CrossingResult> crossing = ParseCrossing((*lines)[at++], sweep.plan);
            if (!crossing || !seen.insert(crossing->index).second)
                return std::nullopt;
            sweep.crossings.push_back(*crossing);
        }
        if ((*lines)[at++] != "end")
            return std::nullopt;
        sweep.finished = true;
        sweeps.push_back(std::move(sweep));
    }
    return sweeps;
}

SweepsFile::Loaded SweepsFile::Load()
{
    Loaded loaded;
    const QFileInfo info(m_path);
    if (Unfit(info)) {
        m_usable = false;
        loaded.problem = QStringLiteral("자동 비교 기록 파일 %1은(는) 보통 파일이 아니어서 읽지도 쓰지도 않습니다. "
                                        "이번 자동 비교는 기록되지 않습니다.").arg(m_path);
        return loaded;
    }
    if (!info.exists())
        return loaded;
    QFile file(m_path);
    std::optional<std::vector<SweepRecord>> sweeps;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        file.close();
        const QByteArray first = QByteArray(kHeader) + '\n';
        if (bytes.startsWith(first))
            sweeps = ParseBlocks(bytes.mid(first.size()).toStdString());
    }
    if (sweeps) {
        loaded.sweeps = std::move(*sweeps);
        return loaded;
    }
    // Kept as it was, under a name no later run writes to.
    const QString aside = m_path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (QFile::rename(m_path, aside)) {
        loaded.problem = QStringLiteral("이전 자동 비교 기록 파일을 읽을 수 없어 %1(으)로 옮겨 두었습니다. "
                                        "새 자동 비교는 새 파일에 기록됩니다.").arg(aside);
    } else {
        m_usable = false; // it stays where it is, untouched
        loaded.problem = QStringLiteral("이전 자동 비교 기록 파일 %1을(를) 읽을 수 없고 옮길 수도 없어 그대로 둡니다. "
                                        "이번 자동 비교는 기록되지 않습니다.").arg(m_path);
    }
    return loaded;
}

bool SweepsFile::PrepareToWrite()
{
    if (!m_usable)
        return false;
    const QFileInfo info(m_path);
    if (Unfit(info) || !QDir().mkpath(info.absolutePath())) {
        m_usable = false;
        return false;
    }
    return info.exists() || WriteWhole(std::string(kHeader) + '\n');
}

bool SweepsFile::WriteWhole(const std::string& text)
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        m_usable = false;
        return false;
    }
    return true;
}

bool SweepsFile::Append(const SweepRecord& sweep)
{
    if (!PrepareToWrite())
        return false;
    QFile file(m_path);
    const std::string block = Block(sweep);
    // One write of the whole block: a crash can cut it short, which the next start shows
    // as a damaged file (set aside, not read as less), but cannot mix it with another.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write(block.data(), static_cast<qint64>(block.size())) != static_cast<qint64>(block.size()) ||
        !file.flush()) {
        m_usable = false;
        return false;
    }
    return true;
}

bool SweepsFile::Clear()
{
    if (!PrepareToWrite())
        return false;
    return WriteWhole(std::string(kHeader) + '\n');
}
