// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef SESSIONSAVER_H
#define SESSIONSAVER_H

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class WaylandSession;

// A copy of the executable (ORBELUNE_EXE) and its settings file in a folder
// the session's user can read, started as that user in the session. Killed
// if still running when it goes.
class SessionSaver
{
public:
    SessionSaver(const WaylandSession &session, const QByteArray &iniText);
    ~SessionSaver();
    SessionSaver(const SessionSaver &) = delete;
    SessionSaver &operator=(const SessionSaver &) = delete;

    void start(const QStringList &arguments = {QStringLiteral("/s")},
               const QStringList &extraEnv = {});

    QString executable() const { return exe; }
    QByteArray standardError() const;
    QByteArray settings() const;
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    qint64 pid() const { return process.processId(); }
    void signal(int number);
    // Whether the process has a handler for signal number.
    bool catches(int number) const;
    bool waitForExit(int timeoutMs);
    // The exit status, or -1 after a signal.
    int exitCode() const;

private:
    const WaylandSession &session;
    QTemporaryDir dir;
    QString exe;
    QProcess process;
};

#endif // SESSIONSAVER_H
