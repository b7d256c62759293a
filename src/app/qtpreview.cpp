#include "qtpreview.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>
#include <limits>

QtPreview::QtPreview(const QString &handleText, QWidget *parent)
    : QtPreview(handleText, parent, HostWindowApi::create())
{}

QtPreview::QtPreview(const QString &handleText, QWidget *parent,
                     std::unique_ptr<HostWindowApi> hostApi)
    : QtBubbles(parent), api(std::move(hostApi)), hostWindow(parseHandle(handleText))
{
    setWindowFlags(Qt::FramelessWindowHint);
    // winId() creates the native window, which is what the host adopts.
    api->setParent(HostHandle(winId()), hostWindow);

    HostRect client;
    const bool readable = api->getClientRect(hostWindow, &client);
    move(0, 0);
    // The size is taken once: the canvas keeps it when the host is resized.
    resize(readable ? QSize(qMax(0, client.right), qMax(0, client.bottom)) : sizeHint());
}

QtPreview::~QtPreview() = default;

HostHandle QtPreview::parseHandle(const QString &text)
{
    // Text that is not a decimal number gives 0, which names no window.
    const qulonglong value = text.toULongLong(nullptr, 10);
    // A handle is pointer-sized: a wider value must not wrap onto another window.
    if (value > std::numeric_limits<HostHandle>::max())
        return 0;
    return HostHandle(value);
}

void QtPreview::showEvent(QShowEvent *event)
{
    QtBubbles::showEvent(event);

    // The host may create its window only after starting us; handle 0 names
    // nothing, so there is nothing to wait for.
    bool found = api->isWindow(hostWindow);
    for (int step = 0; !found && hostWindow != 0 && step < hostWaitSteps; ++step) {
        sleepMs(hostWaitStepMs);
        found = api->isWindow(hostWindow);
    }
    if (found) {
        hostSeen = true;
    } else if (!hostSeen) {
        // Not on screen as a stray top-level window while the exit is pending.
        setAttribute(Qt::WA_DontShowOnScreen);
        // The show handler runs before the event loop does: an exit requested
        // now would be lost, so it waits in the queue for the loop.
        QMetaObject::invokeMethod(
            this, [this] { endRun(EXIT_FAILURE); }, Qt::QueuedConnection);
    }

    startTimer(1000, Qt::CoarseTimer);
}

void QtPreview::timerEvent(QTimerEvent *event)
{
    QtBubbles::timerEvent(event);
    if (!api->isWindow(hostWindow))
        endRun(hostSeen ? EXIT_SUCCESS : EXIT_FAILURE);
}

void QtPreview::endRun(int status)
{
    if (status == EXIT_SUCCESS)
        QCoreApplication::quit();
    else
        QCoreApplication::exit(status);
}

void QtPreview::sleepMs(int ms)
{
    QThread::msleep(ulong(ms));
}
