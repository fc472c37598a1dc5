// showerwalk_results_screenshot <chart.png> <sweep.png> [<real-rain.png>]: runs the program,
// walks seven times at two rain speeds, photographs the results chart, runs the default
// sweep under a tail wind of 2 m/s in the sweep window, photographs it once finished, then
// (given a third path) runs the "실제 비" mode's default sweep for an ellipse under a 2 m/s
// tail wind and photographs that, and
// closes the program. For the documentation's pictures (scripts/results-screenshots.sh);
// not installed.
#include "platform/ui/CWinApp.h"
#include "platform/ui/WindowInternals.h"
#include "res/resource.h"
#include "ui/CResultsChartWnd.h"
#include "ui/CShowerwalkDlg.h"
#include "ui/CSweepWnd.h"
#include "ui/RealRainPage.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// One step after another, looked at every 50 ms on the user-interface thread.
class Driver {
public:
    Driver(QString chartPath, QString sweepPath, QString realRainPath)
        : m_chartPath(std::move(chartPath)), m_sweepPath(std::move(sweepPath)), m_realRainPath(std::move(realRainPath))
    {
    }

    void Tick()
    {
        auto* dialog = dynamic_cast<CShowerwalkDlg*>(AfxGetMainWnd());
        QWidget* window = platform::ui::WidgetOf(dialog);
        if (!dialog || !window || !window->isVisible())
            return;
        if (!m_clock.isValid()) {
            m_clock.start(); // the rain fills the field first
            return;
        }
        switch (m_stage) {
        case Stage::Walks:
            return Walk(*dialog);
        case Stage::Chart:
            return Chart(*dialog);
        case Stage::Sweep:
            return Sweep(*dialog);
        case Stage::RealRain:
            return RealRain(*dialog);
        case Stage::Done:
            return;
        }
    }

private:
    enum class Stage { Walks, Chart, Sweep, RealRain, Done };
    struct Step {
        const char* speed;
        int rainSteps; // slider steps to the right before the walk
    };
    static constexpr Step kWalks[] = {{"10", 0}, {"5", 0}, {"2.5", 0}, {"1.5", 0},
                                      {"10", 4}, {"5", 0}, {"2.5", 0}};

    template <class Widget>
    static Widget* Child(CWnd& dialog, int id)
    {
        return qobject_cast<Widget*>(platform::ui::WidgetOf(dialog.GetDlgItem(id)));
    }

    void Walk(CShowerwalkDlg& dialog)
    {
        auto* results = Child<QListWidget>(dialog, IDC_RESULT_LIST);
        if (m_started > results->count() || m_clock.elapsed() < 800)
            return; // the walk before is still under way
        if (m_started == static_cast<int>(std::size(kWalks))) {
            dialog.OpenResultsChart();
            m_stage = Stage::Chart;
            m_clock.restart();
            return;
        }
        const Step& step = kWalks[m_started];
        auto* rain = Child<QAbstractSlider>(dialog, IDC_RAIN_SPEED_SLIDER);
        for (int i = 0; i < step.rainSteps; ++i)
            rain->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        Child<QLineEdit>(dialog, IDC_PERSON_SPEED_EDIT)->setText(QString::fromLatin1(step.speed));
        Child<QAbstractButton>(dialog, IDC_SIMULATE)->click();
        ++m_started;
        m_clock.restart();
    }

    void Chart(CShowerwalkDlg& dialog)
    {
        if (m_clock.elapsed() < 1000)
            return;
        CResultsChartWnd* chart = dialog.ResultsChart();
        Save(*chart, m_chartPath);
        // The default sweep under a tail wind of 2 m/s, whose fewest hits are at the wind's
        // own speed, and whose rain slants in the live view.
        CSweepWnd* sweep = chart->OpenSweepWindow();
        sweep->findChild<QLineEdit*>(QStringLiteral("wind"))->setText(QStringLiteral("2"));
        sweep->RunSweep();
        m_stage = Stage::Sweep;
        m_clock.restart();
    }

    void Sweep(CShowerwalkDlg& dialog)
    {
        CSweepWnd* sweep = dialog.ResultsChart()->SweepWindow();
        if (sweep->Running()) {
            m_clock.restart();
            return;
        }
        if (m_clock.elapsed() < 1500)
            return; // the live rain keeps falling meanwhile
        Save(*sweep, m_sweepPath);
        if (m_realRainPath.isEmpty()) {
            m_stage = Stage::Done;
            Child<QAbstractButton>(dialog, IDCANCEL)->click();
            return;
        }
        // The "실제 비" mode's default sweep, 1 to 8 m/s over 100 m in 10 mm/h, of the
        // ellipse under a tail wind of 2 m/s: its driest speed lies inside the range.
        sweep->findChild<QRadioButton*>(QStringLiteral("realRainMode"))->click();
        sweep->RealRain()->findChild<QComboBox*>(QStringLiteral("bodyShape"))->setCurrentIndex(2);
        sweep->RealRain()->findChild<QLineEdit*>(QStringLiteral("waterWind"))->setText(QStringLiteral("2"));
        sweep->RealRain()->RunSweep();
        m_stage = Stage::RealRain;
        m_clock.restart();
    }

    void RealRain(CShowerwalkDlg& dialog)
    {
        CSweepWnd* sweep = dialog.ResultsChart()->SweepWindow();
        if (sweep->Running()) {
            m_clock.restart();
            return;
        }
        if (m_clock.elapsed() < 500)
            return;
        Save(*sweep, m_realRainPath);
        m_stage = Stage::Done;
        Child<QAbstractButton>(dialog, IDCANCEL)->click();
    }

    static void Save(QWidget& window, const QString& path)
    {
        if (!window.grab().save(path, "PNG"))
            std::fprintf(stderr, "showerwalk_results_screenshot: could not save %s\n", path.toLocal8Bit().constData());
    }

    QString m_chartPath;
    QString m_sweepPath;
    QString m_realRainPath; // empty: no picture of the "실제 비" mode
    QElapsedTimer m_clock;
    Stage m_stage = Stage::Walks;
    int m_started = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <chart.png> <sweep.png> [<real-rain.png>]\n",
                     argc > 0 ? argv[0] : "showerwalk_results_screenshot");
        return 2;
    }
    auto driver = std::make_shared<Driver>(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                           argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    int qtArgc = 1; // the paths are ours, not Qt's
    return AfxWinMain(qtArgc, argv, [driver] {
        auto* timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, timer, [driver] { driver->Tick(); });
        timer->start(50);
    });
}
