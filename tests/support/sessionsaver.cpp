// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "sessionsaver.h"

#include "waylandsession.h"

#include <QFile>

#include <csignal>
#include <sys/types.h>

// Runs a copy of the program under test as the session's user and lets a test look at it from
// outside. The constructor lays out executable and settings in a temporary folder and opens that
// folder to other users; start() then has the session build the command line that switches user
// and environment. Standard error goes to a file there, which can be read while the process runs.
// The session is held by reference and must outlive this object.
SessionSaver::SessionSaver(const WaylandSession &session, const QByteArray &iniText)
    : session(session)
{
    exe = dir.filePath(QStringLiteral("Orbelune"));
    QFile::copy(qEnvironmentVariable("ORBELUNE_EXE"), exe);
    QFile ini(dir.filePath(QStringLiteral("Orbelune.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(iniText);
    ini.close();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    // Closed and written before it becomes read-only; the session's user can read the settings but
    // has no write permission.
    QFile::setPermissions(ini.fileName(), QFile::ReadOwner | QFile::ReadOther);
    process.setStandardOutputFile(QProcess::nullDevice());
    // A file, not a pipe: WAYLAND_DEBUG writes megabytes a second, and a
    // full pipe would stop the saver while the test waits for a client.
    process.setStandardErrorFile(dir.filePath(QStringLiteral("stderr.txt")));
}

SessionSaver::~SessionSaver()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void SessionSaver::start(const QStringList &arguments, const QStringList &extraEnv)
{
    const QStringList words = session.asUser(QStringList{exe} + arguments, extraEnv);
    process.start(words.first(), words.mid(1));
    process.waitForStarted(5000);
}

QByteArray SessionSaver::standardError() const
{
    QFile file(dir.filePath(QStringLiteral("stderr.txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray SessionSaver::settings() const
{
    QFile file(dir.filePath(QStringLiteral("Orbelune.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SessionSaver::signal(int number)
{
    ::kill(pid_t(process.processId()), number);
}

bool SessionSaver::catches(int number) const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // SigCgt is a hexadecimal mask in which bit n - 1 stands for signal n. SIGTERM is 15, so a
    // mask of 4000 shifted right by 14 gives 1.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (number - 1)) & 1;
    return false;
}

bool SessionSaver::waitForExit(int timeoutMs)
{
    // waitForFinished() returns false for a process that has already ended, so the state is asked
    // first.
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

int SessionSaver::exitCode() const
{
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
