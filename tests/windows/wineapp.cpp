// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "wineapp.h"

#include <QDir>
#include <QFile>

namespace {
// Runs a Windows program under Wine for a test, in a prefix named by an environment variable and
// on the display of a given session. preparePrefix fills the prefix once, and setRegistry changes
// single values in it before a program runs. A WineApp object then holds one process with its own
// environment, which setLocale and searchAsWindows alter and start uses. Helper commands such as
// wineboot and wineserver instead build a fresh environment, so those alterations don't reach
// them.
QString prefixPath()
{
    return qEnvironmentVariable("ORBELUNE_WINEPREFIX");
}

// Ends every Wine process of the prefix, so the next test starts its own
// wineserver on its own display.
void killWineServer(const QProcessEnvironment &env)
{
    QProcess kill;
    kill.setProcessEnvironment(env);
    kill.setStandardOutputFile(QProcess::nullDevice());
    kill.setStandardErrorFile(QProcess::nullDevice());
    kill.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
    kill.waitForFinished(20000);
}
} // namespace

QProcessEnvironment WineApp::environment(const XSession &session)
{
    QProcessEnvironment env = session.environment();
    // Wine passes host variables on to the Windows program, where a platform plugin picked for the
    // host would mislead a Qt program.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("WINEPREFIX"), prefixPath());
    // No Mono or Gecko prompts, no debug chatter.
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    return env;
}

bool WineApp::preparePrefix(const XSession &session)
{
    if (prefixPath().isEmpty())
        return false;
    // The registry file marks a finished prefix, so later calls return at once.
    if (QFile::exists(prefixPath() + QStringLiteral("/system.reg")))
        return true;
    QProcess boot;
    boot.setProcessEnvironment(environment(session));
    boot.setStandardOutputFile(QProcess::nullDevice());
    boot.setStandardErrorFile(QProcess::nullDevice());
    boot.start(QStringLiteral("wineboot"), {QStringLiteral("-i")});
    const bool done = boot.waitForFinished(180000);
    QProcess wait;
    wait.setProcessEnvironment(environment(session));
    // Waits until the server has ended, since system.reg is written by then and the check below
    // relies on it.
    wait.start(QStringLiteral("wineserver"), {QStringLiteral("-w")});
    wait.waitForFinished(60000);
    return done && QFile::exists(prefixPath() + QStringLiteral("/system.reg"));
}

// Null data deletes the value, while an empty but non-null string still adds one. With type
// REG_DWORD and data 1 the arguments end in /f /t REG_DWORD /d 1; with null data they stop at /f,
// which suppresses the confirmation prompt. Call it before start(), as a running program keeps the
// server alive and the wait below then lasts up to 60 seconds.
bool WineApp::setRegistry(const XSession &session, const QString &key, const QString &name,
                          const QString &type, const QString &data)
{
    QStringList args{QStringLiteral("reg"),
                     data.isNull() ? QStringLiteral("delete") : QStringLiteral("add"),
                     key,
                     QStringLiteral("/v"),
                     name,
                     QStringLiteral("/f")};
    if (!data.isNull())
        args << QStringLiteral("/t") << type << QStringLiteral("/d") << data;
    QProcess reg;
    reg.setProcessEnvironment(environment(session));
    reg.setStandardOutputFile(QProcess::nullDevice());
    reg.setStandardErrorFile(QProcess::nullDevice());
    reg.start(QStringLiteral("wine"), args);
    const bool done = reg.waitForFinished(60000) && reg.exitStatus() == QProcess::NormalExit;
    // The server writes the registry to the prefix when it ends by itself.
    QProcess wait;
    wait.setProcessEnvironment(environment(session));
    wait.start(QStringLiteral("wineserver"), {QStringLiteral("-w")});
    wait.waitForFinished(60000);
    // Deleting a value that isn't there gives a nonzero exit code, which counts as success here.
    // Exit code 1 thus returns true for null data and false for an add.
    return done && (reg.exitCode() == 0 || data.isNull());
}

WineApp::WineApp(const XSession &session, bool endsWineServer)
    : session(session), endsWineServer(endsWineServer)
{
    QFile::copy(qEnvironmentVariable("ORBELUNE_SCR"), scr());
    process.setProcessEnvironment(environment(session));
    process.setStandardOutputFile(dir.filePath(QStringLiteral("wine.out")));
    process.setStandardErrorFile(dir.filePath(QStringLiteral("wine.err")));
}

WineApp::~WineApp()
{
    // Stops the program's own process first; other Wine processes of the prefix end only with the
    // server, and stay when endsWineServer is false.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (endsWineServer)
        killWineServer(environment(session));
}

void WineApp::setLocale(const QString &name)
{
    // Wine takes LC_ALL even for a locale the system has not generated.
    QProcessEnvironment env = process.processEnvironment();
    env.insert(QStringLiteral("LC_ALL"), name);
    process.setProcessEnvironment(env);
}

// Appends to the overrides already set, so the Mono and Gecko entry stays. For a and b the result
// is "mscoree,mshtml=;a,b=n,b", which tries the native DLL before Wine's builtin one. Call it
// before start(), because a running process keeps its old environment.
void WineApp::searchAsWindows(const QStringList &dlls)
{
    QProcessEnvironment env = process.processEnvironment();
    env.insert(QStringLiteral("WINEDLLOVERRIDES"),
               env.value(QStringLiteral("WINEDLLOVERRIDES")) + QLatin1Char(';') +
                   dlls.join(QLatin1Char(',')) + QStringLiteral("=n,b"));
    process.setProcessEnvironment(env);
}

bool WineApp::writeIni(const QByteArray &contents) const
{
    QFile f(iniPath());
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(contents) == contents.size();
}

// A missing or unreadable file gives the same empty result as an empty one.
QByteArray WineApp::readIni() const
{
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WineApp::start(const QStringList &arguments, const QString &program)
{
    process.start(QStringLiteral("wine"),
                  QStringList{program.isEmpty() ? scr() : program} + arguments);
    // Returns once the wine command runs, which doesn't mean that the program has shown a window.
    process.waitForStarted(10000);
}

bool WineApp::endSession()
{
    QProcess end;
    end.setProcessEnvironment(environment(session));
    end.setStandardOutputFile(QProcess::nullDevice());
    end.setStandardErrorFile(QProcess::nullDevice());
    end.start(QStringLiteral("wineboot"),
              {QStringLiteral("--end-session"), QStringLiteral("--kill")});
    // Covers only the wineboot command; the program's own end is checked with waitForExit() and
    // exitCode().
    return end.waitForFinished(60000) && end.exitStatus() == QProcess::NormalExit;
}

bool WineApp::waitForExit(int timeoutMs)
{
    // waitForFinished() returns false for a process that has already ended, so that case is
    // answered here.
    if (process.state() == QProcess::NotRunning)
        return true;
    return process.waitForFinished(timeoutMs);
}

// Gives -1 while the process runs or after a crash, so call waitForExit() first.
int WineApp::exitCode() const
{
    if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}
