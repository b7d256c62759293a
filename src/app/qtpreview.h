// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTPREVIEW_H
#define QTPREVIEW_H

#include "hostwindowapi.h"
#include "qtbubbles.h"

#include <memory>

// A canvas planted in a host's window: the Windows host's preview pane, which
// it takes the size of once, or XScreenSaver's window, whose size it follows.
// It animates there and ends the application when the host goes.
class QtPreview : public QtBubbles
{
    Q_OBJECT

public:
    // How long the show handler waits for a host window that does not exist
    // yet: the GUI thread is blocked meanwhile, so the wait is kept short.
    static constexpr int hostWaitStepMs = 500;
    static constexpr int hostWaitSteps = 4;
    // No side of the canvas is ever longer than this, whatever the host
    // reports: at 4 bytes a pixel its backing store stays under 256 MiB.
    static constexpr int maxSide = 8192;

    enum class Host { WindowsPreview, XScreenSaver };

    QtPreview(const QString &handleText, QWidget *parent);
    // Tests hand in a layer with scripted answers.
    QtPreview(const QString &handleText, QWidget *parent, std::unique_ptr<HostWindowApi> api);
    QtPreview(HostHandle host, Host kind, QWidget *parent, std::unique_ptr<HostWindowApi> api);
    ~QtPreview() override;

    // XScreenSaver's program: the window and the settings of the command line
    // (--root, --window-id, --mode, ...), each problem with them reported on
    // stderr.
    static std::unique_ptr<QtPreview> forXScreenSaver(const QStringList &arguments);
    static std::unique_ptr<QtPreview> forXScreenSaver(const QStringList &arguments,
                                                      std::unique_ptr<HostWindowApi> api,
                                                      const QString &environmentWindow,
                                                      QStringList *problems);

    // The handle as an unsigned decimal number (blanks around it and a plus
    // sign pass, as in QString::toULongLong); anything else is 0.
    static HostHandle parseHandle(const QString &text);
    // A host's client size as the canvas takes it: no larger than the largest
    // screen can show (nothing beyond that is ever seen) nor than maxSide.
    static QSize boundedSize(const QSize &hostSize);

    HostHandle getHostWindow() const { return hostWindow; }
    bool followsHostSize() const { return followsHost; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Seams for tests: ending the event loop and blocking the GUI thread.
    virtual void endRun(int status);
    virtual void sleepMs(int ms);

private:
    void fitHost();
    void fitClient(const HostRect &client);
    // The host and the canvas's window with it are gone: nothing more is
    // drawn or sized, and the run ends successfully.
    void stopDrawing();
    // One line on stderr: why the canvas has no host to draw in.
    void reportNoHost(bool found) const;

    std::unique_ptr<HostWindowApi> api;
    HostHandle hostWindow;
    bool followsHost;
    bool planted = false;
    // The host named is the desktop itself: never planted there.
    bool desktop = false;
    // A preview that never found its host has failed, whichever way it ends.
    bool hostSeen = false;
    // The host's changes come as notices rather than answers to questions.
    bool watched = false;
    // False once the canvas's window is gone.
    bool drawing = true;
    // The handle as the command line gave it, for messages.
    QString hostText;
};

#endif // QTPREVIEW_H
