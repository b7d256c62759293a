// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xscreensaveroptions.h"

#include "compositionmodes.h"
#include "orbelune_version.h"
#include "qtbubbles.h"

#include <QRegularExpression>

#include <limits>

namespace {

// The texts of the terminal stay English in every language
// (docs/translations.md): plain strings, not tr(), which no catalogue holds.
QString english(const char *text)
{
    return QString::fromUtf8(text);
}

// "-name", "--name" or "--name=value" into name and value; false for anything
// that is no option at all.
bool splitOption(const QString &argument, QString *name, std::optional<QString> *value)
{
    // A lone "-" stops here. A bare "--" gets past this test but leaves an empty name, so the last
    // line turns it down.
    if (argument.size() < 2 || argument.at(0) != QLatin1Char('-'))
        return false;
    QString body = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // Only the first "=" divides: "--name=a=b" gives the value "a=b". "--name=" gives a value that
    // is present but empty, which callers must tell from none at all.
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
    // A dash before a digit starts a negative number, so in "--count -5" the "-5" is taken as the
    // value and meets the range check instead of being reported as an unknown option. A lone "-"
    // counts as a value too.
    return argument.size() > 1 && argument.at(0) == QLatin1Char('-') && argument.at(1) != QChar() &&
           !argument.at(1).isDigit();
}

// The name must match exactly, case included. The pointer leads into the static table, so it stays
// good for the rest of the run; null means no such option.
const XScreenSaverOptions::Option *find(const QString &name)
{
    for (const XScreenSaverOptions::Option &option : XScreenSaverOptions::table())
        if (name == option.name)
            return &option;
    return nullptr;
}

// The whole text must be one decimal number, blanks around it aside: " 7 " gives 7, while "7x",
// "0x7" and a number too large for int give nothing. Both bounds are allowed values.
std::optional<int> intInRange(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

const std::vector<XScreenSaverOptions::Option> &XScreenSaverOptions::table()
{
    // Built on the first call and never changed after it, which is what lets find() hand out
    // pointers to its rows.
    static const std::vector<Option> options = [] {
        std::vector<Option> list{
            {QStringLiteral("root"), nullptr,
             english("draw in the window named by XSCREENSAVER_WINDOW,\n"
                     "or on the root window when it is not set"),
             Effect::Root, -1},
            {QStringLiteral("window-id"), "ID",
             english("draw in window ID (hexadecimal with 0x, or decimal)"), Effect::WindowId, -1},
        };
        // The settings' options in the places settings.def gives them, a
        // flag's false as its "no-" form; a value named as XScreenSaver's
        // programs name theirs.
        for (int place = 0; place < Settings::count; ++place) {
            // Two numberings meet here: the place sets the order of the rows, the key indexes
            // Settings::table. The row keeps the key, since takeSetting() looks the setting up by
            // it.
            const int key = Settings::atHelpPlace(place);
            const Settings::Row &row = Settings::table[key];
            const QString name = QLatin1String(row.option);
            // A flag fills two rows with the same key. They differ in their effect, from which
            // take() later gets true or false.
            if (row.type == Settings::Type::Bool) {
                list.push_back({name, nullptr, settingText(row.help, row), Effect::Setting, key});
                list.push_back({QStringLiteral("no-") + name, nullptr,
                                settingText(row.offHelp, row), Effect::SettingOff, key});
            } else {
                const char *valueName = row.type == Settings::Type::Color ? "C" : "N";
                list.push_back({name, valueName, settingText(row.help, row), Effect::Setting, key});
            }
        }
        list.push_back({QStringLiteral("watch-idle"), "N",
                        english("first and alone: stay running in a GNOME session and\n"
                                "start the saver each time it has been idle N seconds"),
                        Effect::WatchIdle, -1});
        list.push_back(
            {QStringLiteral("help"), nullptr, english("print this text"), Effect::Help, -1});
        return list;
    }();
    return options;
}

// Reads the line from left to right, an option with its value in each round. When an option is
// repeated the last usable value wins: a bad setting value adds a problem but leaves an earlier
// good one standing.
XScreenSaverOptions::XScreenSaverOptions(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QString name;
        std::optional<QString> value;
        if (!splitOption(argument, &name, &value)) {
            problems << english("%1: unexpected argument, ignored.").arg(argument);
            continue;
        }
        const Option *option = find(name);
        if (!option) {
            problems << english("%1: unknown option, ignored.").arg(argument);
            continue;
        }
        if (!option->valueName) {
            if (value)
                problems << english("%1: takes no value, ignored.").arg(argument);
            else
                take(*option, QString());
            continue;
        }
        // Stepping i here uses the next argument up; otherwise the loop would meet the "5" of
        // "--count 5" again and report it as unexpected. A value given after "=" leaves the next
        // argument alone.
        if (!value && i + 1 < arguments.size() && !looksLikeOption(arguments.at(i + 1)))
            value = arguments.at(++i);
        if (!value && option->effect == Effect::WindowId) {
            // Not the root window instead: the caller named a window of its own.
            windowId = QString();
            problems << english("--window-id needs a window id; there is no window to draw in.");
            continue;
        }
        if (!value) {
            problems << english("--%1 needs a value; the settings file's value applies.").arg(name);
            continue;
        }
        take(*option, *value);
    }
}

void XScreenSaverOptions::take(const Option &option, const QString &value)
{
    switch (option.effect) {
    case Effect::Root:
    case Effect::WatchIdle:
    case Effect::Help:
        // --root only says "draw in XScreenSaver's window": where that is comes later.
        break;
    case Effect::WindowId:
        windowId = value;
        break;
    case Effect::Setting:
    case Effect::SettingOff:
        // The cast holds only for these two effects: the other rows carry -1, which is no key.
        takeSetting(Settings::Key(option.setting), option.effect == Effect::Setting, value);
        break;
    }
}

void XScreenSaverOptions::takeSetting(Settings::Key key, bool on, const QString &value)
{
    const Settings::Row &row = Settings::table[key];
    // Stays invalid until a case below accepts the value; that is the one sign of a bad value
    // tested after the switch.
    QVariant taken;
    switch (row.type) {
    case Settings::Type::Bool:
        taken = on;
        break;
    case Settings::Type::Int:
        if (const std::optional<int> n = intInRange(value, row.low, row.high))
            taken = *n;
        break;
    case Settings::Type::Color:
        // Tested before the conversion because a QVariant that holds an invalid QColor is itself
        // valid and would pass the check below.
        if (QColor::isValidColor(value))
            taken = QColor(value);
        break;
    }
    if (!taken.isValid()) {
        // Both texts go into one arg() call, so a "%1" typed by the user as the value is printed
        // as it is and not filled in.
        problems << QStringLiteral("--%1 %2: ").arg(QLatin1String(row.option), value) +
                        settingText(row.badValue, row);
        return;
    }
    // settings.def expands to a case for each setting, which stores the value in the field
    // inherited from SettingOverrides. The type named there must agree with the row's type, by
    // which the value was made above.
    switch (key) {
#define SETTING(key, field, type, ...)                                                             \
    case Settings::key:                                                                            \
        field = taken.value<SettingValue<Settings::Type::type>::Value>();                          \
        break;
#include "settings.def"
    }
}

// Needs no parsed object and reports nothing. The option's name alone counts, so a --window-id
// that lacks its id is still a yes, and hostWindow() then answers 0.
bool XScreenSaverOptions::namesHostWindow(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        QString name;
        std::optional<QString> value;
        if (!splitOption(arguments.at(i), &name, &value))
            continue;
        const Option *option = find(name);
        if (option && (option->effect == Effect::Root || option->effect == Effect::WindowId))
            return true;
    }
    return false;
}

bool XScreenSaverOptions::asksForHelp(const QStringList &arguments)
{
    // The option alone: "--help=x" asks for nothing.
    for (const QString &argument : arguments.mid(1)) {
        QString name;
        std::optional<QString> value;
        const Option *option =
            splitOption(argument, &name, &value) && !value ? find(name) : nullptr;
        if (option && option->effect == Effect::Help)
            return true;
    }
    return false;
}

QString XScreenSaverOptions::helpText()
{
    // Each option's name and value in a column of their own, its text beside.
    constexpr int column = 18;
    // Continuation lines start where the first line's text does: 2 blanks, the head padded to 17
    // and 1 blank make 20. "--window-id ID" has 14 characters and gets 3 of padding; a head longer
    // than 17 is not cut but pushes its text to the right.
    const QString indent(2 + column, QLatin1Char(' '));
    QString options;
    for (const Option &option : table()) {
        QString head = QStringLiteral("--") + option.name;
        if (option.valueName)
            head += QLatin1Char(' ') + QLatin1String(option.valueName);
        // A copy, because replace() changes the string in place and the table's rows are const.
        QString text = option.help;
        options += QStringLiteral("  ") + head.leftJustified(column - 1) + QLatin1Char(' ') +
                   text.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent) + QLatin1Char('\n');
    }
    return QStringLiteral("Orbelune " ORBELUNE_VERSION "\n") +
           english("Usage: orbelune --root [options]\n"
                   "       orbelune --window-id ID [options]\n"
                   "       orbelune --watch-idle SECONDS\n"
                   "Draws Orbelune's bubbles in XScreenSaver's window, or starts the saver\n"
                   "when a GNOME session is idle.\n"
                   "\n") +
           options +
           english("\n"
                   "Each option overrides the settings file for this run only; nothing is\n"
                   "written. The settings dialog (no argument) keeps its settings in\n"
                   "~/.config/orbelune/Orbelune.ini when this program's folder is not\n"
                   "writable, otherwise in Orbelune.ini beside the program.\n"
                   "SIGTERM, SIGINT or SIGHUP ends the program with status 0.\n"
                   "\n"
                   "On Windows the screen-saver host starts it with /s (full screen),\n"
                   "/p HANDLE (preview) or /c (settings dialog).\n");
}

HostHandle XScreenSaverOptions::parseWindowId(const QString &text, bool *ok)
{
    // Digits only: no sign, no blanks, no octal.
    static const QRegularExpression form(
        QStringLiteral("^(?:0[xX]([0-9a-fA-F]{1,16})|([0-9]{1,20}))$"));
    // "0x40000F" fills the first group and gives 4194319; "010" fills the second and gives 10.
    // Twenty decimal digits can exceed 64 bits, in which case toULongLong() clears parsed.
    const QRegularExpressionMatch m = form.match(text);
    bool parsed = false;
    qulonglong value = 0;
    if (m.hasMatch())
        value = m.capturedLength(1) ? m.captured(1).toULongLong(&parsed, 16)
                                    : m.captured(2).toULongLong(&parsed, 10);
    *ok = parsed && value != 0 && value <= std::numeric_limits<HostHandle>::max();
    // Zero is refused as an id above, so a result of 0 always means failure.
    return *ok ? HostHandle(value) : 0;
}

HostHandle XScreenSaverOptions::hostWindow(const QString &environmentWindow, HostHandle rootWindow)
{
    bool ok = false;
    // An id given on the command line settles the matter even when it is unusable: the answer is
    // then 0, and neither the environment nor the root window is tried.
    if (windowId) {
        if (windowId->isEmpty())
            return 0;
        const HostHandle handle = parseWindowId(*windowId, &ok);
        if (!ok)
            problems << english("--window-id %1: not a window id; there is no window to draw in.")
                            .arg(*windowId);
        return handle;
    }
    // The same holds here: a text that is no window id gives 0 and a problem, not the root window.
    if (!environmentWindow.isEmpty()) {
        const HostHandle handle = parseWindowId(environmentWindow, &ok);
        if (!ok)
            problems << english(
                            "XSCREENSAVER_WINDOW=%1: not a window id; there is no window to draw "
                            "in.")
                            .arg(environmentWindow);
        return handle;
    }
    return rootWindow;
}

void XScreenSaverOptions::applyTo(QtBubbles *canvas) const
{
// Writes only the fields that hold a value, so the canvas keeps what it had in the others.
// Whatever sets these fields after this call replaces the override.
#define SETTING(key, field, ...)                                                                   \
    if (field)                                                                                     \
        canvas->field = *field;
#include "settings.def"
}
