// showerwalk-sweep never loses a result: what it does when standard output is closed or
// full, when an output is also an input or another name of an output, and when a run or
// a merge is stopped at an awkward moment. Devices, pipes and mounts are made in a scratch
// directory; where that is not permitted the test says so and skips.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList kSmallSweep = {"--width", "120", "--speed", "2:10:4", "--rain-speed", "2,4.5", "--repeats", "5"};

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString Quoted(const QStringList& words)
{
    QStringList quoted;
    for (const QString& word : words)
        quoted << "'" + word + "'";
    return quoted.join(' ');
}

// The tool under bash, so that a test can close or redirect its standard output as a user's
// shell would: `redirect` follows the command line.
Run RunInShell(const QStringList& arguments, const QString& redirect, const QString& directory)
{
    QProcess shell;
    shell.setWorkingDirectory(directory);
    shell.start("bash", {"-c", QStringLiteral("'%1' %2 %3").arg(QStringLiteral(SHOWERWALK_SWEEP_EXE),
                                                                 Quoted(arguments), redirect)});
    if (!shell.waitForFinished(60000)) {
        shell.kill();
        shell.waitForFinished();
    }
    return {shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1, shell.readAllStandardOutput(),
            shell.readAllStandardError()};
}

Run RunTool(const QStringList& arguments, const QString& directory)
{
    return RunInShell(arguments, QString(), directory);
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Waits until process `pid` sleeps in system call `call` (a blocking open or write), as
// the kernel shows it; false when the kernel does not show it or it never does.
bool WaitForSystemCall(qint64 pid, long call)
{
    for (int tries = 0; tries < 1000; ++tries) {
        QFile file(QStringLiteral("/proc/%1/syscall").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray first = file.readAll().split(' ').value(0).trimmed();
        bool number = false;
        if (first.toLong(&number) == call && number)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// The most memory the tool took, kB, run with `arguments` in `directory` (its output
// thrown away); -1 when it could not be run or failed.
long PeakKilobytes(const QStringList& arguments, const QString& directory)
{
    QList<QByteArray> words{QByteArray(SHOWERWALK_SWEEP_EXE)};
    for (const QString& argument : arguments)
        words << argument.toUtf8();
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray where = QFile::encodeName(directory);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (chdir(where.constData()) != 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// Two shards of the small sweep, for merges.
void MakeShards(const QString& directory)
{
    QCOMPARE(RunTool(kSmallSweep + QStringList{"--shard", "1/2", "--csv", "s1.csv", "--quiet"}, directory).exitCode, 0);
    QCOMPARE(RunTool(kSmallSweep + QStringList{"--shard", "2/2", "--csv", "s2.csv", "--quiet"}, directory).exitCode, 0);
}

} // namespace

class SweepSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void aClosedStandardOutputTakesNoFilesData_data();
    void aClosedStandardOutputTakesNoFilesData();
    void anAnswerThatCannotBeWrittenIsExitOne();
    void anOutputThatIsAnInputIsRefused_data();
    void anOutputThatIsAnInputIsRefused();
    void standardOutputIsComparedByWhatItIs();
    void oneNameForTwoOutputsIsRefusedButACharacterDeviceTakesMany();
    void aSignalWhileAPipeWaitsForItsReaderIsAnInterrupt();
    void aSignalInTheMergesReportLeavesNothing();
    void aKilledRunsRowsAreFoundAndNamed();
    void aMergeHoldsOneRowOfEachShardNotTheShards();
};

// With descriptor 1 closed, the first file opened would take its number: the table meant
// for standard output would land in the rows. Data meant for standard output fail instead.
void SweepSafetyTest::aClosedStandardOutputTakesNoFilesData_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("file");
    QTest::newRow("rows to a file") << (kSmallSweep + QStringList{"--csv", "c.csv"}) << 0 << "c.csv";
    QTest::newRow("summary to a file") << (kSmallSweep + QStringList{"--summary", "s.csv"}) << 0 << "s.csv";
    QTest::newRow("rows to standard output") << (kSmallSweep + QStringList{"--csv", "-", "--summary", "s.csv"}) << 1
                                             << "";
    QTest::newRow("the best speed") << (kSmallSweep + QStringList{"--best"}) << 1 << "";
    QTest::newRow("the physical mode's rows to a file")
        << QStringList{"--rain-rate", "10", "--speed", "4", "--repeats", "2", "--csv", "c.csv"} << 0 << "c.csv";
    QTest::newRow("a merge's rows to standard output") << QStringList{"merge", "s1.csv", "s2.csv"} << 1 << "";
}

void SweepSafetyTest::aClosedStandardOutputTakesNoFilesData()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const Run run = RunInShell(arguments, ">&-", dir.path());
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
        QVERIFY2(run.err.contains("cannot write standard output: it is closed"), run.err.constData());
        QVERIFY(Entries(dir.path()).isEmpty());
        return;
    }
    const QByteArray written = Contents(dir.filePath(file));
    QVERIFY(written.startsWith("# showerwalk-sweep "));
    QVERIFY2(!written.contains("Fewest hits"), written.right(400).constData()); // the table is not in it
}

void SweepSafetyTest::anAnswerThatCannotBeWrittenIsExitOne()
{
    QTemporaryDir dir;
    if (mknod(QFile::encodeName(dir.filePath("full")).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        QSKIP("cannot make device nodes here (not root)");
    const QStringList small = {"--width", "120", "--rain-speed", "2", "--repeats", "5"};
    for (const QStringList& answer : {QStringList{"--best", "--speed", "2:10:4"}, QStringList{"--compare", "2,6"}}) {
        const Run run = RunInShell(small + answer, ">full", dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("cannot write standard output: No space left"), run.err.constData());
    }
}

void SweepSafetyTest::anOutputThatIsAnInputIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("merge's summary on a shard")
        << QStringList{"merge", "s1.csv", "s2.csv", "--summary", "s1.csv"} << "\"s1.csv\" is an input of this run";
    QTest::newRow("merge's rows on a shard, by another name")
        << QStringList{"merge", "s1.csv", "s2.csv", "--csv", "./s2.csv"} << "\"./s2.csv\" is an input of this run";
    QTest::newRow("a resumed file's summary on it")
        << QStringList{"--resume", "s1.csv", "--csv", "more.csv", "--summary", "s1.csv"}
        << "\"s1.csv\" is an input of this run";
}

void SweepSafetyTest::anOutputThatIsAnInputIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    MakeShards(dir.path());
    const QByteArray shard1 = Contents(dir.filePath("s1.csv"));
    const QByteArray shard2 = Contents(dir.filePath("s2.csv"));
    const Run run = RunTool(arguments, dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    QCOMPARE(Contents(dir.filePath("s1.csv")), shard1);
    QCOMPARE(Contents(dir.filePath("s2.csv")), shard2);
    QCOMPARE(Entries(dir.path()), (QStringList{"s1.csv", "s2.csv"}));
}

// `--summary - > f.csv` beside `--csv f.csv`: two outputs in one file, whichever is
// committed last the only one left.
void SweepSafetyTest::standardOutputIsComparedByWhatItIs()
{
    QTemporaryDir dir;
    const Run run = RunInShell(kSmallSweep + QStringList{"--summary", "-", "--csv", "f.csv"}, ">f.csv", dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("\"f.csv\" and standard output are one file"), run.err.constData());
    const Run apart = RunInShell(kSmallSweep + QStringList{"--summary", "-", "--csv", "g.csv"}, ">f.csv", dir.path());
    QCOMPARE(apart.exitCode, 0);
}

// One name for two outputs leaves only the one written last; a character device (here one
// with the null device's numbers, made in the scratch directory) takes any number.
void SweepSafetyTest::oneNameForTwoOutputsIsRefusedButACharacterDeviceTakesMany()
{
    QTemporaryDir dir;
    const Run twice = RunTool(kSmallSweep + QStringList{"--csv", "a.csv", "--summary", "a.csv"}, dir.path());
    QCOMPARE(twice.exitCode, 2);
    QVERIFY2(twice.err.contains("\"a.csv\" is named for two outputs"), twice.err.constData());
    QVERIFY(Entries(dir.path()).isEmpty());
    if (mknod(QFile::encodeName(dir.filePath("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("cannot make device nodes here (not root)");
    const Run device = RunTool(kSmallSweep + QStringList{"--csv", "null", "--summary", "null", "--quiet"}, dir.path());
    QCOMPARE(device.exitCode, 0);
}

// Opening a named pipe waits for its reader; Ctrl+C then is the interrupt it is (exit
// 130), not a refused output (exit 2, "Interrupted system call").
void SweepSafetyTest::aSignalWhileAPipeWaitsForItsReaderIsAnInterrupt()
{
    QTemporaryDir dir;
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath("rows.fifo")).constData(), 0600) == 0);
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE), kSmallSweep + QStringList{"--csv", "rows.fifo"});
    QVERIFY(process.waitForStarted());
    if (!WaitForSystemCall(process.processId(), SYS_openat)) {
        process.kill();
        process.waitForFinished();
        QSKIP("this kernel does not show what a process waits in");
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + SIGINT);
    QVERIFY(!process.readAllStandardError().contains("Interrupted system call"));
    QCOMPARE(Entries(dir.path()), QStringList{"rows.fifo"});
}

// A merge has nothing partial worth keeping: SIGTERM while it writes its report (here,
// the plot into a pipe its reader does not drain) exits 143 and writes no file.
void SweepSafetyTest::aSignalInTheMergesReportLeavesNothing()
{
    QTemporaryDir dir;
    MakeShards(dir.path());
    const QByteArray fifo = QFile::encodeName(dir.filePath("plot.png"));
    QVERIFY(mkfifo(fifo.constData(), 0600) == 0);
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    fcntl(reader, F_SETPIPE_SZ, 4096); // smaller than any plot: its writer must wait
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE),
                  {"merge", "s1.csv", "s2.csv", "--csv", "m.csv", "--summary", "sum.csv", "--plot", "plot.png"});
    QVERIFY(process.waitForStarted());
    const bool waiting = WaitForSystemCall(process.processId(), SYS_write);
    if (waiting)
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // The signal is in; now let the plot through, as a slow reader would in the end.
    char buffer[4096];
    for (int tries = 0; tries < 6000 && !process.waitForFinished(10); ++tries) {
        while (read(reader, buffer, sizeof buffer) > 0) {
        }
    }
    QCOMPARE(process.state(), QProcess::NotRunning);
    close(reader);
    if (!waiting)
        QSKIP("this kernel does not show what a process waits in");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + SIGTERM);
    QCOMPARE(Entries(dir.path()), (QStringList{"plot.png", "s1.csv", "s2.csv"}));
}

// A run killed outright keeps its finished rows under a name tied to its output: the next
// run into that output and --resume of it say where they are, and how to finish them.
void SweepSafetyTest::aKilledRunsRowsAreFoundAndNamed()
{
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE), {"--repeats", "1000", "--jobs", "1", "--csv", "r.csv"});
    QVERIFY(process.waitForStarted());
    QString left;
    for (int tries = 0; tries < 6000 && left.isEmpty(); ++tries) {
        for (const QString& name : Entries(dir.path())) {
            for (const QByteArray& line : Contents(dir.filePath(name)).split('\n')) {
                if (line.endsWith(',') || line.isEmpty() || line.startsWith('#') || line.startsWith("crossing,"))
                    continue;
                left = name; // a row, after the header
            }
        }
        QThread::msleep(10);
    }
    const qint64 pid = process.processId();
    process.kill();
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(!left.isEmpty(), "no row was written");
    QVERIFY2(left.startsWith(".r.csv.sweep-" + QString::number(pid) + "-"), qPrintable(left));

    const Run resume = RunTool({"--resume", "r.csv"}, dir.path());
    QCOMPARE(resume.exitCode, 2);
    QVERIFY2(resume.err.contains("a killed run left its rows in \"" + left.toUtf8() + "\": --resume " +
                                 left.toUtf8() + " --csv r.csv finishes it"),
             resume.err.constData());
    const Run again = RunTool(kSmallSweep + QStringList{"--csv", "r.csv", "--quiet"}, dir.path());
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.err.contains("\"" + left.toUtf8() + "\" is what a killed run left of \"r.csv\""),
             again.err.constData());
    QVERIFY(Entries(dir.path()).contains(left)); // kept until its user says otherwise
}

// A merge reads its shards as it writes, a row of each at a time: merging shards of some
// megabytes takes no more memory than merging tiny ones (it once held four copies).
void SweepSafetyTest::aMergeHoldsOneRowOfEachShardNotTheShards()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer keeps freed memory in quarantine: a peak size says nothing of what the merge holds");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("the address sanitizer keeps freed memory in quarantine: a peak size says nothing of what the merge holds");
#endif
#endif
    QTemporaryDir dir;
    MakeShards(dir.path());
    const QStringList large = {"--width", "120", "--speed", "0.5:10:0.5", "--rain-speed", "1:9:1", "--repeats", "400",
                               "--quiet", "--jobs", "4"};
    for (const char* shard : {"1/2", "2/2"}) {
        const QString name = QStringLiteral("big-%1.csv").arg(shard[0]);
        QCOMPARE(RunTool(large + QStringList{"--shard", shard, "--csv", name}, dir.path()).exitCode, 0);
    }
    const qint64 input = QFileInfo(dir.filePath("big-1.csv")).size() + QFileInfo(dir.filePath("big-2.csv")).size();
    QVERIFY(input > 5'000'000);
    const long small = PeakKilobytes({"merge", "s1.csv", "s2.csv", "--csv", "small.csv", "--quiet"}, dir.path());
    const long big = PeakKilobytes({"merge", "big-1.csv", "big-2.csv", "--csv", "big.csv", "--quiet"}, dir.path());
    QVERIFY(small > 0 && big > 0);
    QVERIFY2((big - small) * 1024 < input / 4,
             qPrintable(QStringLiteral("%1 kB more for %2 bytes of shards").arg(big - small).arg(input)));
}

QTEST_GUILESS_MAIN(SweepSafetyTest)
#include "SweepSafetyTest.moc"
