// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef WINDOWSYSTEM_H
#define WINDOWSYSTEM_H

#include "commandline.h"
#include "hostwindowapi.h"

#include <functional>
#include <memory>

class FramePresenter;
class QObject;
class QScreen;
class QWidget;
class QWindow;
class QtBubbles;
class VisibilityWatch;

// What the program needs of the window system it runs on. Each folder under
// platform/ that is a window system (x11, wayland, win32, null) implements
// this class and fills one Bootstrap; CMake lists the bootstraps a build has
// (src/app/CMakeLists.txt), and prepare() and instance() are the only places
// that choose among them. Several may run on one Qt platform (GNOME's and the
// layer shell's on Wayland): the more particular comes first in the list.
// The rest of the program never asks which window system it runs on.
//
// Every call has a default that means "this window system has none of it":
// the null window system (no window system to speak of: offscreen, tests) is
// those defaults and nothing else.
//
// What the operating system gives every window system on it, the command
// line (commandLine()) and termination signals (SignalQuit), is chosen at
// link time instead, in posix/ or win32/: the command line is read before
// the window system is known.
class WindowSystem
{
public:
    // How a window system answers a mode when nothing asks for a platform.
    enum class Claim {
        No,     // not this one
        Likely, // the one Qt picks by itself for this session
        Pinned, // this one, whatever Qt would pick: the selector asks Qt for it
    };

    // One per window system, as SDL's video drivers have theirs.
    struct Bootstrap
    {
        // Qt's name for the platform plugin: a platform name starting with
        // it is this window system's. None for null, which takes any.
        const char *qtPlatform;
        // Before the application object, when neither -platform nor
        // QT_QPA_PLATFORM asks for a platform: whether this session gives
        // mode to this window system. The first that claims it wins.
        Claim (*claims)(int argc, char *argv[], RunMode mode);
        // Before the application object, when Qt is to run on this window
        // system: false after one line on stderr that says why it cannot,
        // where Qt would end the process with abort().
        bool (*prepare)(int argc, char *argv[], RunMode mode);
        // After the application object.
        std::unique_ptr<WindowSystem> (*create)();
    };

    virtual ~WindowSystem();
    WindowSystem(const WindowSystem &) = delete;
    WindowSystem &operator=(const WindowSystem &) = delete;

    // Called once before the application object exists: picks the window
    // system for mode from -platform, QT_QPA_PLATFORM or the session, and
    // prepares Qt for it. Where several serve the platform asked for, the
    // first of them that claims the session gets it, else the last. Returns
    // false after one line on stderr when Qt could not reach it.
    static bool prepare(int argc, char *argv[], RunMode mode);

    // The window system of the platform Qt runs on (the one prepare() picked
    // when Qt runs on its platform), made on the first call, which must come
    // after the application object exists.
    static WindowSystem &instance();

    // The value of one of Qt's options (-name or --name followed by a value)
    // as Qt reads it: the last one wins; null when there is none.
    static const char *qtOption(int argc, char *argv[], const char *name);

    // The layer for host windows (the preview's, XScreenSaver's). The
    // default names no window, so a preview ends instead of waiting for a
    // host.
    virtual std::unique_ptr<HostWindowApi> hostWindowApi();

    // Tells watch what keeps everyone from seeing canvas, a saver window
    // (see VisibilityWatch). The default tells nothing: the canvas draws on.
    virtual void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas);

    // Closes a top-level window, as its close button would, once another
    // program destroys its native window. The default does nothing: where
    // only a window's own thread can destroy it, nothing needs watching.
    virtual void closeWhenDestroyedFromOutside(QWidget *window);
    // Calls gone once the native window of window is destroyed from
    // outside, itself or with an ancestor (a preview's host takes the canvas
    // with it). The call comes from the window system's notice, before Qt
    // handles anything that came after it, so a window that stops drawing
    // then makes no request about the window from then on. The default does
    // nothing.
    virtual void whenDestroyedFromOutside(QWidget *window, std::function<void()> gone);
    // Drops from now on the errors about window, a window of another program
    // that ours lived in (a preview's host) and that is gone: requests about
    // it that Qt had under way, such as its walk up the window tree, fail.
    // The default does nothing.
    virtual void forgetDestroyedWindow(HostHandle window);

    // True where the saver's windows cover their outputs as surfaces the
    // window system sizes and closes itself: such a window is shown as it
    // is, never full screen, and its close is the loss of one output, not
    // the end of the saver. The default is false.
    virtual bool coversWithLayers() const;
    // Makes a not yet shown window the cover of screen's output, above
    // panels and full-screen windows, where coversWithLayers() is true. The
    // default does nothing.
    virtual void makeCover(QWindow *window, QScreen *screen);

    // Shows a saver's window full screen on its screen, where
    // coversWithLayers() is false. The default is QWidget::showFullScreen().
    virtual void showFullScreen(QWidget *window);

    // A presenter for window, as its child, that hands its frames over from
    // buffers of the program's own; window must not be shown yet. The
    // default is none: Qt's backing store draws.
    virtual FramePresenter *framePresenter(QWidget *window);

    // While the returned object lives, the event loop ends with 0 once
    // another program takes the activation from the saver's windows, where
    // the window system says so. The default is none: X11 savers run under
    // a daemon that ends them itself.
    virtual std::unique_ptr<QObject> watchActivation();

    // Called once every window is gone (the dialog has saved), with the
    // status the process ends with: a window system whose teardown in Qt can
    // hang ends the process here. The default returns.
    virtual void endBeforeTeardown(int status);

protected:
    WindowSystem() = default;
};

#endif // WINDOWSYSTEM_H
