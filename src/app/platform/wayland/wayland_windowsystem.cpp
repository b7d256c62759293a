// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "wayland_windowsystem.h"

#include "processenvironment.h"
#include "windowsystem.h"

#include <QString>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

bool isSet(const char *text)
{
    return text && *text;
}

bool isGnome(const char *desktop)
{
    std::string name(isSet(desktop) ? desktop : "");
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("gnome") != std::string::npos;
}

// The saver covers a Wayland session's outputs with layer surfaces; the
// preview and XScreenSaver's window are X11 windows; the dialog goes where
// Qt puts it, which is Wayland in a Wayland session but GNOME's, and to
// Wayland wherever only a compositor is there.
WindowSystem::Claim claims(int argc, char *argv[], RunMode mode)
{
    const char *session = std::getenv("XDG_SESSION_TYPE");
    const bool waylandSession = session && std::strcmp(session, "wayland") == 0;
    switch (mode) {
    case RunMode::Saver:
        // sway started from a console leaves the session type at "tty": its
        // socket alone says the saver must cover Wayland outputs.
        if (!waylandSession && !isSet(std::getenv("WAYLAND_DISPLAY")))
            return WindowSystem::Claim::No;
        return WindowSystem::Claim::Pinned;
    case RunMode::Preview:
    case RunMode::XScreenSaver:
        return WindowSystem::Claim::No;
    case RunMode::Settings:
    case RunMode::Help:
        break;
    }
    // Only a compositor to show the dialog on: Qt alone would try X11.
    if (!isSet(WindowSystem::qtOption(argc, argv, "-display")) && !isSet(std::getenv("DISPLAY")) &&
        isSet(std::getenv("WAYLAND_DISPLAY")))
        return WindowSystem::Claim::Pinned;
    // Qt's own rule for a session without an asked-for platform.
    if (waylandSession && !isGnome(std::getenv("XDG_CURRENT_DESKTOP")) &&
        !isGnome(std::getenv("XDG_SESSION_DESKTOP")))
        return WindowSystem::Claim::Likely;
    return WindowSystem::Claim::No;
}

bool prepare(int, char *[], RunMode mode)
{
    if (mode != RunMode::Saver)
        return LayerCover::reachable(false);
    if (!LayerCover::reachable(true))
        return false;
    LayerCover::useLayerSurfaces();
    return true;
}

QtMessageHandler previousHandler = nullptr;

// Told to use a client buffer integration that does not exist, Qt's Wayland
// plugin names it and those it has: notes about what was left out on
// purpose.
void dropLeftOutNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool leftOut =
        qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
        (text.startsWith(QLatin1String("Failed to load client buffer integration")) ||
         text.startsWith(QLatin1String("Available client buffer integrations")));
    if (!leftOut && previousHandler)
        previousHandler(type, context, text);
}

// Orbelune hands shared-memory buffers over: Qt's EGL client-buffer
// integration would map Mesa's driver and LLVM into the process. Any name
// that is no plugin makes Qt load none.
void leaveOutUnused()
{
    if (isSet(std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")))
        return;
    ProcessEnvironment::setForThisProcess("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
    previousHandler = qInstallMessageHandler(dropLeftOutNotes);
}

// Wayland has no foreign windows, and a client can only destroy its own
// surfaces: the host windows and the watches are the defaults'.
class WaylandWindowSystem final : public WindowSystem
{
public:
    void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas) override
    {
        Wayland::watchVisibility(watch, canvas);
    }
    // A compositor closes the layer surface of an output that goes away.
    bool coversWithLayers() const override { return true; }
    void makeCover(QWindow *window, QScreen *screen) override
    {
        LayerCover::makeCover(window, screen);
    }
    FramePresenter *framePresenter(QWidget *window) override
    {
        return Wayland::createPresenter(window);
    }
    // Qt 5.15's Wayland plugin can hang for ever while the application
    // object goes: its display waits for an event thread that waits, in
    // turn, on a read the other thread had prepared and then left.
    void endBeforeTeardown(int status) override
    {
        std::fflush(nullptr);
        ProcessEnvironment::removeWhatWasMade();
        _exit(status);
    }
};

std::unique_ptr<WindowSystem> create()
{
    return std::make_unique<WaylandWindowSystem>();
}

} // namespace

extern const WindowSystem::Bootstrap waylandWindowSystem = {"wayland", claims, prepare, create,
                                                            leaveOutUnused};
