#include "windowwatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// Sees every xcb event before Qt handles it; Qt selects structure events on
// its windows, so a DestroyNotify arrives for each of them.
class DestroyWatch final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit DestroyWatch(QCoreApplication *application) : QObject(application)
    {
        application->installNativeEventFilter(this);
    }

    void watch(QWidget *window) { windows.append(window); }

    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const xcb_window_t gone = static_cast<const xcb_destroy_notify_event_t *>(message)->window;
        windows.removeAll(nullptr);
        for (QWidget *window : qAsConst(windows)) {
            // Compared with the id in use now: a native window that Qt itself
            // replaced (for another X screen) is no loss.
            if (window->internalWinId() == gone)
                QMetaObject::invokeMethod(
                    window, [window] { window->close(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> windows;
};

} // namespace

void closeWhenDestroyedFromOutside(QWidget *window)
{
    static QPointer<DestroyWatch> instance;
    if (!instance)
        instance = new DestroyWatch(QCoreApplication::instance());
    instance->watch(window);
}
