// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef HOSTWINDOW_H
#define HOSTWINDOW_H

#include "xsession.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

// Gives tests a foreign X window to work with and ways to inspect windows from outside. HostWindow
// talks to its helper process in lines: the first line it reads is the window's id, and after that
// each command written is answered by one line. Replies are matched to commands by order alone, so
// every command must read its answer before the next is sent. The free functions ask xwininfo
// instead.
constexpr QRgb hostColour = 0x0000ff;

// The host's preview pane: a plain X window made by the helper program, which
// resizes or destroys it on command.
class HostWindow
{
public:
    // extra: "input-only", "override-redirect", "screen <n>" (see testhost.cpp).
    HostWindow(const XSession &x, const QRect &geometry, const QStringList &extra = {})
    {
        process.setProcessEnvironment(x.environment());
        process.start(QStringLiteral(TESTHOST),
                      QStringList{QString::number(geometry.x()), QString::number(geometry.y()),
                                  QString::number(geometry.width()),
                                  QString::number(geometry.height()),
                                  QString::number(hostColour, 16)} +
                          extra);
        // Waits up to ten seconds for the id, in decimal. No line, or one that is not a number,
        // leaves 0.
        wid = readLine().toULongLong();
    }
    ~HostWindow()
    {
        // The end of its input is the helper's cue to finish; only if it stays for five seconds is
        // it killed.
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }

    quint64 id() const { return wid; }
    bool resize(const QSize &size)
    {
        return command(QStringLiteral("resize %1 %2").arg(size.width()).arg(size.height()));
    }
    bool destroy() { return command(QStringLiteral("destroy")); }
    bool unmap() { return command(QStringLiteral("unmap")); }
    bool map() { return command(QStringLiteral("map")); }

private:
    bool command(const QString &text)
    {
        process.write(text.toLatin1() + '\n');
        // A timeout reads as an empty line, so it counts as failure too.
        return readLine() == "ok";
    }
    QByteArray readLine()
    {
        QDeadlineTimer deadline(10000);
        // Data may arrive without a whole line, hence the loop. The lower bound of 1 keeps the
        // wait finite, as -1 would mean no limit.
        while (!process.canReadLine() && !deadline.hasExpired())
            process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        return process.readLine().trimmed();
    }

    QProcess process;
    quint64 wid = 0;
};

// Geometries of a window's children, relative to it.
inline QList<QRect> childrenOf(const XSession &x, quint64 window)
{
    QByteArray out;
    x.run(QStringLiteral("xwininfo"),
          {QStringLiteral("-id"), QString::number(window), QStringLiteral("-children")}, &out);
    // e.g.:      0x400006 "Orbelune": ("Orbelune" "Orbelune")  320x200+0+0  +100+80
    static const QRegularExpression line(QStringLiteral(
        "^\\s+0x[0-9a-f]+ .*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s+\\+-?\\d+\\+-?\\d+\\s*$"));
    QList<QRect> children;
    for (const QString &text : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        // The size is captured first, then the position in the parent; the absolute position is
        // matched but dropped. The line above gives QRect(0, 0, 320, 200), and headings do not
        // match.
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            children << QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                              m.captured(2).toInt());
    }
    return children;
}

// Whether a window of that name is mapped and viewable on the screen.
inline bool windowShown(const XSession &x, const QString &name, int screen)
{
    // A mapped window inside an unmapped parent is reported as IsUnviewable, so it does not count.
    static const QRegularExpression viewable(QStringLiteral("Map State:\\s+IsViewable"));
    const QList<XSession::Window> windows = x.windowsNamed(name, screen);
    for (const XSession::Window &window : windows) {
        QByteArray info;
        x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.id)},
              &info);
        if (viewable.match(QString::fromUtf8(info)).hasMatch())
            return true;
    }
    return false;
}

#endif // HOSTWINDOW_H
