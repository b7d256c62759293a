// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "x11_windowsystem.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// X resource ids are 32 bits wide: a larger handle names no window, and must
// not be truncated into an id that might.
bool isXid(HostHandle handle)
{
    return handle != 0 && handle <= std::numeric_limits<std::uint32_t>::max();
}

QWindow *windowWithId(HostHandle id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow *window : windows) {
        // handle() first: winId() would create a native window for any that lacks one.
        if (window->handle() && window->winId() == WId(id))
            return window;
    }
    return nullptr;
}

// Asks the server through a connection of our own and requests whose replies
// carry any error: a handle that names no window, or one destroyed meanwhile,
// gives an error reply here and never reaches an error handler that could end
// the process.
class X11HostWindowApi final : public HostWindowApi
{
public:
    X11HostWindowApi() : connection(xcb_connect(nullptr, &screenNumber)) {}
    ~X11HostWindowApi() override
    {
        // The notifier goes before the socket it reads.
        notifier.reset();
        xcb_disconnect(connection);
    }

    bool isWindow(HostHandle window) override
    {
        if (!isXid(window) || xcb_connection_has_error(connection))
            return false;
        // Only windows have attributes; a pixmap's id answers with an error too.
        xcb_generic_error_t *error = nullptr;
        xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, xcb_window_t(window)), &error);
        const bool exists = reply != nullptr;
        std::free(reply);
        std::free(error);
        return exists;
    }

    bool setParent(HostHandle child, HostHandle parent) override
    {
        // Qt would otherwise take the canvas for a child of a window that
        // cannot hold it, and show it as a stray top-level window at 0,0.
        if (parent == child || !canHoldCanvas(parent))
            return false;
        QWindow *canvas = windowWithId(child);
        if (!canvas)
            return false;
        // Reparenting through Qt keeps its idea of the window right: positions
        // relative to the host, exposure and repaints as for any child window.
        QWindow *host = QWindow::fromWinId(WId(parent));
        if (!host)
            return false;
        canvas->setParent(host);
        // The host's QWindow now holds the canvas's window as a child object,
        // yet the widget deletes that window itself, and the host's QWindow
        // must stay as long as the window refers to it as its parent. So the
        // host goes with the window: once the window has stopped using it, it
        // leaves the host's children (deleting the host would delete it a
        // second time) and the host is deleted.
        QObject::connect(canvas, &QObject::destroyed, [host](QObject *window) {
            window->setParent(nullptr);
            delete host;
        });
        return true;
    }

    bool getClientRect(HostHandle window, HostRect *rect) override
    {
        if (!isWindow(window))
            return false;
        // An X window's size excludes its border: it is the client area.
        xcb_generic_error_t *error = nullptr;
        xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(
            connection, xcb_get_geometry(connection, xcb_drawable_t(window)), &error);
        std::free(error);
        if (!reply)
            return false;
        *rect = HostRect{0, 0, reply->width, reply->height};
        std::free(reply);
        return true;
    }

    bool watch(HostHandle window, std::function<void(const HostRect &)> resized,
               std::function<void()> destroyed) override
    {
        if (!isXid(window) || xcb_connection_has_error(connection) || notifier)
            return false;
        // Structure events on the host come to this connection only. A window
        // that is gone answers with an error, which is no watch.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_generic_error_t *error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, xcb_window_t(window),
                                                             XCB_CW_EVENT_MASK, &mask));
        if (error) {
            std::free(error);
            return false;
        }
        watched = xcb_window_t(window);
        onResized = std::move(resized);
        onDestroyed = std::move(destroyed);
        notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection),
                                                     QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
        // Events read while checking the request wait in xcb's queue.
        readEvents();
        return true;
    }

    bool isDesktop(HostHandle window) override
    {
        if (!isXid(window) || xcb_connection_has_error(connection))
            return false;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (; it.rem > 0; xcb_screen_next(&it)) {
            if (it.data->root == xcb_window_t(window))
                return true;
        }
        return false;
    }

    HostHandle rootWindow() override
    {
        const xcb_screen_t *screen = ownScreen();
        return screen ? screen->root : 0;
    }

private:
    void readEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_CONFIGURE_NOTIFY) {
                const auto *configure = reinterpret_cast<xcb_configure_notify_event_t *>(event);
                if (configure->window == watched && onResized)
                    onResized(HostRect{0, 0, configure->width, configure->height});
            } else if (type == XCB_DESTROY_NOTIFY) {
                const auto *destroy = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
                if (destroy->window == watched)
                    hostGone();
            }
            std::free(event);
        }
        // A connection that broke can tell nothing more: the host is as good as gone.
        if (xcb_connection_has_error(connection))
            hostGone();
    }

    void hostGone()
    {
        if (notifier)
            notifier->setEnabled(false);
        if (auto destroyed = std::exchange(onDestroyed, nullptr))
            destroyed();
    }

    // The screen Qt opened its windows on: both connections read DISPLAY.
    const xcb_screen_t *ownScreen() const
    {
        if (xcb_connection_has_error(connection))
            return nullptr;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it)) {
            if (i == screenNumber)
                return it.data;
        }
        return nullptr;
    }

    // A drawing child needs a parent that draws too (an input-only window
    // cannot have one) on its own screen (reparenting never crosses screens).
    bool canHoldCanvas(HostHandle parent)
    {
        const xcb_screen_t *screen = ownScreen();
        if (!isXid(parent) || !screen)
            return false;
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, xcb_window_t(parent)), nullptr);
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(
            connection, xcb_get_geometry(connection, xcb_drawable_t(parent)), nullptr);
        const bool usable = attributes && geometry &&
                            attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT &&
                            geometry->root == screen->root;
        std::free(attributes);
        std::free(geometry);
        return usable;
    }

    int screenNumber = 0;
    xcb_connection_t *connection;
    xcb_window_t watched = 0;
    std::function<void(const HostRect &)> onResized;
    std::function<void()> onDestroyed;
    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace

std::unique_ptr<HostWindowApi> X11::createHostWindowApi()
{
    return std::make_unique<X11HostWindowApi>();
}
