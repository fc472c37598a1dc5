#include "KeptTextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace {

// Not a regular file we could have made: a link, a pipe, a device, a folder.
bool Unfit(const QFileInfo& info)
{
    return info.isSymLink() || (info.exists() && !info.isFile());
}

} // namespace

KeptTextFile::KeptTextFile(QString path, std::string format) : m_path(std::move(path)), m_format(std::move(format)) {}

QString KeptTextFile::Load(const std::function<bool(const std::string& blocks)>& read)
{
    const QFileInfo info(m_path);
    if (Unfit(info)) {
        m_usable = false;
        return QStringLiteral("자동 비교 기록 파일 %1은(는) 보통 파일이 아니어서 읽지도 쓰지도 않습니다. "
                              "이번 자동 비교는 기록되지 않습니다.").arg(m_path);
    }
    if (!info.exists())
        return {};
    QFile file(m_path);
    bool taken = false;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        file.close();
        const QByteArray first = QByteArray::fromStdString(FirstLine());
        taken = bytes.startsWith(first) && read(bytes.mid(first.size()).toStdString());
    }
    if (taken)
        return {};
    // Kept as it was, under a name no later run writes to.
    const QString aside = m_path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (QFile::rename(m_path, aside))
        return QStringLiteral("이전 자동 비교 기록 파일을 읽을 수 없어 %1(으)로 옮겨 두었습니다. "
                              "새 자동 비교는 새 파일에 기록됩니다.").arg(aside);
    m_usable = false; // it stays where it is, untouched
    return QStringLiteral("이전 자동 비교 기록 파일 %1을(를) 읽을 수 없고 옮길 수도 없어 그대로 둡니다. "
                          "이번 자동 비교는 기록되지 않습니다.").arg(m_path);
}

bool KeptTextFile::PrepareToWrite()
{
    if (!m_usable)
        return false;
    const QFileInfo info(m_path);
    if (Unfit(info) || !QDir().mkpath(info.absolutePath())) {
        m_usable = false;
        return false;
    }
    return info.exists() || WriteWhole(FirstLine());
}

bool KeptTextFile::WriteWhole(const std::string& text)
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        m_usable = false;
        return false;
    }
    return true;
}

bool KeptTextFile::Append(const std::string& block)
{
    if (!PrepareToWrite())
        return false;
    QFile file(m_path);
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

bool KeptTextFile::Clear()
{
    if (!PrepareToWrite())
        return false;
    return WriteWhole(FirstLine());
}
