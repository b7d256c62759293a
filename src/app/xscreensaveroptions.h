#ifndef XSCREENSAVEROPTIONS_H
#define XSCREENSAVEROPTIONS_H

#include "hostwindowapi.h"

#include <QColor>
#include <QStringList>

#include <optional>

class QtBubbles;

// XScreenSaver's side of the command line: the window to draw in and the
// settings that override the settings file for one run. Each option takes one
// or two leading dashes and its value in the next argument or after "=".
// Nothing here ever fails the run: every unusable option becomes one line in
// `problems` and leaves the file's value in force.
class XScreenSaverOptions
{
public:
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
    void take(const QString &name, const QString &value);

    std::optional<QString> windowId;
};

#endif // XSCREENSAVEROPTIONS_H
