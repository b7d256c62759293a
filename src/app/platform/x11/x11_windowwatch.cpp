// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "x11_windowsystem.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <xcb/xcb.h>

#include <utility>

namespace {

// Sees every xcb event before Qt handles it; Qt selects structure events on
// its windows, so a DestroyNotify arrives for each of them.
//
// Requests about a window that Qt made before its DestroyNotify was handled
// (a frame's image put, the graphics context for it, a move) still reach the
// server after the window is gone, and so do those Qt makes as it tears the
// window down; the server answers each with an error, which Qt would print.
// The errors come on the same connection after the notice, so once a watched
// window is known to be gone, its errors are dropped here: those about its id
// (BadWindow, BadDrawable) and, after a graphics context for it could not be
// made, those about that context (BadGC). The same holds for a window of
// another program that ours lived in, once its loss is known (Qt walks up
// the tree through it). No other error is touched.
class DestroyWatch final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit DestroyWatch(QCoreApplication *application) : QObject(application)
    {
        application->installNativeEventFilter(this);
    }

    void watch(QWidget *window, std::function<void()> gone)
    {
        watched.append(Watched{window, std::move(gone)});
    }
    void forget(xcb_window_t window) { gone.insert(window); }

    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (event->response_type == 0)
            return isAftermath(static_cast<const xcb_generic_error_t *>(message));
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY)
            destroyed(static_cast<const xcb_destroy_notify_event_t *>(message)->window);
        return false;
    }

private:
    struct Watched
    {
        QPointer<QWidget> window;
        std::function<void()> gone;
    };

    void destroyed(xcb_window_t id)
    {
        // Compared with the id in use now: a native window that Qt itself
        // replaced (for another X screen) is no loss, and Qt destroys its own
        // windows only after the widget has let go of them.
        QList<std::function<void()>> calls;
        for (auto it = watched.begin(); it != watched.end();) {
            if (!it->window) {
                it = watched.erase(it);
            } else if (it->window->internalWinId() == id) {
                gone.insert(id);
                calls.append(std::move(it->gone));
                it = watched.erase(it);
            } else {
                ++it;
            }
        }
        // Called after the list is settled: a call may watch another window.
        for (const auto &call : qAsConst(calls))
            call();
    }

    bool isAftermath(const xcb_generic_error_t *error)
    {
        enum { BadWindow = 3, BadDrawable = 9, BadGC = 13, CreateGC = 55 };
        if (gone.contains(error->resource_id) &&
            (error->error_code == BadWindow || error->error_code == BadDrawable)) {
            // The context Qt made for drawing into the window does not exist.
            if (error->major_code == CreateGC)
                contextLost = true;
            return true;
        }
        return contextLost && error->error_code == BadGC;
    }

    QList<Watched> watched;
    QSet<xcb_window_t> gone;
    bool contextLost = false;
};

DestroyWatch *instance()
{
    static QPointer<DestroyWatch> watch;
    if (!watch)
        watch = new DestroyWatch(QCoreApplication::instance());
    return watch;
}

} // namespace

void X11::closeWhenDestroyedFromOutside(QWidget *window)
{
    instance()->watch(window, [window = QPointer<QWidget>(window)] {
        if (window)
            QMetaObject::invokeMethod(
                window, [window] { window->close(); }, Qt::QueuedConnection);
    });
}

void X11::whenDestroyedFromOutside(QWidget *window, std::function<void()> gone)
{
    instance()->watch(window, std::move(gone));
}

void X11::forgetDestroyedWindow(HostHandle window)
{
    // X ids are 32 bits wide; a larger handle never named a window.
    if (window != 0 && window <= 0xffffffffu)
        instance()->forget(xcb_window_t(window));
}
