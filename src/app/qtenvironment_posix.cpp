// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtenvironment.h"

#include <QLoggingCategory>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Qt's Wayland plugin names the integration it could not load, and those it
// has, when told to use one that does not exist.
bool waylandBuffersLeftOut = false;

// libdbus finds a session bus without an address in the runtime folder.
bool sessionBusInRuntimeFolder()
{
    if (!isSet("XDG_RUNTIME_DIR"))
        return false;
    const std::string bus = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat info;
    return stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

char runtimeFolder[4096];

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    std::remove(path);
    return 0;
}

void removeRuntimeFolder()
{
    nftw(runtimeFolder, removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

} // namespace

void QtEnvironment::leaveOutWhatIsNeverUsed()
{
    // Qt's xcb plugin would set up Mesa's GLX with the first window. Besides
    // the memory, Mesa's set-up leaves one allocation for the life of the
    // process whose stack the leak sanitizer cannot name, so no suppression
    // can match it. An empty value is Qt's default, GLX.
    if (!isSet("QT_XCB_GL_INTEGRATION"))
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    // Any name that is no plugin: Qt then loads none of its EGL integrations.
    if (!isSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")) {
        setenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none", 1);
        waylandBuffersLeftOut = true;
    }
    // libdbus would run dbus-launch --autolaunch on X11, whose bus stays
    // until the X server ends. A socket path that is no socket refuses at once.
    if (!isSet("DBUS_SESSION_BUS_ADDRESS") && !sessionBusInRuntimeFolder())
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}

void QtEnvironment::usePrivateRuntimeFolder()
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
    if (!mkdtemp(runtimeFolder))
        return;
    setenv("XDG_RUNTIME_DIR", runtimeFolder, 1);
    // After main returns, and on exit() when the X connection is lost.
    std::atexit(removeRuntimeFolder);
}

bool QtEnvironment::isNoteAboutWhatWasLeftOut(const QMessageLogContext &context,
                                              const QString &text)
{
    return waylandBuffersLeftOut && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
           (text.startsWith(QLatin1String("Failed to load client buffer integration")) ||
            text.startsWith(QLatin1String("Available client buffer integrations")));
}
