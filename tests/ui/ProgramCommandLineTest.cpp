// The program's command line before any window: --help and --version alone answer and
// end the program; every other command line is left to Qt and the window.
#include "ui/ProgramCommandLine.h"

#include <QTest>

#include <sstream>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Runs AnswerCommandLine on "showerwalk" followed by arguments; -2 stands for "no answer".
int Answer(const std::vector<std::string>& arguments, std::ostream& out)
{
    std::vector<const char*> argv{"showerwalk"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    const std::optional<int> answered =
        showerwalk::AnswerCommandLine(static_cast<int>(argv.size() - 1), argv.data(), out);
    return answered.value_or(-2);
}

} // namespace

class ProgramCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void HelpAndVersionAloneAnswer()
    {
        std::ostringstream help;
        QCOMPARE(Answer({"--help"}, help), 0);
        QVERIFY(help.str().starts_with("Usage: showerwalk "));
        for (const char* named : {"--help", "--version", "-platform", "-display", "-style"})
            QVERIFY2(help.str().find(named) != std::string::npos, named);

        std::ostringstream version;
        QCOMPARE(Answer({"--version"}, version), 0);
        QCOMPARE(QString::fromStdString(version.str()), QStringLiteral("showerwalk " SHOWERWALK_PROJECT_VERSION "\n"));
    }

    void OtherCommandLinesGoToTheWindow_data()
    {
        QTest::addColumn<std::vector<std::string>>("arguments");
        QTest::newRow("none") << std::vector<std::string>{};
        QTest::newRow("a Qt option") << std::vector<std::string>{"-platform", "offscreen"};
        QTest::newRow("help after another argument") << std::vector<std::string>{"-reverse", "--help"};
        QTest::newRow("help with another argument") << std::vector<std::string>{"--help", "extra"};
        QTest::newRow("both") << std::vector<std::string>{"--version", "--help"};
        QTest::newRow("a longer word") << std::vector<std::string>{"--helpful"};
        QTest::newRow("a short form") << std::vector<std::string>{"-h"};
        QTest::newRow("a file name") << std::vector<std::string>{"rain.csv"};
    }

    void OtherCommandLinesGoToTheWindow()
    {
        QFETCH(std::vector<std::string>, arguments);
        std::ostringstream out;
        QCOMPARE(Answer(arguments, out), -2);
        QVERIFY(out.str().empty());
    }

    void AnOutputThatCannotBeWrittenFails()
    {
        for (const char* argument : {"--help", "--version"}) {
            std::ostringstream out;
            out.setstate(std::ios::badbit);
            QCOMPARE(Answer({argument}, out), 1);
        }
    }
};

QTEST_APPLESS_MAIN(ProgramCommandLineTest)
#include "ProgramCommandLineTest.moc"
