// showerwalk-sweep as its users run it: the built executable, on small fields (120 pixels
// wide) and few crossings, so that every run takes a fraction of a second.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <csignal>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

const QStringList kSmallSweep = {QStringLiteral("--width"),   QStringLiteral("120"), QStringLiteral("--speed"),
                                 QStringLiteral("2:10:4"),    QStringLiteral("--rain-speed"),
                                 QStringLiteral("2,4.5"),     QStringLiteral("--repeats"), QStringLiteral("5")};

// The physical mode's small sweep: 4 points of real rain, a few crossings each.
const QStringList kSmallWaterSweep = {QStringLiteral("--rain-rate"), QStringLiteral("2,20"), QStringLiteral("--speed"),
                                      QStringLiteral("1,4"),         QStringLiteral("--distance"), QStringLiteral("20"),
                                      QStringLiteral("--repeats"),   QStringLiteral("5")};

// A body in 3-D, whose rows have its water by part: one speed, so that its theory (the
// costly part) is worked out once.
const QStringList kSmallWalkerSweep = {"--rain-rate", "10", "--body-shape", "walker", "--speed", "1",
                                       "--repeats", "24", "--distance", "2", "--density", "20"};

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run RunTool(const QStringList& arguments, const QString& directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    Run run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every entry of a directory, hidden ones (the temporary files of unfinished outputs),
// devices and named pipes included.
QStringList Entries(const QString& directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QList<QByteArray> DataRows(const QByteArray& csv)
{
    QList<QByteArray> rows;
    for (const QByteArray& line : csv.split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#') && !line.startsWith("crossing,"))
            rows << line;
    }
    return rows;
}

} // namespace

class SweepToolTest : public QObject {
    Q_OBJECT

private slots:
    void theRowsAreTheSameForAnyNumberOfJobs();
    void shardsMergeIntoWhatOneRunWrites_data();
    void shardsMergeIntoWhatOneRunWrites();
    void theHeadersCommandLineMakesTheSameRows();
    void theTableGoesToStandardOutputUnlessTheRowsDo();
    void plotsAreWrittenAsPngAndSvg();
    void theJsonHoldsWhatTheSummaryHolds_data();
    void theJsonHoldsWhatTheSummaryHolds();
    void anInterruptKeepsTheFinishedRowsAndExitsWith128PlusTheSignal_data();
    void anInterruptKeepsTheFinishedRowsAndExitsWith128PlusTheSignal();
    void aFailedWriteIsExitOneAndLeavesNoFile();
    void aReaderThatGoesStopsTheRunWithExitOne_data();
    void aReaderThatGoesStopsTheRunWithExitOne();
    void badInputIsOneLineExitTwoAndNoFile_data();
    void badInputIsOneLineExitTwoAndNoFile();
    void helpAndVersion();
    void aLongRunSaysSoBeforeItStarts();
    void outputsNeverReplaceWhatIsNotARegularFile();
    void resumeCompletesACutShortRunByteForByte_data();
    void resumeCompletesACutShortRunByteForByte();
    void thePhysicalModesWaterHoldsTheBoxFormula();
    void thePhysicalModesPlotIsInMillilitres();
    void aShapedPixelSweepNamesItsShapeRerunsAndMerges();
};

void SweepToolTest::theRowsAreTheSameForAnyNumberOfJobs()
{
    QTemporaryDir dir;
    QByteArray first;
    QByteArray firstSummary;
    for (const char* jobs : {"1", "3", "8"}) {
        const Run run = RunTool(kSmallSweep + QStringList{"--jobs", jobs, "--csv", "rows.csv", "--summary", "summary.csv"},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), run.err.constData()); // no progress bar off a terminal
        const QByteArray rows = Contents(dir.filePath("rows.csv"));
        const QByteArray summary = Contents(dir.filePath("summary.csv"));
        QCOMPARE(DataRows(rows).size(), 3 * 2 * 5);
        if (first.isEmpty()) {
            first = rows;
            firstSummary = summary;
        }
        QCOMPARE(rows, first);
        QCOMPARE(summary, firstSummary);
    }
}

void SweepToolTest::shardsMergeIntoWhatOneRunWrites_data()
{
    QTest::addColumn<QStringList>("sweep");
    QTest::newRow("pixel") << kSmallSweep;
    QTest::newRow("physical") << kSmallWaterSweep;
    QTest::newRow("physical, a body in 3-D") << kSmallWalkerSweep;
}

// In both modes: the shards' rows, merged, are the whole run's, and so are the summary,
// the JSON and the table made of them.
void SweepToolTest::shardsMergeIntoWhatOneRunWrites()
{
    QFETCH(QStringList, sweep);
    QTemporaryDir dir;
    const Run whole = RunTool(sweep + QStringList{"--csv", "whole.csv", "--summary", "whole-summary.csv", "--json",
                                                  "whole.json"},
                              dir.path());
    QCOMPARE(whole.exitCode, 0);
    for (int k = 1; k <= 4; ++k) {
        const QString shard = QStringLiteral("%1/4").arg(k);
        const Run run = RunTool(sweep + QStringList{"--shard", shard, "--jobs", "2", "--csv",
                                                    QStringLiteral("shard%1.csv").arg(k)},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(Contents(dir.filePath(QStringLiteral("shard%1.csv").arg(k))).contains("# shard: " + shard.toUtf8()));
    }
    const Run merge = RunTool({"merge", "shard3.csv", "shard1.csv", "shard4.csv", "shard2.csv", "--csv", "merged.csv",
                               "--summary", "merged-summary.csv", "--json", "merged.json"},
                              dir.path());
    QCOMPARE(merge.exitCode, 0);
    QCOMPARE(Contents(dir.filePath("merged.csv")), Contents(dir.filePath("whole.csv")));
    QCOMPARE(Contents(dir.filePath("merged-summary.csv")), Contents(dir.filePath("whole-summary.csv")));
    QCOMPARE(Contents(dir.filePath("merged.json")), Contents(dir.filePath("whole.json")));
    QCOMPARE(merge.out, whole.out); // the same table

    // Without --csv the merged rows go to standard output.
    const Run toStdout = RunTool({"merge", "shard1.csv", "shard2.csv", "shard3.csv", "shard4.csv", "--quiet"}, dir.path());
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(toStdout.out, Contents(dir.filePath("whole.csv")));

    // A shard short is refused, and nothing is written.
    const Run missing = RunTool({"merge", "shard1.csv", "shard2.csv", "shard4.csv", "--csv", "partial.csv"}, dir.path());
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(missing.err.contains("4 shards"));
    QVERIFY(!Entries(dir.path()).contains("partial.csv"));
}

void SweepToolTest::theHeadersCommandLineMakesTheSameRows()
{
    QTemporaryDir dir;
    const Run run = RunTool({"--width", "120", "--speed", "3,7", "--wind=-2,0", "--seed", "77", "--repeats", "4", "--step-ms",
                             "15", "--jobs", "2", "--csv", "first.csv"},
                            dir.path());
    QCOMPARE(run.exitCode, 0);
    const QByteArray first = Contents(dir.filePath("first.csv"));
    QByteArray command;
    for (const QByteArray& line : first.split('\n')) {
        if (line.startsWith("# command: "))
            command = line.mid(int(qstrlen("# command: ")));
    }
    QVERIFY(command.startsWith("showerwalk-sweep "));
    QStringList arguments = QString::fromUtf8(command).split(' ', Qt::SkipEmptyParts);
    arguments.removeFirst();
    const Run again = RunTool(arguments + QStringList{"--csv", "again.csv"}, dir.path());
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(Contents(dir.filePath("again.csv")), first);
}

void SweepToolTest::theTableGoesToStandardOutputUnlessTheRowsDo()
{
    QTemporaryDir dir;
    const Run table = RunTool(kSmallSweep, dir.path());
    QCOMPARE(table.exitCode, 0);
    QVERIFY(table.out.startsWith("Rain hits per crossing: 6 points x 5 crossings"));
    QVERIFY(table.out.contains("Fewest hits (rain 4.5 m/s): at "));
    QVERIFY(table.err.isEmpty());
    QVERIFY(Entries(dir.path()).isEmpty());

    const Run rows = RunTool(kSmallSweep + QStringList{"--csv", "-"}, dir.path());
    QCOMPARE(rows.exitCode, 0);
    QVERIFY(rows.out.startsWith("# showerwalk-sweep "));
    QCOMPARE(DataRows(rows.out).size(), 30);
    QCOMPARE(rows.err, table.out);

    const Run quiet = RunTool(kSmallSweep + QStringList{"--csv", "-", "--quiet"}, dir.path());
    QCOMPARE(quiet.out, rows.out);
    QVERIFY(quiet.err.isEmpty());
}

void SweepToolTest::plotsAreWrittenAsPngAndSvg()
{
    QTemporaryDir dir;
    const Run run = RunTool(kSmallSweep + QStringList{"--plot", "hits.png"}, dir.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QImage image(dir.filePath("hits.png"));
    QCOMPARE(image.size(), QSize(1200, 750));

    const Run svg = RunTool(kSmallSweep + QStringList{"--plot", "hits.SVG"}, dir.path());
    QCOMPARE(svg.exitCode, 0);
    QXmlStreamReader reader(Contents(dir.filePath("hits.SVG")));
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("text"))
            texts << reader.readElementText();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    const QString all = texts.join(' ');
    QVERIFY(all.contains("Rain hits against walking speed"));
    QVERIFY(all.contains("rain 4.5 m/s"));
    QVERIFY(all.contains("person speed (m/s)"));
    QVERIFY(all.contains("(fewest at 10 m/s)"));
    QCOMPARE(Entries(dir.path()), (QStringList{"hits.SVG", "hits.png"}));
}

void SweepToolTest::theJsonHoldsWhatTheSummaryHolds_data()
{
    // The summary's columns of what both modes' JSON points hold, and the mode's prediction
    // (its JSON object, the column of its predicted value and of its z).
    QTest::addColumn<QStringList>("sweep");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<int>>("columns"); // speed, count, mean, high95, predicted, z
    QTest::addColumn<QString>("prediction");
    QTest::addColumn<QByteArray>("table");
    QTest::newRow("pixel") << kSmallSweep << "showerwalk-sweep --speed 2:10:4 --rain-speed 2,4.5 " << 6
                           << QList<int>{1, 7, 8, 11, 12, 14} << "nominal" << QByteArray("Rain hits per crossing");
    QTest::newRow("physical") << kSmallWaterSweep << "showerwalk-sweep --speed 1,4 --rain-rate 2,20 " << 4
                              << QList<int>{1, 10, 11, 14, 19, 21} << "theory" << QByteArray("Water per crossing");
}

void SweepToolTest::theJsonHoldsWhatTheSummaryHolds()
{
    QFETCH(QStringList, sweep);
    QFETCH(QString, command);
    QFETCH(int, points);
    QFETCH(QList<int>, columns);
    QFETCH(QString, prediction);
    QFETCH(QByteArray, table);
    QTemporaryDir dir;
    const Run run = RunTool(sweep + QStringList{"--summary", "summary.csv", "--json", "summary.json"}, dir.path());
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Contents(dir.filePath("summary.json")), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject root = document.object();
    QVERIFY2(root["command"].toString().startsWith(command), qPrintable(root["command"].toString()));
    QCOMPARE(root["settings"].toObject()["repeats"].toInt(), 5);
    QCOMPARE(root["partial"].toBool(), false);
    const QJsonArray jsonPoints = root["points"].toArray();
    // Every summary row, value for value (the CSV's shortest round-trip numbers read the same).
    QList<QList<QByteArray>> rows;
    for (const QByteArray& line : Contents(dir.filePath("summary.csv")).split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#') && !line.startsWith("point,"))
            rows << line.split(',');
    }
    QCOMPARE(jsonPoints.size(), points);
    QCOMPARE(rows.size(), points);
    for (int i = 0; i < points; ++i) {
        const QJsonObject point = jsonPoints[i].toObject();
        QCOMPARE(point["person_speed"].toDouble(), rows[i][columns[0]].toDouble());
        QCOMPARE(point["count"].toInt(), rows[i][columns[1]].toInt());
        QCOMPARE(point["mean"].toDouble(), rows[i][columns[2]].toDouble());
        QCOMPARE(point["high95"].toDouble(), rows[i][columns[3]].toDouble());
        QCOMPARE(point[prediction].toObject()["predicted"].toDouble(), rows[i][columns[4]].toDouble());
        QCOMPARE(point[prediction].toObject()["z"].toDouble(), rows[i][columns[5]].toDouble());
        QCOMPARE(point["finished"].toBool(), true);
    }
    // To standard output, the table moves to standard error as it does for the rows.
    const Run toStdout = RunTool(sweep + QStringList{"--json", "-"}, dir.path());
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(toStdout.out).object()["points"].toArray().size(), points);
    QVERIFY(toStdout.err.startsWith(table));
}

void SweepToolTest::anInterruptKeepsTheFinishedRowsAndExitsWith128PlusTheSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("hang-up") << int(SIGHUP);
}

void SweepToolTest::anInterruptKeepsTheFinishedRowsAndExitsWith128PlusTheSignal()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    // Far more crossings than finish before the interrupt, at the dialog's view.
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE),
                  {"--repeats", "1000", "--jobs", "2", "--csv", "-", "--summary", "summary.csv", "--json",
                   "summary.json", "--plot", "hits.svg"});
    QVERIFY(process.waitForStarted());
    // Rows reach standard output as crossings finish: wait for the first.
    QByteArray out;
    while (DataRows(out).isEmpty()) {
        QVERIFY2(process.waitForReadyRead(60000), "no row arrived");
        out += process.readAllStandardOutput();
    }
    ::kill(static_cast<pid_t>(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    out += process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + signal);

    const QList<QByteArray> rows = DataRows(out);
    QVERIFY(!rows.isEmpty());
    QVERIFY(rows.size() < 20000);
    for (const QByteArray& row : rows)
        QCOMPARE(row.count(','), 14); // whole rows only
    const QByteArray trailer = QByteArray("# interrupted: ") + QByteArray::number(rows.size()) + " of 20000 crossings finished";
    QVERIFY2(out.trimmed().endsWith(trailer), out.right(200).constData());
    QVERIFY(err.contains("interrupted: " + QByteArray::number(rows.size()) + " of 20000"));
    QVERIFY(err.contains("Interrupted: ")); // the table, on standard error beside the rows

    // The summary covers exactly the finished crossings.
    int counted = 0;
    for (const QByteArray& line : Contents(dir.filePath("summary.csv")).split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() > 7 && !line.startsWith('#') && !line.startsWith("point,"))
            counted += fields[7].toInt();
    }
    QCOMPARE(counted, rows.size());
    QCOMPARE(Entries(dir.path()), (QStringList{"hits.svg", "summary.csv", "summary.json"}));

    // Marked partial point by point, and no fewest taken from a point that did not finish
    // (each has 1000 crossings; far fewer finished in all).
    const QByteArray summary = Contents(dir.filePath("summary.csv"));
    QVERIFY2(summary.contains("# cut short: point 0 has "), summary.right(300).constData());
    QVERIFY(summary.contains("# cut short: point 19 has 0 of 1000 crossings\n"));
    QVERIFY2(err.contains("/1000  "), err.constData());
    QVERIFY2(err.contains("Fewest hits: not known, no point of the curve finished; the 2-D theory puts them at 10 m/s"),
             err.constData());
    QVERIFY(!err.contains("Fewest hits: at"));
    const QJsonObject json = QJsonDocument::fromJson(Contents(dir.filePath("summary.json"))).object();
    QCOMPARE(json["partial"].toBool(), true);
    QCOMPARE(json["points"].toArray().first().toObject()["finished"].toBool(), false);
    QVERIFY(Contents(dir.filePath("hits.svg")).contains("interrupted: "));
}

void SweepToolTest::aFailedWriteIsExitOneAndLeavesNoFile()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // The rows go to a device that is always full; the summary file must not appear.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE), kSmallSweep + QStringList{"--csv", "-", "--summary", "summary.csv"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("cannot write standard output"));
    QVERIFY(Entries(dir.path()).isEmpty());
}

void SweepToolTest::aReaderThatGoesStopsTheRunWithExitOne_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("the table") << QStringList{"--csv", "rows.csv"};
    QTest::newRow("the summary") << QStringList{"--summary", "-", "--csv", "rows.csv"};
    QTest::newRow("the rows") << QStringList{"--csv", "-", "--summary", "summary.csv"};
}

// Whatever goes to standard output, a reader that takes one line and goes (| head -1)
// stops a sweep far too long to finish first, with exit 1 and no file left.
void SweepToolTest::aReaderThatGoesStopsTheRunWithExitOne()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QStringList quoted;
    for (const QString& argument : QStringList{"--repeats", "100000", "--jobs", "2"} + arguments)
        quoted << "'" + argument + "'";
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start("bash", {"-c", QStringLiteral("'%1' %2 | head -1 >/dev/null; exit ${PIPESTATUS[0]}")
                                   .arg(QStringLiteral(SHOWERWALK_SWEEP_EXE), quoted.join(' '))});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.exitCode(), 1);
    const QByteArray err = shell.readAllStandardError();
    QVERIFY2(err.contains("cannot write standard output: its reader went away"), err.constData());
    QVERIFY2(Entries(dir.path()).isEmpty(), qPrintable(Entries(dir.path()).join(' ')));
}

void SweepToolTest::badInputIsOneLineExitTwoAndNoFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // A small sweep with every output before each, so that what is refused is the one
    // fault and nothing else stops the run.
    const QStringList small = {"--width", "120", "--repeats", "2"};
    const QStringList outputs = small + QStringList{"--csv", "rows.csv", "--summary", "summary.csv", "--plot", "hits.png"};
    QTest::newRow("negative speed") << QStringList{"--speed", "-1"} + outputs << "--speed";
    QTest::newRow("zero speed") << QStringList{"--speed", "0,1"} + outputs << "--speed";
    QTest::newRow("NaN speed") << QStringList{"--speed", "nan"} + outputs << "not a finite number";
    QTest::newRow("infinite rain speed") << QStringList{"--rain-speed", "inf"} + outputs << "--rain-speed";
    QTest::newRow("zero rain speed") << QStringList{"--rain-speed", "0"} + outputs << "--rain-speed";
    QTest::newRow("NaN wind") << QStringList{"--wind", "nan"} + outputs << "--wind";
    QTest::newRow("infinite wind") << QStringList{"--wind=-inf"} + outputs << "--wind";
    QTest::newRow("amount 0") << QStringList{"--amount", "0"} + outputs << "--amount";
    QTest::newRow("amount 101") << QStringList{"--amount", "101"} + outputs << "--amount";
    QTest::newRow("person does not fit") << QStringList{"--height", "12"} + outputs
                                         << "cannot hold the person";
    QTest::newRow("empty range") << QStringList{"--speed", "5:1:1"} + outputs << "empty";
    QTest::newRow("empty list") << QStringList{"--speed", ""} + outputs << "empty";
    QTest::newRow("range step 0") << QStringList{"--speed", "1:5:0"} + outputs << "step of 0";
    QTest::newRow("step-ms 0") << QStringList{"--step-ms", "0"} + outputs << "--step-ms";
    QTest::newRow("repeats 0") << QStringList{"--repeats", "0"} + outputs << "--repeats";
    QTest::newRow("unknown plot extension") << small + QStringList{"--csv", "rows.csv", "--plot", "hits.gif"} << ".png or .svg";
    QTest::newRow("csv in a missing directory") << small + QStringList{"--csv", "missing/rows.csv", "--plot", "hits.png"}
                                                << "missing/rows.csv";
    QTest::newRow("plot in a missing directory") << small + QStringList{"--csv", "rows.csv", "--plot", "missing/hits.png"}
                                                 << "missing/hits.png";
    QTest::newRow("summary onto a directory") << small + QStringList{"--csv", "rows.csv", "--summary", "."} << "directory";
    QTest::newRow("one file under two names") << small + QStringList{"--csv", "rows.csv", "--summary", "./rows.csv"}
                                              << "are one file";
    // 10^9 crossings: refused before any memory is taken for them (it used to be 88 bytes each).
    QTest::newRow("a sweep that cannot finish") << QStringList{"--speed", "0.01:10:0.01", "--width", "2400", "--repeats", "1000000", "--csv", "rows.csv"}
                                                << "1000000000 crossings would take some ";
    QTest::newRow("resume with settings") << QStringList{"--resume", "rows.csv", "--speed", "3"} << "--resume takes no --speed";
    QTest::newRow("resume of a missing file") << QStringList{"--resume", "nothing.csv"} << "nothing.csv";
    // Values with no physical meaning, each refused with its bound and the reason for it.
    QTest::newRow("speed of a rocket") << QStringList{"--speed", "100000000"} + outputs << "outside 0.01 to 15 m/s";
    QTest::newRow("speed of a snail") << QStringList{"--speed", "0.0001"} + outputs << "outside 0.01 to 15 m/s";
    QTest::newRow("rain speed of a meteor") << QStringList{"--rain-speed", "1e8"} + outputs << "outside 0.1 to 50 m/s";
    QTest::newRow("wind beyond any gust") << QStringList{"--wind", "100000"} + outputs << "strongest gust";
    QTest::newRow("a step that jumps the drops") << QStringList{"--step-ms", "1000", "--speed", "10"} + outputs
                                                 << "use at most 41 ms";
    QTest::newRow("a step the rain falls through") << QStringList{"--step-ms", "500", "--speed", "0.5"} + outputs
                                                   << "use at most 377 ms";
    QTest::newRow("bad shard") << QStringList{"--shard", "3/2"} + outputs << "--shard";
    QTest::newRow("unknown option") << QStringList{"--fast"} + outputs << "--fast";
    const QStringList physical = {"--rain-rate", "10", "--repeats", "2", "--csv", "rows.csv", "--summary",
                                  "summary.csv", "--plot", "water.png"};
    QTest::newRow("pixel option in the physical mode") << physical + QStringList{"--amount", "5"}
                                                       << "--amount belongs to the pixel mode";
    QTest::newRow("physical option in the pixel mode") << outputs + QStringList{"--cross-wind", "2"}
                                                       << "--cross-wind belongs to the physical mode";
    QTest::newRow("body of two sides") << physical + QStringList{"--body", "1.7,0.3"} << "--body";
    QTest::newRow("negative rain rate") << QStringList{"--rain-rate=-3"} + physical.mid(2) << "rain rate";
    QTest::newRow("merge of a missing file") << QStringList{"merge", "nothing.csv", "--csv", "rows.csv"} << "nothing.csv";
    QTest::newRow("lean on an ellipse") << physical + QStringList{"--body-shape", "ellipse", "--lean", "10"}
                                        << "a lean is for the box only, not the ellipse";
    QTest::newRow("umbrella under the head") << physical + QStringList{"--umbrella", "0.5,1.5"}
                                             << "must be above the body's top";
    QTest::newRow("best of one speed") << QStringList{"--rain-rate", "10", "--speed", "2", "--best"}
                                       << "--best looks within a range of speeds";
    QTest::newRow("best with a plot") << physical + QStringList{"--best"} << "writes no --csv";
    QTest::newRow("pixel lean on an ellipse") << outputs + QStringList{"--body-shape", "ellipse", "--lean", "10"}
                                              << "a lean is for the box only, not the ellipse";
    QTest::newRow("pixel lean on the figure") << outputs + QStringList{"--body-shape", "figure", "--lean=-3"}
                                              << "a lean is for the box only, not the figure";
    QTest::newRow("pixel lean too far") << outputs + QStringList{"--lean", "75"}
                                        << "lean must be at most 60 degrees either way, not 75";
    QTest::newRow("pixel shape unknown") << outputs + QStringList{"--body-shape", "sphere"}
                                         << "--body-shape: give box, ellipse or figure";
}

void SweepToolTest::badInputIsOneLineExitTwoAndNoFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const Run run = RunTool(arguments, dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith("showerwalk-sweep: "), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    QVERIFY2(Entries(dir.path()).isEmpty(), qPrintable(Entries(dir.path()).join(' ')));
}

void SweepToolTest::helpAndVersion()
{
    QTemporaryDir dir;
    const Run help = RunTool({"--help"}, dir.path());
    QCOMPARE(help.exitCode, 0);
    for (const char* option : {"--speed", "--rain-speed", "--wind", "--amount", "--width", "--height", "--repeats",
                               "--seed", "--jobs", "--step-ms", "--csv", "--summary", "--plot", "--shard", "--quiet",
                               "merge"})
        QVERIFY2(help.out.contains(option), option);
    // Every status a run can end with, and merge's options, on the one page the manual
    // is made of; merge's own page does not promise what a merge never keeps.
    for (const char* line : {"  129  hung up", "  130  interrupted", "  143  terminated", "Options of merge:",
                             "Arguments of merge:"})
        QVERIFY2(help.out.contains(line), line);
    const Run mergeHelp = RunTool({"merge", "--help"}, dir.path());
    QCOMPARE(mergeHelp.exitCode, 0);
    QVERIFY(mergeHelp.out.contains("--summary"));
    QVERIFY(!mergeHelp.out.contains("finished crossings written"));
    QVERIFY(mergeHelp.out.contains("nothing is written"));
    // Folded to the terminal's width, however narrow.
    for (const int columns : {80, 45}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("COLUMNS", QString::number(columns));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE), {"--help"});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray text = process.readAllStandardOutput();
        QVERIFY(text.contains("--step-ms"));
        for (const QByteArray& line : text.split('\n'))
            QVERIFY2(line.size() <= columns, line.constData());
    }
    const Run version = RunTool({"--version"}, dir.path());
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("showerwalk-sweep " SHOWERWALK_PROJECT_VERSION "\n"));
}

void SweepToolTest::aLongRunSaysSoBeforeItStarts()
{
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE), {"--repeats", "1000000", "--jobs", "2", "--csv", "rows.csv"});
    QVERIFY(process.waitForStarted());
    QByteArray err;
    while (!err.contains('\n')) {
        QVERIFY2(process.waitForReadyRead(60000), "no note arrived");
        err += process.readAllStandardError();
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(err.startsWith("showerwalk-sweep: note: 20000000 crossings will take about "), err.constData());
    QVERIFY2(err.contains(" hours on 2 cores"), err.constData());
    QCOMPARE(process.exitCode(), 130);

    // A short one, and one told to be quiet, say nothing.
    const Run small = RunTool(kSmallSweep, dir.path());
    QVERIFY(small.err.isEmpty());
}

void SweepToolTest::resumeCompletesACutShortRunByteForByte_data()
{
    QTest::addColumn<QStringList>("sweep");
    QTest::addColumn<QByteArray>("setting");  // a setting's columns in every row,
    QTest::addColumn<QByteArray>("edited");   // and the same edited
    const QStringList pixel = {"--width", "120", "--speed", "2:10:4", "--rain-speed", "2,4.5", "--repeats", "20",
                               "--seed", "9", "--jobs", "2"};
    const QStringList physical = {"--rain-rate", "2", "--speed", "1,4", "--distance", "20", "--repeats", "40",
                                  "--seed", "9", "--jobs", "2"};
    QTest::newRow("a whole pixel sweep") << pixel << QByteArray(",120,55,20,") << QByteArray(",120,56,20,");
    QTest::newRow("a pixel shard") << pixel + QStringList{"--shard", "2/3"} << QByteArray(",120,55,20,")
                                   << QByteArray(",120,56,20,");
    QTest::newRow("a whole physical sweep") << physical << QByteArray(",0.43,20,0,0,20,")
                                            << QByteArray(",0.43,21,0,0,20,");
    QTest::newRow("a physical shard") << physical + QStringList{"--shard", "2/3"} << QByteArray(",0.43,20,0,0,20,")
                                      << QByteArray(",0.43,20,0,0,21,");
    QTest::newRow("a body in 3-D") << kSmallWalkerSweep << QByteArray(",walker,0,0,0,2,0,0,20,")
                                   << QByteArray(",walker,0,0,0,3,0,0,20,");
}

// A run cut short, completed with --resume, is what one run writes: rows, summary and
// table, byte for byte. The cut-short files are made from a whole run's rows as a cut
// leaves them (a run of finished rows, then a few that finished past the first
// unfinished one, then the interrupted line; or, killed outright, half a row), so that
// the test does not depend on when a signal lands.
void SweepToolTest::resumeCompletesACutShortRunByteForByte()
{
    QFETCH(QStringList, sweep);
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, edited);
    QTemporaryDir dir;
    const Run whole = RunTool(sweep + QStringList{"--csv", "whole.csv", "--summary", "whole-summary.csv"}, dir.path());
    QCOMPARE(whole.exitCode, 0);
    const QByteArray rows = Contents(dir.filePath("whole.csv"));
    QByteArray header;
    for (const QByteArray& line : rows.split('\n')) {
        if (line.startsWith('#') || line.startsWith("crossing,"))
            header += line + '\n';
    }
    const QList<QByteArray> data = DataRows(rows);
    QVERIFY(data.size() > 20);
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    QByteArray interrupted = header;
    for (qsizetype r = 0; r < data.size() / 3; ++r)
        interrupted += data[r] + '\n';
    for (qsizetype r = data.size() / 2; r < data.size() / 2 + 3; ++r)
        interrupted += data[r] + '\n';
    interrupted += "# interrupted: " + QByteArray::number(data.size() / 3 + 3) + " of " +
                   QByteArray::number(data.size()) + " crossings finished\n";
    write("part.csv", interrupted);
    QByteArray killed = header;
    for (qsizetype r = 0; r < data.size() / 4; ++r)
        killed += data[r] + '\n';
    killed += data[data.size() / 4].left(9);
    write("killed.csv", killed);

    const Run resumed = RunTool({"--resume", "part.csv", "--summary", "part-summary.csv", "--jobs", "2"}, dir.path());
    QCOMPARE(resumed.exitCode, 0);
    QCOMPARE(Contents(dir.filePath("part.csv")), rows);
    QCOMPARE(Contents(dir.filePath("part-summary.csv")), Contents(dir.filePath("whole-summary.csv")));
    QCOMPARE(resumed.out, whole.out);
    const Run afterKill = RunTool({"--resume", "killed.csv", "--quiet"}, dir.path());
    QCOMPARE(afterKill.exitCode, 0);
    QCOMPARE(Contents(dir.filePath("killed.csv")), rows);

    // A finished file resumes into itself; an edited one is refused, naming its line.
    const Run again = RunTool({"--resume", "whole.csv", "--csv", "again.csv"}, dir.path());
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(Contents(dir.filePath("again.csv")), Contents(dir.filePath("whole.csv")));
    QByteArray editedFile = Contents(dir.filePath("whole.csv"));
    QVERIFY(editedFile.contains(setting));
    editedFile.replace(setting, edited);
    QFile file(dir.filePath("edited.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(editedFile);
    file.close();
    const Run refused = RunTool({"--resume", "edited.csv"}, dir.path());
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("\"edited.csv\", line "), refused.err.constData());
    QCOMPARE(Contents(dir.filePath("edited.csv")), editedFile);
}

// A device node and a named pipe made in a scratch directory (never the machine's own
// /dev entries), a link and a file of its own mode: each is written as what it is.
void SweepToolTest::outputsNeverReplaceWhatIsNotARegularFile()
{
    QTemporaryDir dir;
    const auto modeOf = [&](const char* name) {
        struct stat status {};
        return lstat(QFile::encodeName(dir.filePath(name)).constData(), &status) == 0 ? status.st_mode : mode_t{0};
    };
    // A named pipe takes the rows as they come; its reader gets them all.
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath("rows.fifo")).constData(), 0600) == 0);
    QProcess reader;
    reader.setWorkingDirectory(dir.path());
    reader.start("cat", {"rows.fifo"});
    QVERIFY(reader.waitForStarted());
    const Run piped = RunTool(kSmallSweep + QStringList{"--csv", "rows.fifo", "--quiet"}, dir.path());
    QCOMPARE(piped.exitCode, 0);
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(DataRows(reader.readAllStandardOutput()).size(), 30);
    QVERIFY(S_ISFIFO(modeOf("rows.fifo")));

    // A link is followed; its target keeps its mode, and the link stays a link.
    QVERIFY(QDir(dir.path()).mkdir("results"));
    QFile target(dir.filePath("results/summary.csv"));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("earlier\n");
    target.close();
    QVERIFY(chmod(QFile::encodeName(target.fileName()).constData(), 0640) == 0);
    QVERIFY(QFile::link("results/summary.csv", dir.filePath("summary.csv")));
    const Run linked = RunTool(kSmallSweep + QStringList{"--summary", "summary.csv"}, dir.path());
    QCOMPARE(linked.exitCode, 0);
    QVERIFY(S_ISLNK(modeOf("summary.csv")));
    QVERIFY(Contents(target.fileName()).startsWith("# showerwalk-sweep "));
    QCOMPARE(modeOf("results/summary.csv") & 07777, mode_t{0640});

    // Devices, where this machine lets us make them: the null device takes the rows and
    // stays a device; the full one fails the write with exit 1 and stays a device too.
    if (mknod(QFile::encodeName(dir.filePath("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod(QFile::encodeName(dir.filePath("full")).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        QSKIP("cannot make device nodes here (not root)");
    const Run toNull = RunTool(kSmallSweep + QStringList{"--csv", "null", "--summary", "s.csv"}, dir.path());
    QCOMPARE(toNull.exitCode, 0);
    QVERIFY(S_ISCHR(modeOf("null")));
    const Run merged = RunTool({"merge", "rows.csv", "--csv", "full"}, dir.path());
    QCOMPARE(merged.exitCode, 2); // no rows.csv: refused before any output
    const Run rows = RunTool(kSmallSweep + QStringList{"--csv", "rows.csv"}, dir.path());
    QCOMPARE(rows.exitCode, 0);
    const Run toFull = RunTool({"merge", "rows.csv", "--csv", "full", "--quiet"}, dir.path());
    QCOMPARE(toFull.exitCode, 1);
    QVERIFY2(toFull.err.contains("No space left"), toFull.err.constData());
    QVERIFY(S_ISCHR(modeOf("full")));
    QCOMPARE(Entries(dir.path()), (QStringList{"full", "null", "results", "rows.csv", "rows.fifo", "s.csv", "summary.csv"}));
}

// The columns of a summary CSV row, by the names of its column line.
QMap<QString, QString> SummaryFields(const QByteArray& csv, int row)
{
    QList<QByteArray> names;
    QList<QList<QByteArray>> rows;
    for (const QByteArray& line : csv.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (names.isEmpty())
            names = line.split(',');
        else
            rows << line.split(',');
    }
    QMap<QString, QString> fields;
    for (qsizetype i = 0; row < rows.size() && i < names.size() && i < rows[row].size(); ++i)
        fields.insert(QString::fromUtf8(names[i]), QString::fromUtf8(rows[row][i]));
    return fields;
}

// At the settings a user gets without asking (100 m, the default body and step), with one
// drop size and the spectrum, still air, a head wind and a tail wind faster than the
// walker: each point's mean within 3 % of the box formula, as the summary CSV has it, and
// its faces adding up to its water.
void SweepToolTest::thePhysicalModesWaterHoldsTheBoxFormula()
{
    QTemporaryDir dir;
    for (const char* drops : {"marshall-palmer", "2"}) {
        const Run run = RunTool({"--rain-rate", "10", "--drop-size", drops, "--speed", "1,4", "--wind=-2,0,3",
                                 "--repeats", "3", "--summary", "summary.csv"},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("Water per crossing, mL"));
        const QByteArray summary = Contents(dir.filePath("summary.csv"));
        for (int row = 0; row < 6; ++row) {
            const QMap<QString, QString> fields = SummaryFields(summary, row);
            QCOMPARE(fields.value("drop_size"), QString::fromLatin1(drops));
            const double water = fields.value("water_ml").toDouble();
            const double predicted = fields.value("predicted_water_ml").toDouble();
            QVERIFY2(std::abs(water / predicted - 1.0) < 0.03, qPrintable(fields.value("water_ml")));
            const double faces = fields.value("water_front_ml").toDouble() + fields.value("water_top_ml").toDouble() +
                fields.value("water_back_ml").toDouble() + fields.value("water_side_ml").toDouble();
            QVERIFY(std::abs(faces - water) < 1e-9 * water);
        }
    }
}

void SweepToolTest::thePhysicalModesPlotIsInMillilitres()
{
    QTemporaryDir dir;
    const Run run = RunTool({"--rain-rate", "10", "--speed", "1,3", "--repeats", "2", "--distance", "20", "--plot",
                             "water.svg", "--csv", "rows.csv"},
                            dir.path());
    QCOMPARE(run.exitCode, 0);
    QXmlStreamReader reader(Contents(dir.filePath("water.svg")));
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("text"))
            texts << reader.readElementText();
    }
    const QString all = texts.join(' ');
    QVERIFY2(all.contains("mean water per crossing (mL)"), qPrintable(all));
    QVERIFY(all.contains("box formula"));
    const Run ellipse = RunTool({"--rain-rate", "10", "--speed", "1,3", "--repeats", "2", "--distance", "20",
                                 "--body-shape", "ellipse", "--plot", "ellipse.svg"},
                                dir.path());
    QCOMPARE(ellipse.exitCode, 0);
    QXmlStreamReader ellipseReader(Contents(dir.filePath("ellipse.svg")));
    QStringList ellipseTexts;
    while (!ellipseReader.atEnd()) {
        if (ellipseReader.readNext() == QXmlStreamReader::StartElement && ellipseReader.name() == QStringLiteral("text"))
            ellipseTexts << ellipseReader.readElementText();
    }
    const QString ellipseAll = ellipseTexts.join(' ');
    QVERIFY2(ellipseAll.contains("ellipse"), qPrintable(ellipseAll));
    QVERIFY2(ellipseAll.contains("the shape's theory"), qPrintable(ellipseAll));
    const QByteArray rows = Contents(dir.filePath("rows.csv"));
    QVERIFY(rows.contains("\ncrossing,speed,rain_rate,drop_size,body_height,body_depth,body_breadth,distance,wind,"
                          "cross_wind,step_ms,repeat,seed,water_ml,water_front_ml,water_top_ml,water_back_ml,"
                          "water_side_ml,seconds,predicted_water_ml\n"));
    QCOMPARE(DataRows(rows).size(), 4);
}

// A pixel sweep of a leaning box: its rows and summary name the shape, its table and plot
// say it, its header's command line runs it again to the same file, and its shards merge
// into that file byte for byte; the box's rows keep their columns.
void SweepToolTest::aShapedPixelSweepNamesItsShapeRerunsAndMerges()
{
    QTemporaryDir dir;
    const QStringList sweep = {"--width", "120", "--speed", "1,4", "--repeats", "3", "--body-shape", "box", "--lean", "20"};
    const Run whole = RunTool(sweep + QStringList{"--csv", "whole.csv", "--summary", "whole-summary.csv", "--plot",
                                                  "whole.svg"},
                              dir.path());
    QCOMPARE(whole.exitCode, 0);
    QVERIFY(whole.out.contains("box body leaning 20 deg"));
    const QByteArray rows = Contents(dir.filePath("whole.csv"));
    QVERIFY(rows.contains("\ncrossing,speed,rain_speed,wind,amount,width,height,body_shape,lean,step_ms,"));
    QVERIFY(Contents(dir.filePath("whole-summary.csv")).contains("\npoint,speed,rain_speed,wind,amount,width,height,body_shape,lean,count,"));
    const QList<QByteArray> data = DataRows(rows);
    QCOMPARE(data.size(), 2 * 3);
    for (const QByteArray& row : data) {
        QCOMPARE(row.split(',').value(7), QByteArray("box"));
        QCOMPARE(row.split(',').value(8), QByteArray("20"));
        QCOMPARE(row.split(',').last(), QByteArray("nan")); // no step model for a shape
    }
    QVERIFY(Contents(dir.filePath("whole.svg")).contains("box body leaning 20 deg"));

    // The header's command line, run as it stands.
    const QByteArray prefix = "# command: showerwalk-sweep ";
    const qsizetype at = rows.indexOf(prefix);
    QVERIFY(at >= 0);
    const QByteArray line = rows.mid(at + prefix.size(), rows.indexOf('\n', at) - at - prefix.size());
    QStringList again = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
    QVERIFY(again.contains(QStringLiteral("--lean")));
    const Run rerun = RunTool(again + QStringList{"--csv", "again.csv"}, dir.path());
    QCOMPARE(rerun.exitCode, 0);
    QCOMPARE(Contents(dir.filePath("again.csv")), rows);

    for (int k = 1; k <= 2; ++k) {
        const Run run = RunTool(sweep + QStringList{"--shard", QStringLiteral("%1/2").arg(k), "--csv",
                                                    QStringLiteral("shard%1.csv").arg(k)},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
    }
    const Run merge = RunTool({"merge", "shard2.csv", "shard1.csv", "--csv", "merged.csv", "--summary",
                               "merged-summary.csv"},
                              dir.path());
    QVERIFY2(merge.exitCode == 0, merge.err.constData());
    QCOMPARE(Contents(dir.filePath("merged.csv")), rows);
    QCOMPARE(Contents(dir.filePath("merged-summary.csv")), Contents(dir.filePath("whole-summary.csv")));

    // The box left upright writes the columns it always did.
    const Run box = RunTool({"--width", "120", "--speed", "1", "--repeats", "1", "--body-shape", "box", "--csv", "box.csv"},
                            dir.path());
    QCOMPARE(box.exitCode, 0);
    QVERIFY(!Contents(dir.filePath("box.csv")).contains("body_shape"));
    QVERIFY(!box.out.contains("body"));
}

QTEST_GUILESS_MAIN(SweepToolTest)
#include "SweepToolTest.moc"
