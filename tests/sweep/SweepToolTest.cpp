// showerwalk-sweep as its users run it: the built executable, on small fields (120 pixels
// wide) and few crossings, so that every run takes a fraction of a second.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <csignal>

namespace {

const QStringList kSmallSweep = {QStringLiteral("--width"),   QStringLiteral("120"), QStringLiteral("--speed"),
                                 QStringLiteral("2:10:4"),    QStringLiteral("--rain-speed"),
                                 QStringLiteral("2,4.5"),     QStringLiteral("--repeats"), QStringLiteral("5")};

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

// Every entry of a directory, hidden ones (the temporary files of unfinished outputs)
// included.
QStringList Entries(const QString& directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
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
    void shardsMergeIntoWhatOneRunWrites();
    void theHeadersCommandLineMakesTheSameRows();
    void theTableGoesToStandardOutputUnlessTheRowsDo();
    void plotsAreWrittenAsPngAndSvg();
    void anInterruptKeepsTheFinishedRowsAndExitsWith130();
    void aFailedWriteIsExitOneAndLeavesNoFile();
    void badInputIsOneLineExitTwoAndNoFile_data();
    void badInputIsOneLineExitTwoAndNoFile();
    void helpAndVersion();
    void thePhysicalModesWaterHoldsTheBoxFormula();
    void thePhysicalModesPlotIsInMillilitres();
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

void SweepToolTest::shardsMergeIntoWhatOneRunWrites()
{
    QTemporaryDir dir;
    const Run whole = RunTool(kSmallSweep + QStringList{"--csv", "whole.csv", "--summary", "whole-summary.csv"}, dir.path());
    QCOMPARE(whole.exitCode, 0);
    for (int k = 1; k <= 4; ++k) {
        const QString shard = QStringLiteral("%1/4").arg(k);
        const Run run = RunTool(kSmallSweep + QStringList{"--shard", shard, "--jobs", "2", "--csv",
                                                          QStringLiteral("shard%1.csv").arg(k)},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
    }
    const Run merge = RunTool({"merge", "shard3.csv", "shard1.csv", "shard4.csv", "shard2.csv", "--csv", "merged.csv",
                               "--summary", "merged-summary.csv"},
                              dir.path());
    QCOMPARE(merge.exitCode, 0);
    QCOMPARE(Contents(dir.filePath("merged.csv")), Contents(dir.filePath("whole.csv")));
    QCOMPARE(Contents(dir.filePath("merged-summary.csv")), Contents(dir.filePath("whole-summary.csv")));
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

void SweepToolTest::anInterruptKeepsTheFinishedRowsAndExitsWith130()
{
    QTemporaryDir dir;
    // Far more crossings than finish before the interrupt, at the dialog's view.
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(SHOWERWALK_SWEEP_EXE),
                  {"--repeats", "1000", "--jobs", "2", "--csv", "-", "--summary", "summary.csv"});
    QVERIFY(process.waitForStarted());
    // Rows reach standard output as crossings finish: wait for the first.
    QByteArray out;
    while (DataRows(out).isEmpty()) {
        QVERIFY2(process.waitForReadyRead(60000), "no row arrived");
        out += process.readAllStandardOutput();
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    out += process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 130);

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
    QCOMPARE(Entries(dir.path()), QStringList{"summary.csv"});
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
    const Run version = RunTool({"--version"}, dir.path());
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("showerwalk-sweep " SHOWERWALK_PROJECT_VERSION "\n"));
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

QTEST_GUILESS_MAIN(SweepToolTest)
#include "SweepToolTest.moc"
