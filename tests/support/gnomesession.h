// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef GNOMESESSION_H
#define GNOMESESSION_H

#include "waylandsession.h"

#include <QRect>

// A headless GNOME Shell of the test's own: two virtual monitors side by
// side, a private system bus (its login manager needs one) and a session bus
// of its own (dbus-run-session) that the test can reach, the overview it
// opens at start closed. Screenshots come through org.gnome.Shell.Screenshot
// (which serves the owner of org.gnome.Screenshot only), keys and the pointer
// through one session of Mutter's remote desktop. Starting it takes a few
// seconds: once per suite.
class GnomeSession : public WaylandSession
{
public:
    GnomeSession();
    ~GnomeSession() override;

    // What the shell wrote on stderr, for a failure's message.
    QByteArray log() const;

    // The monitors on the stage, in its pixels.
    static QList<QRect> monitors();
    // The whole stage as it shows now; a null image when the shell refused.
    QImage stage() const;
    // One monitor ("0", "1") cut from the stage.
    QImage screenshot(const QString &output) const override;
    // Keys by their X11 keysym names: "a", "Escape", "Shift_L".
    bool pressKeys(const QStringList &keys) const override;
    // "move N" (N moves, 7 px to and fro), "click" (the left button).
    bool sendPointer(const QStringList &input) const override;
    QList<Output> outputs() const override;
    // Milliseconds since the last input, as Mutter counts it.
    qint64 idleTime() const;

protected:
    QStringList clientEnvironment() const override;

private:
    bool start();
    bool call(const QString &method, const QVariantList &arguments) const;
    bool key(quint32 keysym) const;

    QProcess systemBus;
    qint64 shellPid = 0;
    QString sessionAddress;
    QString busName;
    QString remoteSession;
};

#endif // GNOMESESSION_H
