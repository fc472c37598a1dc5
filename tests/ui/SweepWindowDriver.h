#pragma once

// What the suites of the sweep window share to drive it as a person does: a small field
// that sweeps in moments, typing into a box, the 실제 비 page and its shape and umbrella,
// and the tool run again from a saved CSV's header.
#include "ui/CSweepWnd.h"
#include "ui/RealRainPage.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>

namespace test {

// How long to wait for what the workers do. Generous: a loaded machine running suites
// side by side (or under a sanitizer) can hold a worker up for seconds. Every wait on it
// is a polled condition, which ends as soon as it holds.
inline constexpr int kPatienceMs = 30000;

// A small field: 120 x 55 pixels, the dialog's proportions. Two engine workers.
inline SweepWindowOptions SmallField()
{
    SweepWindowOptions options;
    options.width = 120;
    options.height = 55;
    options.jobs = 2;
    options.previewWidth = 120;
    options.previewHeight = 55;
    return options;
}

// Replaces a box's text by typing, as a person does.
inline void Type(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Types into each box of a page named in `boxes`: name, text, name, text, ...
inline void TypeInto(QWidget* page, const QStringList& boxes)
{
    for (qsizetype i = 0; i + 1 < boxes.size(); i += 2) {
        auto* box = page->findChild<QLineEdit*>(boxes[i]);
        QVERIFY2(box, qPrintable(boxes[i]));
        Type(box, boxes[i + 1]);
    }
}

// The object names of what either page shows of its sweep, the pixel page's or the
// 실제 비 page's.
struct PageNames {
    const char* run;
    const char* cancel;
    const char* progress;
    const char* status;
    const char* chart;
};

inline PageNames NamesOf(bool physical)
{
    if (physical)
        return {"waterRun", "waterCancel", "waterProgress", "waterTimeLeft", "waterChart"};
    return {"run", "cancel", "progress", "timeLeft", "sweepChart"};
}

// Shows the sweep window's "실제 비" mode by a click on its choice.
inline RealRainPage* ShowRealRain(CSweepWnd& window)
{
    QTest::mouseClick(window.findChild<QRadioButton*>("realRainMode"), Qt::LeftButton);
    return window.RealRain();
}

// Shows the window and, once it has the keyboard, the page asked for: the 실제 비 page, or
// the pixel page (the window itself). Null when the window never became active.
inline QWidget* ShownPage(CSweepWnd& window, bool physical)
{
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    return physical ? static_cast<QWidget*>(ShowRealRain(window)) : &window;
}

// A physical sweep of nine short walks (5 m), a fraction of a second of work.
inline void TypeShortWalks(QWidget* page)
{
    Type(page->findChild<QLineEdit*>("waterSpeedFrom"), QStringLiteral("2"));
    Type(page->findChild<QLineEdit*>("waterSpeedTo"), QStringLiteral("4"));
    Type(page->findChild<QLineEdit*>("waterSpeedStep"), QStringLiteral("1"));
    Type(page->findChild<QLineEdit*>("waterRepeats"), QStringLiteral("3"));
    Type(page->findChild<QLineEdit*>("distance"), QStringLiteral("5"));
}

// Chooses the body's shape by the keyboard, `downs` places below the upright box.
inline void ChooseShape(QWidget* page, int downs)
{
    auto* shape = page->findChild<QComboBox*>("bodyShape");
    shape->setFocus();
    QTest::keyClick(shape, Qt::Key_Home);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(shape, Qt::Key_Down);
}

// Opens the umbrella with a click on its box, its sizes as they are.
inline void TickUmbrella(QWidget* page)
{
    auto* umbrella = page->findChild<QCheckBox*>("umbrella");
    if (!umbrella->isChecked())
        QTest::mouseClick(umbrella, Qt::LeftButton, {}, QPoint(6, umbrella->height() / 2));
    QVERIFY(umbrella->isChecked());
}

// Opens the umbrella with a click and types its half-width and height.
inline void OpenUmbrella(QWidget* page, const QString& radius, const QString& height)
{
    TickUmbrella(page);
    Type(page->findChild<QLineEdit*>("umbrellaRadius"), radius);
    Type(page->findChild<QLineEdit*>("umbrellaHeight"), height);
}

// The options of the command line in a CSV's header ("# command: showerwalk-sweep ..."),
// after the tool's name; empty when it has none.
inline QString HeaderCommand(const QByteArray& csv)
{
    static constexpr char kCommand[] = "# command: showerwalk-sweep ";
    for (const QByteArray& line : csv.split('\n'))
        if (line.startsWith(kCommand))
            return QString::fromUtf8(line.mid(int(sizeof kCommand - 1)));
    return {};
}

#ifdef SHOWERWALK_SWEEP_TOOL
// The sweep tool run on `options` to its end: what it wrote, and how it ended (-1: it did
// not end in time).
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray errors;
};

inline ToolRun RunSweepTool(const QStringList& options)
{
    QProcess tool;
    tool.start(QStringLiteral(SHOWERWALK_SWEEP_TOOL), options);
    ToolRun run;
    if (!tool.waitForFinished(kPatienceMs))
        return run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput();
    run.errors = tool.readAllStandardError();
    return run;
}

// The tool run again from a saved CSV's header, its CSV on standard output.
inline ToolRun RerunHeader(const QByteArray& csv, const QStringList& more = {})
{
    return RunSweepTool(QProcess::splitCommand(HeaderCommand(csv)) << "--csv" << "-" << more);
}
#endif

} // namespace test
