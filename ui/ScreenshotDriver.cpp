#include "ScreenshotDriver.h"

#include "platform/ui/CWinApp.h"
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
#include <cstdlib>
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
        QWidget* window = dialog ? dialog->Widget() : nullptr;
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
            std::fprintf(stderr, "showerwalk: could not save %s\n", m_path.toLocal8Bit().constData());
        cancel->click();
    }

private:
    template <class Widget>
    static Widget* Child(CWnd& dialog, int id)
    {
        CWnd* item = dialog.GetDlgItem(id);
        return item ? qobject_cast<Widget*>(item->Widget()) : nullptr;
    }

    QString m_path;
    QElapsedTimer m_clock;
    int m_started = 0;
    bool m_saved = false;
};

} // namespace

std::function<void()> ScreenshotDriverFromEnvironment()
{
    const char* path = std::getenv("SHOWERWALK_SCREENSHOT");
    if (!path || !*path)
        return {};
    return [file = QString::fromLocal8Bit(path)] {
        auto driver = std::make_shared<Driver>(file);
        auto* timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, timer, [driver] { driver->Tick(); });
        timer->start(50);
    };
}
