// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef XSESSION_H
#define XSESSION_H

#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// A private virtual X display (Xvfb) for one end-to-end test, with the X tools
// that drive and inspect it. Every test gets its own server, so tests may run
// in parallel without sharing focus or screen contents.
class XSession
{
public:
    // One entry per X screen, as Xvfb's "WxHxD".
    explicit XSession(const QStringList &screens = {QStringLiteral("1280x800x24")});
    // One X screen with several monitors side by side, left to right, as
    // Xinerama tells them (Xephyr nested in an Xvfb of the whole size): Xvfb
    // alone puts every head at 0,0.
    explicit XSession(const QList<QSize> &monitors);
    ~XSession();

    // Starts openbox and waits until it manages the screen.
    bool startWindowManager();
    // The frame a window manager put around a top-level window (left, top,
    // right, bottom), or none.
    QMargins frameExtents(quint64 window) const;

    bool isRunning() const { return !displayName.isEmpty(); }
    // Ends the server at once, as a logout ends the user's X session.
    void kill();
    QString display() const { return displayName; }
    // DISPLAY set to this server and Qt on xcb.
    QProcessEnvironment environment() const;

    // Runs an X client (xdotool, xwininfo, import, ...) on this display.
    bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
             int timeoutMs = 10000) const;
    bool xdotool(const QStringList &arguments) const;
    QImage screenshot(int screen = 0) const;
    // Switches an X screen's only RandR output to a mode of that size, as
    // xrandr does, and sizes the screen to match. Xvfb offers only its start
    // size; a smaller mode is made here on one connection, since a mode made
    // by one xrandr call may be gone before the next one can use it.
    bool setScreenSize(const QSize &size, int screen = 0) const;

    struct Window
    {
        quint64 id = 0;
        QString name;
        QRect geometry; // relative to the parent
        QPoint absolute;
    };
    // Every window in the tree of a screen's root whose name matches exactly.
    QList<Window> windowsNamed(const QString &name, int screen = 0) const;

private:
    QProcess host; // the Xvfb a nested server runs in
    QProcess server;
    QProcess manager;
    QString displayName;
};

// A copy of the real executable in a directory of its own, so that each test
// owns the Orbelune.ini beside it.
class AppUnderTest
{
public:
    explicit AppUnderTest(const XSession &session);
    ~AppUnderTest();

    QString directory() const { return dir.path(); }
    QString iniPath() const { return dir.filePath(QStringLiteral("Orbelune.ini")); }
    QString executable() const { return exe; }
    bool writeIni(const QByteArray &contents) const;
    QByteArray readIni() const;

    void start(const QStringList &arguments);
    // True once the process has ended, normally or by a signal.
    bool waitForExit(int timeoutMs);
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    // Exit code, or -1 when the process ended by a signal or still runs.
    int exitCode() const;
    QProcess &proc() { return process; }
    // Everything the program wrote on stderr so far. It is passed on to the
    // test's own stderr as it comes; an X error in it fails the test that
    // ran the program, whatever else it checks.
    QByteArray standardError();
    // For a test that destroys the program's windows from outside: requests
    // about them that were under way fail, and the X server says so.
    void allowXErrors() { xErrorsAllowed = true; }

private:
    QTemporaryDir dir;
    QString exe;
    QProcess process;
    QByteArray errors;
    bool xErrorsAllowed = false;
};

// The unprivileged user a test runs programs as when it runs as root (which
// writes anywhere, and which XScreenSaver refuses), as the given script names
// it; the caller's own name otherwise.
QString unprivilegedUser(const QString &script);

// The OpenGL drivers mapped into a running process: Mesa's GLX and EGL
// drivers, its DRI and Gallium drivers, LLVM. Qt's own libraries link only
// the vendor-neutral dispatchers (libGL, libGLX, libEGL), which are no driver.
QStringList glDriversMapped(qint64 pid);

// Processes still running, other than this one, whose environment names
// the display (DISPLAY=<display>): what a program started there left behind.
QStringList processesOnDisplay(const QString &display);

// Polls a condition while keeping the test's event loop alive. When the time
// runs out it logs what the condition last saw, as `seen` tells it (the
// variables the condition wrote), so that the check that fails has its reason
// beside it in the test's output.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs,
               const std::function<QString()> &seen = {});

// Windows as a failure message shows them: "none", or each one's id, name and
// geometry.
QString describe(const QList<XSession::Window> &windows);

// Fraction of pixels of an image that differ from a colour.
double fractionNot(const QImage &image, QRgb color, const QRect &area = QRect());

// Centre of the lowest band of rows in the area with ten pixels or more of the
// colour, or a null point. In the settings dialog that is the colour button's
// swatch: the preview above it shows the same colour.
QPoint lowestBandOf(const QImage &image, QRgb color, const QRect &area);

#endif // XSESSION_H
