#ifndef QTPREVIEW_H
#define QTPREVIEW_H

#include "hostwindowapi.h"
#include "qtbubbles.h"

#include <memory>

// A canvas planted in the host's preview window: it takes the host's client
// size once, animates there and ends the application when the host goes.
class QtPreview : public QtBubbles
{
    Q_OBJECT

public:
    // How long the show handler waits for a host window that does not exist
    // yet: the GUI thread is blocked meanwhile, so the wait is kept short.
    static constexpr int hostWaitStepMs = 500;
    static constexpr int hostWaitSteps = 4;

    QtPreview(const QString &handleText, QWidget *parent);
    // Tests hand in a layer with scripted answers.
    QtPreview(const QString &handleText, QWidget *parent, std::unique_ptr<HostWindowApi> api);
    ~QtPreview() override;

    // The handle as an unsigned decimal number (blanks around it and a plus
    // sign pass, as in QString::toULongLong); anything else is 0.
    static HostHandle parseHandle(const QString &text);

    HostHandle getHostWindow() const { return hostWindow; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Seams for tests: ending the event loop and blocking the GUI thread.
    virtual void endRun(int status);
    virtual void sleepMs(int ms);

private:
    std::unique_ptr<HostWindowApi> api;
    HostHandle hostWindow;
    // A preview that never found its host has failed, whichever way it ends.
    bool hostSeen = false;
};

#endif // QTPREVIEW_H
