// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef WINEAPP_H
#define WINEAPP_H

#include "xsession.h"

#include <QProcess>
#include <QTemporaryDir>

// The Windows build run under Wine on a private X display: a copy of
// Orbelune.scr in a directory of its own (so the test owns the Orbelune.ini
// beside it) and a Wine prefix shared by the whole run. Wine's output goes to
// files, never to a pipe: wineserver would inherit the pipe and hold it open.
class WineApp
{
public:
    // A second program in the same session leaves the Wine server running
    // when it ends (endsWineServer false).
    explicit WineApp(const XSession &session, bool endsWineServer = true);
    ~WineApp();

    // Creates the shared prefix once; true when it is usable.
    static bool preparePrefix(const XSession &session);
    // Sets a value in the shared prefix's registry (reg.exe's types), or
    // deletes it when `data` is null; true once it is written.
    static bool setRegistry(const XSession &session, const QString &key, const QString &name,
                            const QString &type, const QString &data);

    QString directory() const { return dir.path(); }
    QString iniPath() const { return dir.filePath(QStringLiteral("Orbelune.ini")); }
    QString scr() const { return dir.filePath(QStringLiteral("Orbelune.scr")); }
    bool writeIni(const QByteArray &contents) const;
    QByteArray readIni() const;

    // The Windows user's locale and language for the next start, from a Unix
    // locale name such as de_DE.UTF-8.
    void setLocale(const QString &name);
    // Wine prefers its own builtin DLLs; for these it searches as Windows
    // does, the program's folder first, so a DLL planted there would load.
    void searchAsWindows(const QStringList &dlls);
    // Starts a Windows program under Wine (the saver by default).
    void start(const QStringList &arguments, const QString &program = QString());
    bool waitForExit(int timeoutMs);
    // Ends the Wine session as a logout ends Windows': every window is asked
    // and told (WM_QUERYENDSESSION, WM_ENDSESSION), then the processes go.
    bool endSession();
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    // The Windows exit code, or -1 while running or after a crash of wine itself.
    int exitCode() const;

private:
    static QProcessEnvironment environment(const XSession &session);

    const XSession &session;
    bool endsWineServer;
    QTemporaryDir dir;
    QProcess process;
};

#endif // WINEAPP_H
