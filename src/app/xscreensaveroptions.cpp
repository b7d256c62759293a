#include "xscreensaveroptions.h"

#include "compositionmodes.h"
#include "orbelune_version.h"
#include "qtbubbles.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <limits>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("XScreenSaverOptions", text);
}

// "-name", "--name" or "--name=value" into name and value; false for anything
// that is no option at all.
bool splitOption(const QString &argument, QString *name, std::optional<QString> *value)
{
    if (argument.size() < 2 || argument.at(0) != QLatin1Char('-'))
        return false;
    QString body = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const int equals = body.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        *value = body.mid(equals + 1);
        body.truncate(equals);
    }
    *name = body;
    return !body.isEmpty();
}

// The next argument is a value unless it is an option itself: "--mode --count 5"
// lacks a mode rather than having "--count" as one.
bool looksLikeOption(const QString &argument)
{
    return argument.size() > 1 && argument.at(0) == QLatin1Char('-') && argument.at(1) != QChar() &&
           !argument.at(1).isDigit();
}

bool takesValue(const QString &name)
{
    static const QStringList names{QStringLiteral("window-id"), QStringLiteral("mode"),
                                   QStringLiteral("count"), QStringLiteral("color")};
    return names.contains(name);
}

bool isFlag(const QString &name)
{
    static const QStringList names{QStringLiteral("root"), QStringLiteral("contouring"),
                                   QStringLiteral("no-contouring"), QStringLiteral("help")};
    return names.contains(name);
}

std::optional<int> intInRange(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

XScreenSaverOptions::XScreenSaverOptions(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QString name;
        std::optional<QString> value;
        if (!splitOption(argument, &name, &value)) {
            problems << tr("%1: unexpected argument, ignored.").arg(argument);
            continue;
        }
        if (isFlag(name)) {
            if (value)
                problems << tr("%1: takes no value, ignored.").arg(argument);
            else
                take(name, QString());
            continue;
        }
        if (!takesValue(name)) {
            problems << tr("%1: unknown option, ignored.").arg(argument);
            continue;
        }
        if (!value && i + 1 < arguments.size() && !looksLikeOption(arguments.at(i + 1)))
            value = arguments.at(++i);
        if (!value && name == QLatin1String("window-id")) {
            // Not the root window instead: the caller named a window of its own.
            windowId = QString();
            problems << tr("--window-id needs a window id; there is no window to draw in.");
            continue;
        }
        if (!value) {
            problems << tr("--%1 needs a value; the settings file's value applies.").arg(name);
            continue;
        }
        take(name, *value);
    }
}

void XScreenSaverOptions::take(const QString &name, const QString &value)
{
    if (name == QLatin1String("root") || name == QLatin1String("help")) {
        // --root only says "draw in XScreenSaver's window": where that is comes later.
    } else if (name == QLatin1String("contouring")) {
        contour = true;
    } else if (name == QLatin1String("no-contouring")) {
        contour = false;
    } else if (name == QLatin1String("window-id")) {
        windowId = value;
    } else if (name == QLatin1String("mode")) {
        if (const std::optional<int> m = intInRange(value, 0, CompositionModes::last))
            mode = m;
        else
            problems << tr("--mode %1: not a composition mode from 0 to %2; the settings file's "
                           "mode applies.")
                            .arg(value)
                            .arg(CompositionModes::last);
    } else if (name == QLatin1String("count")) {
        if (const std::optional<int> n = intInRange(value, 0, QtBubbles::maxBubbles))
            count = n;
        else
            problems << tr("--count %1: not a number of bubbles from 0 to %2; the settings "
                           "file's count applies.")
                            .arg(value)
                            .arg(QtBubbles::maxBubbles);
    } else if (name == QLatin1String("color")) {
        if (QColor::isValidColor(value))
            color = QColor(value);
        else
            problems << tr("--color %1: not a colour name, #rrggbb or #aarrggbb; the settings "
                           "file's colour applies.")
                            .arg(value);
    }
}

bool XScreenSaverOptions::namesHostWindow(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        QString name;
        std::optional<QString> value;
        if (splitOption(arguments.at(i), &name, &value) &&
            (name == QLatin1String("root") || name == QLatin1String("window-id")))
            return true;
    }
    return false;
}

bool XScreenSaverOptions::asksForHelp(const QStringList &arguments)
{
    return arguments.mid(1).contains(QStringLiteral("--help")) ||
           arguments.mid(1).contains(QStringLiteral("-help"));
}

QString XScreenSaverOptions::helpText()
{
    return QStringLiteral("Orbelune " ORBELUNE_VERSION "\n") +
           tr("Usage: orbelune --root [options]\n"
              "       orbelune --window-id ID [options]\n"
              "Draws Orbelune's bubbles in XScreenSaver's window.\n"
              "\n"
              "  --root            draw in the window named by XSCREENSAVER_WINDOW,\n"
              "                    or on the root window when it is not set\n"
              "  --window-id ID    draw in window ID (hexadecimal with 0x, or decimal)\n"
              "  --mode N          composition mode, 0 (source over) to %1\n"
              "  --count N         number of bubbles, 0 to %2\n"
              "  --color C         background colour: a name such as navy, or '#rrggbb'\n"
              "                    or '#aarrggbb' (quoted: the shell takes # for a comment)\n"
              "  --contouring      white rims on the bubbles\n"
              "  --no-contouring   no rims\n"
              "  --help            print this text\n"
              "\n"
              "Each option overrides the settings file for this run only; nothing is\n"
              "written. The settings dialog (no argument) keeps its settings in\n"
              "~/.config/orbelune/Orbelune.ini when this program's folder is not\n"
              "writable, otherwise in Orbelune.ini beside the program.\n"
              "SIGTERM, SIGINT or SIGHUP ends the program with status 0.\n"
              "\n"
              "On Windows the screen-saver host starts it with /s (full screen),\n"
              "/p HANDLE (preview) or /c (settings dialog).\n")
               .arg(CompositionModes::last)
               .arg(QtBubbles::maxBubbles);
}

HostHandle XScreenSaverOptions::parseWindowId(const QString &text, bool *ok)
{
    // Digits only: no sign, no blanks, no octal.
    static const QRegularExpression form(
        QStringLiteral("^(?:0[xX]([0-9a-fA-F]{1,16})|([0-9]{1,20}))$"));
    const QRegularExpressionMatch m = form.match(text);
    bool parsed = false;
    qulonglong value = 0;
    if (m.hasMatch())
        value = m.capturedLength(1) ? m.captured(1).toULongLong(&parsed, 16)
                                    : m.captured(2).toULongLong(&parsed, 10);
    *ok = parsed && value != 0 && value <= std::numeric_limits<HostHandle>::max();
    return *ok ? HostHandle(value) : 0;
}

HostHandle XScreenSaverOptions::hostWindow(const QString &environmentWindow, HostHandle rootWindow)
{
    bool ok = false;
    if (windowId) {
        if (windowId->isEmpty())
            return 0;
        const HostHandle handle = parseWindowId(*windowId, &ok);
        if (!ok)
            problems << tr("--window-id %1: not a window id; there is no window to draw in.")
                            .arg(*windowId);
        return handle;
    }
    if (!environmentWindow.isEmpty()) {
        const HostHandle handle = parseWindowId(environmentWindow, &ok);
        if (!ok)
            problems << tr("XSCREENSAVER_WINDOW=%1: not a window id; there is no window to draw "
                           "in.")
                            .arg(environmentWindow);
        return handle;
    }
    return rootWindow;
}

void XScreenSaverOptions::applyTo(QtBubbles *canvas) const
{
    if (mode)
        canvas->mode = *mode;
    if (count)
        canvas->count = *count;
    if (color)
        canvas->color = *color;
    if (contour)
        canvas->contour = *contour;
}
