#include "NativeWindowWatch.h"

#include "DialogWindow.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define SHOWERWALK_HAVE_XCB 1
#endif

namespace platform::ui {
namespace {

// Found again by its name: without Q_OBJECT a class has no meta-object of its own for
// findChild to tell it by.
constexpr const char* kName = "platformNativeDestroyWatch";

#ifdef SHOWERWALK_HAVE_XCB
// A window beside the dialogs (a tool window of the program's) whose native window has
// gone: it closes as by its close box, so that it stops what it runs, and its widget goes,
// so that the window is made again, with a native window, when it is next opened.
void ForgetWindow(const QPointer<QWidget>& window)
{
    if (!window)
        return;
    window->close();
    if (window)
        window->deleteLater();
}
#endif

class DestroyWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DestroyWatch(QCoreApplication* application) : QObject(application)
    {
        setObjectName(kName);
        application->installNativeEventFilter(this);
    }
    ~DestroyWatch() override
    {
        if (auto* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
#ifdef SHOWERWALK_HAVE_XCB
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Our own destruction of a window comes through here too, but by then its widget
        // no longer knows the native window, so find() does not find it.
        QWidget* widget = QWidget::find(static_cast<WId>(destroyed->window));
        if (!widget)
            return false;
        // Out of the window system's event handling first.
        if (auto* dialog = dynamic_cast<DialogWindow*>(widget)) {
            QTimer::singleShot(0, dialog, [guard = QPointer<DialogWindow>(dialog)] {
                if (guard)
                    guard->NativeWindowDestroyed();
            });
        } else if (widget->isWindow() && (widget->windowType() == Qt::Window ||
                                          (widget->windowType() == Qt::Dialog && !qobject_cast<QDialog*>(widget)))) {
            // A plain window, or a window of the dialog's that is a dialog to the window
            // manager (OwnedWindowFlags); not a modal box, which has its own end.
            QTimer::singleShot(0, widget, [guard = QPointer<QWidget>(widget)] { ForgetWindow(guard); });
        }
#else
        (void)eventType;
        (void)message;
#endif
        return false;
    }
};

} // namespace

void WatchForNativeWindowsDestroyedOutside()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        return;
    new DestroyWatch(application);
}

} // namespace platform::ui
