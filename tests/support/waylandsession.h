// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef WAYLANDSESSION_H
#define WAYLANDSESSION_H

#include <QImage>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A Wayland compositor of the test's own in a runtime directory of its own,
// and its clients, all run as an unprivileged user when the test runs as root
// (sway and KWin refuse root; tests/xscreensaver/testuser.sh names the user).
// The compositor is ended by the id of the process the fixture started.
class WaylandSession
{
public:
    // An output the rows look at, and its size in pixels.
    struct Output
    {
        QString name;
        QSize pixels;
    };

    WaylandSession();
    virtual ~WaylandSession();
    WaylandSession(const WaylandSession &) = delete;
    WaylandSession &operator=(const WaylandSession &) = delete;

    bool isReady() const { return ready; }
    // The compositor's process, gone at once.
    void kill();

    // The command line that runs a program as the test's user in this
    // session: setpriv, not runuser, so the program is the process started
    // and its exit status and signals are its own.
    QStringList asUser(const QStringList &command, const QStringList &extraEnv = {}) const;
    // Runs a client (swaymsg, grim, wtype, ...) to its end; true on status 0.
    bool run(const QStringList &command, QByteArray *output = nullptr, int timeoutMs = 20000) const;

    // What an output shows now, at its own pixel size; a null image if it
    // cannot be had.
    virtual QImage screenshot(const QString &output) const = 0;
    // Keys (xkb names: "a", "Escape") pressed and released one after the
    // other, as a user at a keyboard would.
    virtual bool pressKeys(const QStringList &keys) const = 0;
    // Pointer input for the input tool (setInputTool): "move N", "click".
    virtual bool sendPointer(const QStringList &input) const;
    // The two outputs of the rows that look at two, the second at scale 2.
    virtual QList<Output> outputs() const = 0;

    // A copy, in a place the user can reach wherever the build is, of the
    // program that sends this compositor pointer input.
    bool setInputTool(const QString &program);

    QString directory() const { return runtime.path(); }
    // The compositor's socket, for clients of another runtime directory.
    QString display() const { return runtime.filePath(socket); }
    void giveToUser(const QString &path) const;

protected:
    // What a client of this compositor needs in its environment beyond the
    // runtime directory (WAYLAND_DISPLAY and the like); empty until ready.
    virtual QStringList clientEnvironment() const = 0;
    // Starts the compositor as the user with the given command and variables.
    void startCompositor(const QStringList &command, const QStringList &env = {});
    // Ends the compositor: SIGTERM to the process given (the compositor
    // itself, which may run inside the process started), SIGKILL after 5 s.
    void stop(qint64 pid);
    QString inputTool() const { return tool; }

    QString user;
    QTemporaryDir runtime;
    QProcess compositor;
    QString socket;
    bool ready = false;

private:
    QString tool;
};

// The processes a process started that still run, by id.
QList<qint64> childProcesses(qint64 pid);

#endif // WAYLANDSESSION_H
