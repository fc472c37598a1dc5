#pragma once

// What the suites of the files kept from one run to the next (the walks', the sweeps')
// share: reading and writing a file whole, making a name that is not a regular file, and
// the checks that a file was left alone or set aside whole. The file discipline is one
// (ui/KeptTextFile), met through each file of its own.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

#include <sys/stat.h>

namespace test {

inline QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Makes `path` a name that is not a regular file of `kind`: "fifo" (which reading would
// block on), "link" (to `target`, holding `linked`) or "folder".
inline void MakeNotARegularFile(const QString& kind, const QString& path, const QString& target,
                                const QByteArray& linked)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"link") {
        Write(target, linked);
        QVERIFY(QFile::link(target, path));
    } else {
        QVERIFY(QDir().mkpath(path));
    }
}

// The name MakeNotARegularFile made is as it was (the link's file holding `linked` still),
// and nothing was written beside it.
inline void CheckLeftAlone(const QString& kind, const QString& path, const QString& target, const QByteArray& linked)
{
    const QFileInfo after(path);
    if (kind == u"fifo")
        QVERIFY(!after.isFile() && after.exists());
    else if (kind == u"link")
        QVERIFY(after.isSymLink() && Contents(target) == linked);
    else
        QVERIFY(after.isDir());
    QCOMPARE(QDir(after.absolutePath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size(), 1);
}

// A file at `path` that could not be read was kept byte for byte (`bytes`) under the one
// name beside it that `problem`, what the user was told, gives.
inline void CheckSetAsideWhole(const QString& path, const QString& problem, const QByteArray& bytes)
{
    QVERIFY(!problem.isEmpty()); // said, not silently dropped
    const QFileInfo file(path);
    const QStringList aside =
        QDir(file.absolutePath()).entryList({file.fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(problem.contains(aside.front()), qPrintable(problem));
    QCOMPARE(Contents(file.absolutePath() + u'/' + aside.front()), bytes);
}

} // namespace test
