// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "x11_windowsystem.h"

#include "visibilitywatch.h"

#include "qtbubbles.h"

#include <QEvent>
#include <QSocketNotifier>
#include <QWindow>

#include <xcb/dpms.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The X server's own notices on a connection of our own: Qt selects no
// visibility events, and events selected here reach only this connection, so
// Qt's own selection is left as it is. While nothing changes, nothing is read
// and the process sleeps.
class X11VisibilitySource final : public QObject
{
public:
    X11VisibilitySource(VisibilityWatch *watch, QtBubbles *canvas)
        : QObject(watch), watch(watch), canvas(canvas), connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection))
            return;
        notifier =
            new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
        canvas->installEventFilter(this);
        const xcb_query_extension_reply_t *dpms = xcb_get_extension_data(connection, &xcb_dpms_id);
        if (dpms && dpms->present)
            watch->pollDisplayPower([this] { return displayPower(); });
    }

    ~X11VisibilitySource() override
    {
        // The notifier goes before the socket it reads.
        delete notifier;
        xcb_disconnect(connection);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == canvas) {
            // Qt may replace the native window (for another X screen).
            if (event->type() == QEvent::WinIdChange)
                watched = 0;
            if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
                select();
            if (event->type() == QEvent::Show && canvas->windowHandle())
                canvas->windowHandle()->installEventFilter(this);
        } else if (event->type() == QEvent::Expose) {
            // Qt may not have sent the window to the server yet when it is
            // shown; by its first exposure it has.
            select();
        }
        return false;
    }

private:
    void select()
    {
        const xcb_window_t window = xcb_window_t(canvas->internalWinId());
        if (!window || window == watched || xcb_connection_has_error(connection))
            return;
        const uint32_t mask = XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_generic_error_t *error = xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &mask));
        if (error) {
            std::free(error);
            return;
        }
        watched = window;
        // Mapped before the selection: no notice of that came here.
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        if (attributes)
            watch->setHidden(VisibilityWatch::Unmapped,
                             attributes->map_state == XCB_MAP_STATE_UNMAPPED);
        std::free(attributes);
        // Events read while waiting for the replies wait in xcb's queue.
        readEvents();
    }

    void readEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            handle(event);
            std::free(event);
        }
        // A broken connection tells nothing more: the picture goes on.
        if (xcb_connection_has_error(connection)) {
            notifier->setEnabled(false);
            watch->setHidden(VisibilityWatch::Covered, false);
            watch->setHidden(VisibilityWatch::Unmapped, false);
        }
    }

    void handle(const xcb_generic_event_t *event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_VISIBILITY_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
            if (notify->window == watched)
                watch->setHidden(VisibilityWatch::Covered,
                                 notify->state == XCB_VISIBILITY_FULLY_OBSCURED);
            break;
        }
        case XCB_UNMAP_NOTIFY:
            if (reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window == watched)
                watch->setHidden(VisibilityWatch::Unmapped, true);
            break;
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == watched)
                watch->setHidden(VisibilityWatch::Unmapped, false);
            break;
        }
    }

    // Standby, Suspend and Off all leave the screen dark.
    VisibilityWatch::DisplayPower displayPower()
    {
        xcb_dpms_info_reply_t *info =
            xcb_dpms_info_reply(connection, xcb_dpms_info(connection), nullptr);
        if (!info)
            return VisibilityWatch::DisplayPower::Unknown;
        const bool off = info->state && info->power_level != XCB_DPMS_DPMS_MODE_ON;
        std::free(info);
        return off ? VisibilityWatch::DisplayPower::Off : VisibilityWatch::DisplayPower::On;
    }

    VisibilityWatch *watch;
    QtBubbles *canvas;
    xcb_connection_t *connection;
    QSocketNotifier *notifier = nullptr;
    xcb_window_t watched = 0;
};

} // namespace

void X11::watchVisibility(VisibilityWatch *watch, QtBubbles *canvas)
{
    new X11VisibilitySource(watch, canvas);
}
