// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef XWINDOWS_H
#define XWINDOWS_H

#include "xsession.h"

#include <QRegularExpression>

// Waits, while `alive` holds, for exactly one window of that name that is on
// screen and has stopped moving. A window is named before it is mapped, an
// unmapped one takes no focus, and a dialog may place itself once shown.
inline bool waitForShownWindow(const XSession &x, const QString &name, XSession::Window *window,
                               const std::function<bool()> &alive, int timeoutMs = 20000)
{
    static const QRegularExpression viewable(QStringLiteral("Map State:\\s+IsViewable"));
    QRect last;
    QString seen;
    const bool waited = waitUntil(
        [&] {
            if (!alive())
                return true;
            const QList<XSession::Window> found = x.windowsNamed(name);
            seen = describe(found);
            if (found.size() != 1)
                return false;
            QByteArray info;
            x.run(QStringLiteral("xwininfo"),
                  {QStringLiteral("-id"), QString::number(found.first().id)}, &info);
            *window = found.first();
            const QRect placed(window->absolute, window->geometry.size());
            const bool settled = placed == last;
            const bool shown = viewable.match(QString::fromUtf8(info)).hasMatch();
            seen += QLatin1String(settled ? ", settled" : ", still moving") +
                    QLatin1String(shown ? ", viewable" : ", not viewable");
            last = placed;
            return settled && shown;
        },
        timeoutMs, [&] { return QStringLiteral("\"%1\": %2").arg(name, seen); });
    if (waited && !alive())
        qWarning("The program ended while the test waited for its window.");
    return waited && alive();
}

// Focuses the window and presses the key; focus can lag behind the mapping on
// a loaded machine, so it is retried within a bound.
inline bool pressKeyIn(const XSession &x, quint64 window, const QString &key)
{
    return waitUntil(
               [&] {
                   return x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                     QString::number(window)});
               },
               20000,
               [&] {
                   return QStringLiteral("xdotool windowfocus %1 failed every time")
                       .arg(window, 0, 16);
               }) &&
           x.xdotool({QStringLiteral("key"), key});
}

// Pixels in an area of a screenshot far from any grey: bubbles, where there
// are any, and the few of the dialog's button icons.
inline int colourfulPixels(const QImage &image, const QRect &area)
{
    int found = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int high = qMax(qRed(p), qMax(qGreen(p), qBlue(p)));
            const int low = qMin(qRed(p), qMin(qGreen(p), qBlue(p)));
            found += high - low > 80;
        }
    }
    return found;
}

// Waits until a screenshot passes `test` within the named window's frame.
// The window is looked up on each try: it is named before it is mapped, and
// placed, or framed by a window manager, after. `measure` names what the test
// reads of the picture, for the failure's message.
inline bool waitForPictureIn(const XSession &x, const QString &name,
                             const std::function<bool(const QImage &, const QRect &)> &test,
                             int timeoutMs,
                             const std::function<QString(const QImage &, const QRect &)> &measure)
{
    QString seen;
    return waitUntil(
        [&] {
            const QList<XSession::Window> found = x.windowsNamed(name);
            seen = describe(found);
            if (found.size() != 1)
                return false;
            const QImage shot = x.screenshot();
            const QRect frame(found.first().absolute, found.first().geometry.size());
            seen += QStringLiteral("; in it, ") + measure(shot, frame);
            return test(shot, frame);
        },
        timeoutMs, [&] { return QStringLiteral("\"%1\": %2").arg(name, seen); });
}

// Waits until more than `share` of the named window's pixels show `colour`
// (a preview's background, say).
inline bool waitForColourIn(const XSession &x, const QString &name, QRgb colour, double share,
                            int timeoutMs)
{
    return waitForPictureIn(
        x, name,
        [&](const QImage &shot, const QRect &frame) {
            return 1.0 - fractionNot(shot, colour, frame) > share;
        },
        timeoutMs,
        [&](const QImage &shot, const QRect &frame) {
            return QStringLiteral("%1 of the pixels #%2, more than %3 wanted")
                .arg(1.0 - fractionNot(shot, colour, frame))
                .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))
                .arg(share);
        });
}

// Waits until the settings dialog's preview shows bubbles: the proof that a
// mode typed into a dialog whose mode showed none has reached its canvas.
inline bool waitForBubblesIn(const XSession &x, const QString &dialogName, int timeoutMs = 30000)
{
    return waitForPictureIn(
        x, dialogName,
        [](const QImage &shot, const QRect &frame) { return colourfulPixels(shot, frame) > 4000; },
        timeoutMs,
        [](const QImage &shot, const QRect &frame) {
            return QStringLiteral("%1 colourful pixels, more than 4000 wanted")
                .arg(colourfulPixels(shot, frame));
        });
}

// Opens the way to the settings dialog's mode box (focus starts on the colour
// button, the mode box is next), types a mode there and waits until the
// preview shows bubbles: for a dialog whose stored mode showed none, the
// proof that the change has reached its canvas.
inline bool typeModeUntilBubbles(const XSession &x, quint64 dialog, const QString &mode,
                                 int timeoutMs = 30000)
{
    return pressKeyIn(x, dialog, QStringLiteral("Tab")) &&
           x.xdotool({QStringLiteral("type"), mode}) &&
           waitForBubblesIn(x, QStringLiteral("Settings"), timeoutMs);
}

#endif // XWINDOWS_H
