#include "windowsystem.h"

#include <xcb/xcb.h>

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The value of a Qt option (-name or --name followed by a value) where Qt
// reads it: the last one wins.
const char *optionValue(int argc, char *argv[], const char *name)
{
    const char *value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, name) == 0)
            value = argv[++i];
    }
    return value;
}

bool isSet(const char *text)
{
    return text && *text;
}

// True only when Qt will surely use its xcb plugin; in any other case Qt
// decides, and this check stays out of its way.
bool qtUsesXcb(int argc, char *argv[])
{
    const char *platform = optionValue(argc, argv, "-platform");
    if (!isSet(platform))
        platform = std::getenv("QT_QPA_PLATFORM");
    if (!isSet(platform)) {
        // Qt may pick Wayland in such a session.
        const char *session = std::getenv("XDG_SESSION_TYPE");
        return !(session && std::strcmp(session, "wayland") == 0);
    }
    // "xcb", or "xcb:arguments"; a list of fallbacks leaves the choice to Qt.
    const std::string name(platform);
    return name.find(';') == std::string::npos && name.compare(0, name.find(':'), "xcb") == 0;
}

} // namespace

bool windowSystemReachable(int argc, char *argv[])
{
    if (!qtUsesXcb(argc, argv))
        return true;
    const char *display = optionValue(argc, argv, "-display");
    if (!isSet(display))
        display = std::getenv("DISPLAY");
    if (!isSet(display)) {
        std::fprintf(stderr, "Orbelune: no X display to show windows on (DISPLAY is not set)\n");
        return false;
    }
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reachable)
        std::fprintf(stderr, "Orbelune: cannot connect to the X display \"%s\"\n", display);
    return reachable;
}

namespace {
QtMessageHandler previousHandler = nullptr;

void dropTreeWalkRaces(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool treeWalkRace = qstrcmp(context.category, "qt.qpa.xcb") == 0 &&
                              text.contains(QLatin1String("(BadWindow)")) &&
                              text.contains(QLatin1String("(TranslateCoords)"));
    if (!treeWalkRace && previousHandler)
        previousHandler(type, context, text);
}
} // namespace

void quietenWindowTreeRaces()
{
    previousHandler = qInstallMessageHandler(dropTreeWalkRaces);
}
