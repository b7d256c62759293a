// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "waylandsession.h"

#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <unistd.h>

// Holds what the compositor fixtures share: a runtime directory owned by the test's user, the
// compositor process, and the way commands are run as that user. Derived constructors call
// startCompositor() and set socket and ready themselves. Each command line, the compositor's own
// included, is built by asUser(), which asks the derived class for its client variables. Derived
// destructors call stop() while they still exist; the base destructor kills whatever is left.
WaylandSession::WaylandSession() : user(unprivilegedUser(QStringLiteral(ORBELUNE_TESTUSER)))
{
    runtime.setAutoRemove(true);
    giveToUser(runtime.path());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    compositor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    compositor.setStandardOutputFile(QProcess::nullDevice());
}

WaylandSession::~WaylandSession()
{
    if (compositor.state() != QProcess::NotRunning)
        kill();
}

void WaylandSession::kill()
{
    compositor.kill();
    compositor.waitForFinished(5000);
}

void WaylandSession::stop(qint64 pid)
{
    if (compositor.state() == QProcess::NotRunning)
        return;
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    // The signal goes to pid but the wait is for the process started. With KWin these differ:
    // dbus-run-session ends after its child.
    if (!compositor.waitForFinished(5000)) {
        if (pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        kill();
    }
}

void WaylandSession::startCompositor(const QStringList &command, const QStringList &env)
{
    const QStringList words = asUser(command, env);
    compositor.start(words.first(), words.mid(1));
}

QStringList WaylandSession::asUser(const QStringList &command, const QStringList &extraEnv) const
{
    QStringList words;
    if (geteuid() == 0)
        words << QStringLiteral("setpriv") << QStringLiteral("--reuid=") + user
              << QStringLiteral("--regid=") + user << QStringLiteral("--clear-groups")
              << QStringLiteral("--");
    // env -i drops everything inherited, so a program sees just what is listed here. When a name
    // comes twice the last one wins, which lets extraEnv override the entries before it.
    words << QStringLiteral("env") << QStringLiteral("-i")
          << QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin")
          << QStringLiteral("HOME=") + runtime.path()
          << QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()
          << QStringLiteral("XDG_CONFIG_HOME=") + runtime.filePath(QStringLiteral("config.d"))
          << QStringLiteral("XDG_SESSION_TYPE=wayland") << QStringLiteral("LANGUAGE=en");
    words << clientEnvironment();
    // A sanitized build keeps its checks; the leak scan at exit belongs
    // to the leak test, not to a run as another user.
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        // Sanitizer options are separated by colons and a later one wins, so the appended setting
        // overrides an earlier detect_leaks=1.
        if (qEnvironmentVariableIsSet(name))
            words << QString::fromLatin1(name) + QLatin1Char('=') + qEnvironmentVariable(name) +
                         QStringLiteral(":detect_leaks=0");
    }
    return words + extraEnv + command;
}

bool WaylandSession::run(const QStringList &command, QByteArray *output, int timeoutMs) const
{
    const QStringList words = asUser(command);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(words.first(), words.mid(1));
    const bool done = p.waitForFinished(timeoutMs);
    // Filled on a timeout or a failing status too, with whatever was printed until then.
    if (output)
        *output = p.readAllStandardOutput();
    if (!done)
        p.kill();
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool WaylandSession::sendPointer(const QStringList &input) const
{
    return !tool.isEmpty() && run(QStringList{tool} + input);
}

bool WaylandSession::setInputTool(const QString &program)
{
    const QString copy = QDir(runtime.path()).filePath(QFileInfo(program).fileName());
    // QFile::copy does not overwrite, so a copy already there under the same file name is kept and
    // used.
    if (!QFile::exists(copy) && !QFile::copy(program, copy))
        return false;
    tool = copy;
    return true;
}

void WaylandSession::giveToUser(const QString &path) const
{
    // The colon with no group after it makes chown set the user's login group as well.
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chown"), {user + QLatin1Char(':'), path});
}

QList<qint64> childProcesses(qint64 pid)
{
    QList<qint64> children;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    // The kernel lists children by the thread that started them, so each thread has to be asked.
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &word : file.readAll().split(' ')) {
            // Blanks at the end of the list give empty words, which convert to 0 and are dropped.
            if (const qint64 child = word.trimmed().toLongLong())
                children << child;
        }
    }
    return children;
}
