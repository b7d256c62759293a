// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef XSCREENSAVEROPTIONS_H
#define XSCREENSAVEROPTIONS_H

#include "hostwindowapi.h"

#include <QColor>
#include <QStringList>

#include <optional>
#include <vector>

class QtBubbles;

// XScreenSaver's side of the command line: the window to draw in and the
// settings that override the settings file for one run. Each option takes one
// or two leading dashes and its value in the next argument or after "=".
// Nothing here ever fails the run: every unusable option becomes one line in
// `problems` and leaves the file's value in force.
class XScreenSaverOptions
{
public:
    // What an option does.
    enum class Effect { Root, WindowId, Mode, Count, Color, Contour, NoContour, WatchIdle, Help };
    // One row of the option table. The parser, --help and the test of the
    // settings program's description (orbelune.xml) all read this table, so
    // no option exists in one of them and not in the others.
    struct Option
    {
        const char *name;      // without its dashes
        const char *valueName; // the value as --help names it; null for a flag
        const char *help;      // "\n" goes on below; %1 stands for `high`
        Effect effect;
        int high;            // the largest number the option takes
        const char *control; // the settings program's control that writes it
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

    std::optional<int> mode;
    std::optional<int> count;
    std::optional<QColor> color;
    std::optional<bool> contour;
    QStringList problems;

private:
    void take(const Option &option, const QString &value);

    std::optional<QString> windowId;
};

#endif // XSCREENSAVEROPTIONS_H
