// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "processenvironment.h"

#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each variable set here, with its value before (none: not set).
std::map<std::string, std::pair<bool, std::string>> &sessionValues()
{
    static std::map<std::string, std::pair<bool, std::string>> values;
    return values;
}

// Qt opens links with xdg-open in this process's environment; this handler
// gives it the session's.
class SessionLinks final : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &url)
    {
        // Called from inside the handler, Qt looks for a browser its own way.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
            QDesktopServices::openUrl(url);
            return;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto &entry : sessionValues()) {
            const QString name = QString::fromLocal8Bit(entry.first.c_str());
            if (entry.second.first)
                environment.insert(name, QString::fromLocal8Bit(entry.second.second.c_str()));
            else
                environment.remove(name);
        }
        QProcess opener;
        opener.setProgram(QStringLiteral("xdg-open"));
        opener.setArguments({url.toString(QUrl::FullyEncoded)});
        opener.setProcessEnvironment(environment);
        opener.setStandardInputFile(QProcess::nullDevice());
        opener.startDetached();
    }
};

void openLinksInTheSessionsEnvironment()
{
    // Made once, before the application object, and kept to the end.
    static SessionLinks *const links = new SessionLinks;
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), links, "open");
}

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Without a session bus Qt's D-Bus users (the platform theme, accessibility)
// would have libdbus run dbus-launch --autolaunch on X11, whose bus stays
// until the X server ends. A socket path that is no socket refuses at once.
void refuseAutolaunchedBus()
{
    if (!ProcessEnvironment::sessionBusNamed())
        ProcessEnvironment::setForThisProcess("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

char runtimeFolder[4096];

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    std::remove(path);
    return 0;
}

// Once, whichever end comes first.
void removeRuntimeFolder()
{
    if (!*runtimeFolder)
        return;
    nftw(runtimeFolder, removeEntry, 8, FTW_DEPTH | FTW_PHYS);
    *runtimeFolder = '\0';
}

// Without XDG_RUNTIME_DIR Qt makes /tmp/runtime-<user>, warns, and leaves it
// there: a private folder instead, removed at exit.
void usePrivateRuntimeFolder()
{
    if (isSet("XDG_RUNTIME_DIR"))
        return;
    const char *tmp = std::getenv("TMPDIR");
    const std::string pattern =
        std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/orbelune-runtime-XXXXXX";
    if (pattern.size() >= sizeof runtimeFolder)
        return;
    std::memcpy(runtimeFolder, pattern.c_str(), pattern.size() + 1);
    // Made for this user only (0700), as Qt wants it.
    if (!mkdtemp(runtimeFolder)) {
        *runtimeFolder = '\0';
        return;
    }
    ProcessEnvironment::setForThisProcess("XDG_RUNTIME_DIR", runtimeFolder);
    // After main returns, and on exit() when the X connection is lost.
    std::atexit(removeRuntimeFolder);
}

} // namespace

bool ProcessEnvironment::sessionBusNamed()
{
    if (isSet("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // libdbus finds a session bus without an address in the runtime folder.
    if (!isSet("XDG_RUNTIME_DIR"))
        return false;
    const std::string bus = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat info;
    return stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void ProcessEnvironment::setForThisProcess(const char *name, const char *value)
{
    const char *before = std::getenv(name);
    sessionValues().emplace(name, std::make_pair(before != nullptr, before ? before : ""));
    setenv(name, value, 1);
}

void ProcessEnvironment::leaveNothingBehind()
{
    // The bus first: it looks in the user's own runtime folder.
    refuseAutolaunchedBus();
    usePrivateRuntimeFolder();
    if (!sessionValues().empty())
        openLinksInTheSessionsEnvironment();
}

void ProcessEnvironment::removeWhatWasMade()
{
    removeRuntimeFolder();
}

#include "posix_processenvironment.moc"
