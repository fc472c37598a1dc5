#include "ScreenshotDriver.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/WindowInternals.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// One step of the script after another, checked every 50 ms on the user-interface thread.
class Driver {
public:
    explicit Driver(QString path) : m_path(std::move(path)) {}

    void Tick()
    {
        CWnd* dialog = AfxGetMainWnd();
        QWidget* window = platform::ui::WidgetOf(dialog);
        if (!window || !window->isVisible())
            return;
        auto* speed = Child<QLineEdit>(*dialog, IDC_PERSON_SPEED_EDIT);
        auto* simulate = Child<QAbstractButton>(*dialog, IDC_SIMULATE);
        auto* results = Child<QListWidget>(*dialog, IDC_RESULT_LIST);
        auto* cancel = Child<QAbstractButton>(*dialog, IDCANCEL);
        if (!speed || !simulate || !results || !cancel)
            return;

        static constexpr const char* kFinishedWalks[] = {"2.5", "5", "10"};
        constexpr int kFinished = static_cast<int>(std::size(kFinishedWalks));
        if (!m_clock.isValid()) {
            m_clock.start(); // let the rain fill the field first
            return;
        }
        if (m_started < kFinished) {
            if (m_started > results->count() || m_clock.elapsed() < 1000)
                return; // the previous walk is still under way
            speed->setText(QString::fromLatin1(kFinishedWalks[m_started]));
            simulate->click();
            ++m_started;
            return;
        }
        if (m_started == kFinished) {
            if (results->count() < kFinished)
                return;
            speed->setText(QStringLiteral("1.1"));
            simulate->click();
            ++m_started;
            m_clock.restart();
            return;
        }
        // 1.1 m/s over the 10.4 m of a crossing: after 4 s the person is near the middle.
        if (m_clock.elapsed() < 4000 || m_saved)
            return;
        m_saved = true;
        if (!window->grab().save(m_path, "PNG"))
            std::fprintf(stderr, "showerwalk_screenshot: could not save %s\n", m_path.toLocal8Bit().constData());
        cancel->click();
    }

private:
    template <class Widget>
    static Widget* Child(CWnd& dialog, int id)
    {
        CWnd* item = dialog.GetDlgItem(id);
        return qobject_cast<Widget*>(platform::ui::WidgetOf(item));
    }

    QString m_path;
    QElapsedTimer m_clock;
    int m_started = 0;
    bool m_saved = false;
};

} // namespace

void StartScreenshotDriver(const QString& path)
{
    auto driver = std::make_shared<Driver>(path);
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [driver] { driver->Tick(); });
    timer->start(50);
}
