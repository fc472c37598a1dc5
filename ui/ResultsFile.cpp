#include "ResultsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace {

// The first line of a file this version writes; a file that opens otherwise is another
// version's or damaged.
constexpr char kHeader[] = "showerwalk-results 1";
constexpr char kWalk[] = "walk";
constexpr int kWalkFields = 11; // the tag and the ten numbers

// Numbers in the C form whatever the locale, doubles to 17 digits so that they read back
// bit for bit.
QString Number(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(written.ptr - buffer));
}

template <class T>
bool Parse(const QString& text, T& value)
{
    const std::string bytes = text.toStdString();
    const auto read = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return read.ec == std::errc() && read.ptr == bytes.data() + bytes.size();
}

// Not a regular file we could have made: a link, a pipe, a device, a folder.
bool Unfit(const QFileInfo& info)
{
    return info.isSymLink() || (info.exists() && !info.isFile());
}

} // namespace

ResultsFile::ResultsFile(QString path) : m_path(std::move(path)) {}

QString ResultsFile::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/showerwalk/results.txt");
}

QString ResultsFile::Line(const WalkResult& walk)
{
    return QStringList{QString::fromLatin1(kWalk), Number(walk.speed), QString::number(walk.hits), Number(walk.seconds),
                       Number(walk.rainSpeed), QString::number(walk.rainAmount), Number(walk.windSpeed),
                       QString::number(walk.rainChanged ? 1 : 0), QString::number(walk.width),
                       QString::number(walk.height), QString::number(walk.seed)}
        .join(QLatin1Char(' '));
}

std::optional<WalkResult> ResultsFile::ParseLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char(' '));
    if (fields.size() != kWalkFields || fields[0] != QLatin1String(kWalk))
        return std::nullopt;
    WalkResult walk;
    int changed = 0;
    if (!Parse(fields[1], walk.speed) || !Parse(fields[2], walk.hits) || !Parse(fields[3], walk.seconds) ||
        !Parse(fields[4], walk.rainSpeed) || !Parse(fields[5], walk.rainAmount) || !Parse(fields[6], walk.windSpeed) ||
        !Parse(fields[7], changed) || (changed != 0 && changed != 1) || !Parse(fields[8], walk.width) ||
        !Parse(fields[9], walk.height) || !Parse(fields[10], walk.seed))
        return std::nullopt;
    walk.rainChanged = changed == 1;
    return walk;
}

ResultsFile::Loaded ResultsFile::Load()
{
    Loaded loaded;
    const QFileInfo info(m_path);
    if (Unfit(info)) {
        m_usable = false;
        loaded.problem = QStringLiteral("결과 파일 %1은(는) 보통 파일이 아니어서 읽지도 쓰지도 않습니다. 이번 결과는 저장되지 않습니다.").arg(m_path);
        return loaded;
    }
    if (!info.exists())
        return loaded;
    QFile file(m_path);
    bool readable = file.open(QIODevice::ReadOnly);
    if (readable) {
        const QList<QByteArray> lines = file.readAll().split('\n');
        readable = !lines.isEmpty() && lines.front() == kHeader;
        for (qsizetype i = 1; readable && i < lines.size(); ++i) {
            if (lines[i].isEmpty() && i == lines.size() - 1)
                break; // the newline that ends the last line
            const std::optional<WalkResult> walk = ParseLine(QString::fromUtf8(lines[i]));
            readable = walk.has_value();
            if (walk)
                loaded.walks.push_back(*walk);
        }
        file.close();
    }
    if (readable)
        return loaded;
    loaded.walks.clear();
    // Kept as it was, under a name no later run writes to.
    const QString aside = m_path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (QFile::rename(m_path, aside)) {
        loaded.problem = QStringLiteral("이전 결과 파일을 읽을 수 없어 %1(으)로 옮겨 두었습니다. 새 결과는 새 파일에 저장됩니다.").arg(aside);
    } else {
        m_usable = false; // it stays where it is, untouched
        loaded.problem = QStringLiteral("이전 결과 파일 %1을(를) 읽을 수 없고 옮길 수도 없어 그대로 둡니다. 이번 결과는 저장되지 않습니다.").arg(m_path);
    }
    return loaded;
}

bool ResultsFile::PrepareToWrite()
{
    if (!m_usable)
        return false;
    const QFileInfo info(m_path);
    if (Unfit(info)) {
        m_usable = false;
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        m_usable = false;
        return false;
    }
    if (info.exists())
        return true;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(kHeader) + '\n') < 0 || !file.commit()) {
        m_usable = false;
        return false;
    }
    return true;
}

bool ResultsFile::Append(const WalkResult& walk)
{
    if (!PrepareToWrite())
        return false;
    QFile file(m_path);
    const QByteArray line = Line(walk).toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size() || !file.flush()) {
        m_usable = false;
        return false;
    }
    return true;
}

bool ResultsFile::Rewrite(const std::vector<WalkResult>& walks)
{
    if (!PrepareToWrite())
        return false;
    QByteArray text = QByteArray(kHeader) + '\n';
    for (const WalkResult& walk : walks)
        text += Line(walk).toUtf8() + '\n';
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        m_usable = false;
        return false;
    }
    return true;
}
