// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "win32_windowsystem.h"

#include "visibilitywatch.h"

#include "qtbubbles.h"
#include "win32_powernotices.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>

#include <windows.h>

namespace {

// Windows tells a window that asks: the console display's state, and the
// session's lock, unlock, disconnect and connect. Nothing is asked again.
class Win32VisibilitySource final : public QObject, public QAbstractNativeEventFilter
{
public:
    // The watch becomes the QObject parent and so deletes this source with itself. The remote
    // state is asked for here because the notices only report later changes; registration waits
    // until the canvas shows or gets a native window.
    Win32VisibilitySource(VisibilityWatch *watch, QtBubbles *canvas)
        : QObject(watch), watch(watch), canvas(canvas)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        canvas->installEventFilter(this);
        watch->setRemote(isRemoteSession());
    }

    ~Win32VisibilitySource() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        unregister();
    }

    // internalWinId gives 0 while the canvas has no native window, where winId would create one.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt may replace the native window; the notices follow it.
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            follow(std::uintptr_t(canvas->internalWinId()));
        return false;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
    {
        // The filter sees the messages of every window on the thread, so those for other windows
        // are dropped, and all of them while no window is followed.
        if (type != "windows_generic_MSG" || !window)
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (std::uintptr_t(msg->hwnd) != window)
            return false;
        switch (readPowerNotice(msg->message, msg->wParam, msg->lParam)) {
        case PowerNotice::None:
            break;
        case PowerNotice::DisplayOff:
            // Each reason is set and cleared on its own: after Locked and DisplayOff, a DisplayOn
            // clears only DisplayOff, and Locked waits for its Unlocked.
            watch->setHidden(VisibilityWatch::DisplayOff, true);
            break;
        case PowerNotice::DisplayOn:
            watch->setHidden(VisibilityWatch::DisplayOff, false);
            break;
        case PowerNotice::Locked:
            watch->setHidden(VisibilityWatch::Locked, true);
            break;
        case PowerNotice::Unlocked:
            watch->setHidden(VisibilityWatch::Locked, false);
            break;
        case PowerNotice::Disconnected:
            watch->setHidden(VisibilityWatch::Disconnected, true);
            break;
        // Either kind of connect ends the disconnected state; they differ only in the remote flag.
        case PowerNotice::ConsoleConnected:
            watch->setHidden(VisibilityWatch::Disconnected, false);
            watch->setRemote(false);
            break;
        case PowerNotice::RemoteConnected:
            watch->setHidden(VisibilityWatch::Disconnected, false);
            watch->setRemote(true);
            break;
        }
        return false;
    }

private:
    // A repeated Show with the same id changes nothing. For a new id the old window is
    // unregistered first, while its handle is still stored, and the new one is stored before
    // registering, so that the display state sent at once passes the window check.
    void follow(std::uintptr_t id)
    {
        if (id == window)
            return;
        unregister();
        window = id;
        if (window)
            registration = registerPowerNotices(window);
    }

    void unregister()
    {
        if (window)
            unregisterPowerNotices(window, registration);
        // Zeroed so that a second call does nothing.
        window = 0;
        registration = nullptr;
    }

    VisibilityWatch *watch;
    QtBubbles *canvas;
    std::uintptr_t window = 0;
    void *registration = nullptr;
};

} // namespace

void Win32::watchVisibility(VisibilityWatch *watch, QtBubbles *canvas)
{
    // No pointer is kept, since the watch owns the source.
    new Win32VisibilitySource(watch, canvas);
}
