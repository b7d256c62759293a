// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "windowsystem.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <string>

// The window systems this build has, in the order they are tried: CMake
// writes the list from the folders it builds (src/app/CMakeLists.txt).
#define ORBELUNE_WINDOW_SYSTEM(name) extern const WindowSystem::Bootstrap name##WindowSystem;
#include "windowsystems.def"
#undef ORBELUNE_WINDOW_SYSTEM

namespace {

// Picks one entry of the build's list before the application object exists and makes the
// WindowSystem from it afterwards. prepare() leaves its choice in picked; instance() uses that
// only if it names the platform Qt reports, and otherwise searches the list again. The order of
// the list therefore decides both searches. The virtual methods at the end are what a window
// system inherits where it overrides nothing.
const WindowSystem::Bootstrap *const bootstraps[] = {
#define ORBELUNE_WINDOW_SYSTEM(name) &name##WindowSystem,
#include "windowsystems.def"
#undef ORBELUNE_WINDOW_SYSTEM
};

bool isSet(const char *text)
{
    return text && *text;
}

// The one prepare() picked.
const WindowSystem::Bootstrap *picked = nullptr;

// "xcb" serves "xcb", "wayland" serves "wayland-egl"; null serves any.
bool serves(const WindowSystem::Bootstrap &bootstrap, const std::string &plugin)
{
    return !bootstrap.qtPlatform ||
           plugin.compare(0, std::strlen(bootstrap.qtPlatform), bootstrap.qtPlatform) == 0;
}

// Whether a window system after bootstrap also names plugin as its own.
bool alsoServed(const WindowSystem::Bootstrap *bootstrap, const std::string &plugin)
{
    // Set only after the test below, so bootstrap never counts itself. Entries without a
    // qtPlatform don't count either, since they would serve any plugin.
    bool after = false;
    for (const WindowSystem::Bootstrap *other : bootstraps) {
        if (after && other->qtPlatform && serves(*other, plugin))
            return true;
        after = after || other == bootstrap;
    }
    return false;
}

// Window systems without foreign windows: no handle ever names a window.
class NoHostWindows final : public HostWindowApi
{
public:
    bool isWindow(HostHandle) override { return false; }
    bool setParent(HostHandle, HostHandle) override { return false; }
    bool getClientRect(HostHandle, HostRect *) override { return false; }
    HostHandle rootWindow() override { return 0; }
};

} // namespace

const char *WindowSystem::qtOption(int argc, char *argv[], const char *name)
{
    const char *value = nullptr;
    // An option that is the last argument has no value and is passed over.
    for (int i = 1; i + 1 < argc; ++i) {
        const char *arg = argv[i];
        // Drops one dash, so "--platform" compares equal to "-platform".
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        // The value is skipped as well, so it is never read as an option itself.
        if (std::strcmp(arg, name) == 0)
            value = argv[++i];
    }
    return value;
}

bool WindowSystem::prepare(int argc, char *argv[], RunMode mode)
{
    const char *asked = qtOption(argc, argv, "-platform");
    if (!isSet(asked))
        asked = std::getenv("QT_QPA_PLATFORM");
    if (isSet(asked)) {
        // "xcb", or "xcb:arguments"; a list of fallbacks leaves the choice to Qt.
        const std::string name(asked);
        // picked stays null here, so instance() goes by the platform Qt reports.
        if (name.find(';') != std::string::npos)
            return true;
        const std::string plugin = name.substr(0, name.find(':'));
        for (const Bootstrap *bootstrap : bootstraps) {
            if (!serves(*bootstrap, plugin))
                continue;
            // Set before the claim is asked, so the last match stands if all decline. With two
            // entries for "wayland", a No from the first moves on to the second, which has no
            // other after it and is taken unasked.
            picked = bootstrap;
            if (!bootstrap->qtPlatform || !alsoServed(bootstrap, plugin) ||
                bootstrap->claims(argc, argv, mode) != Claim::No)
                break;
        }
        // A name that no entry serves is left for Qt to accept or refuse.
        return !picked || picked->prepare(argc, argv, mode);
    }
    for (const Bootstrap *bootstrap : bootstraps) {
        const Claim claim = bootstrap->claims(argc, argv, mode);
        if (claim == Claim::No)
            continue;
        // Must happen before the application object is made, as Qt reads the variable then.
        if (claim == Claim::Pinned)
            qputenv("QT_QPA_PLATFORM", bootstrap->qtPlatform);
        picked = bootstrap;
        // The first claim is final: if this fails, no later entry is tried.
        return bootstrap->prepare(argc, argv, mode);
    }
    return true;
}

WindowSystem &WindowSystem::instance()
{
    static const std::unique_ptr<WindowSystem> current = [] {
        const std::string platform = QGuiApplication::platformName().toStdString();
        // An entry without a qtPlatform would match anything, so it goes through the list, where
        // an earlier named entry can win.
        if (picked && picked->qtPlatform && serves(*picked, platform))
            return picked->create();
        for (const Bootstrap *bootstrap : bootstraps)
            if (serves(*bootstrap, platform))
                return bootstrap->create();
        return std::unique_ptr<WindowSystem>();
    }();
    return *current;
}

WindowSystem::~WindowSystem() = default;

std::unique_ptr<HostWindowApi> WindowSystem::hostWindowApi()
{
    return std::make_unique<NoHostWindows>();
}

void WindowSystem::watchVisibility(VisibilityWatch *, QtBubbles *)
{}

// Empty rather than pure virtual: Win32WindowSystem, for one, overrides neither this nor the two
// methods below.
void WindowSystem::closeWhenDestroyedFromOutside(QWidget *)
{}

void WindowSystem::whenDestroyedFromOutside(QWidget *, std::function<void()>)
{}

void WindowSystem::forgetDestroyedWindow(HostHandle)
{}

bool WindowSystem::coversWithLayers() const
{
    return false;
}

void WindowSystem::makeCover(QWindow *, QScreen *)
{}

void WindowSystem::showFullScreen(QWidget *window)
{
    window->showFullScreen();
}

FramePresenter *WindowSystem::framePresenter(QWidget *)
{
    return nullptr;
}

std::unique_ptr<QObject> WindowSystem::watchActivation()
{
    return nullptr;
}

void WindowSystem::endBeforeTeardown(int)
{}
