// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "processenvironment.h"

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

// libdbus finds a session bus without an address in the runtime folder.
bool sessionBusInRuntimeFolder()
{
    if (!isSet("XDG_RUNTIME_DIR"))
        return false;
    const std::string bus = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat info;
    return stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Without a session bus Qt's D-Bus users (the platform theme, accessibility)
// would have libdbus run dbus-launch --autolaunch on X11, whose bus stays
// until the X server ends. A socket path that is no socket refuses at once.
void refuseAutolaunchedBus()
{
    if (!isSet("DBUS_SESSION_BUS_ADDRESS") && !sessionBusInRuntimeFolder())
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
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
    setenv("XDG_RUNTIME_DIR", runtimeFolder, 1);
    // After main returns, and on exit() when the X connection is lost.
    std::atexit(removeRuntimeFolder);
}

} // namespace

void ProcessEnvironment::leaveNothingBehind()
{
    // The bus first: it looks in the user's own runtime folder.
    refuseAutolaunchedBus();
    usePrivateRuntimeFolder();
}

void ProcessEnvironment::removeWhatWasMade()
{
    removeRuntimeFolder();
}
