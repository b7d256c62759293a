// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef GNOMESESSION_H
#define GNOMESESSION_H

#include <QDBusConnection>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

// A headless GNOME Shell of its own as an unprivileged user (it refuses root):
// two virtual monitors side by side, a private system bus (its login manager
// needs one) and a session bus of its own (dbus-run-session), the overview it
// opens at start closed. The test reaches the shell on that session bus:
// screenshots through org.gnome.Shell.Screenshot (which serves the owner of
// org.gnome.Screenshot only), keys and the pointer through Mutter's remote
// desktop. Starting it takes a few seconds: once per suite.
class GnomeSession
{
public:
    // testUserScript: tests/xscreensaver/testuser.sh, which names the user.
    explicit GnomeSession(const QString &testUserScript);
    ~GnomeSession();

    bool isReady() const { return ready; }
    // What the shell wrote on stderr, for a failure's message.
    QByteArray log() const;

    // The monitors on the stage, in its pixels.
    static QList<QRect> monitors();

    // The command line that runs a program as the test's user in this
    // session (setpriv, so the program is the process started and its status
    // its own), with its Wayland display and session bus.
    QStringList asUser(const QStringList &command, const QStringList &extraEnv = {}) const;
    // Runs a client to its end; true on status 0.
    bool run(const QStringList &command, QByteArray *output = nullptr) const;
    QString directory() const { return runtime.path(); }
    void giveToUser(const QString &path) const;

    // The whole stage as it shows now; a null image when the shell refused.
    QImage screenshot() const;
    // Input as a keyboard and a mouse would give it (X11 keysyms, evdev
    // buttons); false when Mutter refused it.
    bool key(quint32 keysym) const;
    bool movePointer(double dx, double dy) const;
    bool click() const;
    // Milliseconds since the last input, as Mutter counts it.
    qint64 idleTime() const;

private:
    bool start();
    bool call(const QString &method, const QVariantList &arguments) const;

    QString user;
    QTemporaryDir runtime;
    QProcess systemBus;
    QProcess shell;
    qint64 shellPid = 0;
    QString sessionAddress;
    QDBusConnection bus{QString()};
    QString remoteSession;
    bool ready = false;
};

#endif // GNOMESESSION_H
