// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef XSCREENSAVEROPTIONS_H
#define XSCREENSAVEROPTIONS_H

#include "hostwindowapi.h"
#include "settingvalue.h"

#include <QColor>
#include <QStringList>

#include <optional>
#include <vector>

class QtBubbles;

// The settings a command line overrides, a field each as settings.def lists
// them (contour, count, mode, color); those it leaves alone are empty.
struct SettingOverrides
{
#define SETTING(key, field, type, ...)                                                             \
    std::optional<SettingValue<Settings::Type::type>::Value> field;
#include "settings.def"
};

// XScreenSaver's side of the command line: the window to draw in and the
// settings that override the settings file for one run. Each option takes one
// or two leading dashes and its value in the next argument or after "=".
// Nothing here ever fails the run: every unusable option becomes one line in
// `problems` and leaves the file's value in force.
class XScreenSaverOptions : public SettingOverrides
{
public:
    // What an option does: the daemon's own, one for a setting (its "no-"
    // form for a flag's false), or the GNOME idle watch's.
    enum class Effect { Root, WindowId, Setting, SettingOff, WatchIdle, Help };
    // One row of the option table: the daemon's options and, in the places
    // settings.def gives them, the settings'. The parser, --help and the test
    // of the settings program's description (orbelune.xml) all read this
    // table, so no option exists in one of them and not in the others.
    struct Option
    {
        QString name;          // without its dashes
        const char *valueName; // the value as --help names it; null for a flag
        QString help;          // "\n" goes on below
        Effect effect;
        int setting; // its Settings::Key; -1 for the daemon's own
    };
    static const std::vector<Option> &table();

    // arguments: the program path first, as QCoreApplication::arguments().
    explicit XScreenSaverOptions(const QStringList &arguments);

    // True when the line holds --root or --window-id.
    static bool namesHostWindow(const QStringList &arguments);
    // True when the line holds --help.
    static bool asksForHelp(const QStringList &arguments);
    static QString helpText();
    // A window id as XScreenSaver writes it ("0x40000F") or in decimal.
    static HostHandle parseWindowId(const QString &text, bool *ok);

    // The window to draw in: --window-id, else XSCREENSAVER_WINDOW (given as
    // its text, empty when unset), else the root window. 0 when the id given
    // is unusable, which is then one more problem.
    HostHandle hostWindow(const QString &environmentWindow, HostHandle rootWindow);
    // Puts the overriding settings into the canvas's fields.
    void applyTo(QtBubbles *canvas) const;

    QStringList problems;

private:
    void take(const Option &option, const QString &value);
    void takeSetting(Settings::Key key, bool on, const QString &value);

    std::optional<QString> windowId;
};

#endif // XSCREENSAVEROPTIONS_H
