// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtpreview.h"

#include "visibilitywatch.h"
#include "windowsystem.h"
#include "xscreensaveroptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <limits>

QtPreview::QtPreview(const QString &handleText, QWidget *parent)
    : QtPreview(handleText, parent, HostWindowApi::create())
{}

QtPreview::QtPreview(const QString &handleText, QWidget *parent,
                     std::unique_ptr<HostWindowApi> hostApi)
    : QtPreview(parseHandle(handleText), Host::WindowsPreview, parent, std::move(hostApi))
{
    hostText = handleText;
}

QtPreview::QtPreview(HostHandle host, Host kind, QWidget *parent,
                     std::unique_ptr<HostWindowApi> hostApi)
    : QtBubbles(parent), api(std::move(hostApi)), hostWindow(host),
      followsHost(kind == Host::XScreenSaver),
      hostText(QStringLiteral("0x") + QString::number(quint64(host), 16))
{
    // XScreenSaver's programs take no input: what reaches the canvas goes
    // through to the host's window.
    setWindowFlags(followsHost ? Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                               : Qt::FramelessWindowHint);
    // The Windows host's preview is a pane; XScreenSaver's --root asks for
    // the desktop on purpose.
    desktop = kind == Host::WindowsPreview && api->isDesktop(hostWindow);
    // winId() creates the native window, which is what the host adopts.
    planted = !desktop && api->setParent(HostHandle(winId()), hostWindow);

    HostRect client;
    const bool readable = !desktop && api->getClientRect(hostWindow, &client);
    move(0, 0);
    // The Windows preview takes the size once and keeps it when the host is
    // resized; XScreenSaver's follows it.
    resize(readable ? boundedSize(QSize(qMax(0, client.right), qMax(0, client.bottom)))
                    : sizeHint());
    // In XScreenSaver's window the canvas is the saver: no frames while
    // nobody can see them.
    if (followsHost)
        VisibilityWatch::watch(this);
}

QtPreview::~QtPreview() = default;

std::unique_ptr<QtPreview> QtPreview::forXScreenSaver(const QStringList &arguments)
{
    QStringList problems;
    std::unique_ptr<QtPreview> preview = forXScreenSaver(
        arguments, HostWindowApi::create(), qEnvironmentVariable("XSCREENSAVER_WINDOW"), &problems);
    QString program = QFileInfo(arguments.value(0)).fileName();
    if (program.isEmpty())
        program = QStringLiteral("orbelune");
    for (const QString &problem : qAsConst(problems))
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(problem));
    return preview;
}

std::unique_ptr<QtPreview> QtPreview::forXScreenSaver(const QStringList &arguments,
                                                      std::unique_ptr<HostWindowApi> api,
                                                      const QString &environmentWindow,
                                                      QStringList *problems)
{
    XScreenSaverOptions options(arguments);
    const HostHandle host = options.hostWindow(environmentWindow, api->rootWindow());
    *problems = options.problems;
    auto preview = std::make_unique<QtPreview>(host, Host::XScreenSaver, nullptr, std::move(api));
    options.applyTo(preview.get());
    return preview;
}

HostHandle QtPreview::parseHandle(const QString &text)
{
    // Text that is not a decimal number gives 0, which names no window.
    const qulonglong value = text.toULongLong(nullptr, 10);
    // A handle is pointer-sized: a wider value must not wrap onto another window.
    if (value > std::numeric_limits<HostHandle>::max())
        return 0;
    return HostHandle(value);
}

QSize QtPreview::boundedSize(const QSize &hostSize)
{
    QSize largest(0, 0);
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        largest = largest.expandedTo(screen->virtualSize());
    if (largest.isEmpty())
        largest = QSize(maxSide, maxSide);
    return hostSize.boundedTo(largest).boundedTo(QSize(maxSide, maxSide));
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
    if (found && !planted && !desktop) {
        // A host that came late is planted now, before the canvas is mapped.
        planted = api->setParent(HostHandle(winId()), hostWindow);
        if (planted)
            fitHost();
    }
    if (found && planted) {
        hostSeen = true;
        // The canvas's window goes with its host, which may destroy it at any
        // moment: whichever notice comes first ends the drawing.
        WindowSystem::instance().whenDestroyedFromOutside(this, [this] { stopDrawing(); });
        // XScreenSaver's window tells its changes where the window system can;
        // the Windows preview keeps its checks.
        if (followsHost && !watched) {
            watched = api->watch(
                hostWindow, [this](const HostRect &client) { fitClient(client); },
                [this] { stopDrawing(); });
            // A change before the watch began has sent no notice.
            if (watched)
                fitHost();
        }
    } else if (!hostSeen) {
        // A host that went after the canvas was planted in it: Qt's requests
        // about it fail.
        if (planted)
            WindowSystem::instance().forgetDestroyedWindow(hostWindow);
        // No host, or one that cannot hold the canvas: nothing on screen, not
        // even a stray top-level window while the exit is pending.
        setAttribute(Qt::WA_DontShowOnScreen);
        reportNoHost(found);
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
    if (watched || !drawing)
        return;
    if (!api->isWindow(hostWindow)) {
        WindowSystem::instance().forgetDestroyedWindow(hostWindow);
        endRun(hostSeen ? EXIT_SUCCESS : EXIT_FAILURE);
    } else if (followsHost && hostSeen)
        fitHost();
}

void QtPreview::reportNoHost(bool found) const
{
    // Printed on the terminal: English in every language, as --help is.
    QString why;
    if (desktop)
        why = QStringLiteral("window %1 is the desktop, not a preview pane.").arg(hostText);
    else if (found)
        why = QStringLiteral("window %1 cannot hold the canvas.").arg(hostText);
    else if (hostWindow != 0)
        why = QStringLiteral("there is no window %1.").arg(hostText);
    else if (!followsHost)
        why = QStringLiteral("\"%1\" is not a window handle (a decimal number).").arg(hostText);
    else
        return; // the option that named no window has been reported
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(why));
}

void QtPreview::fitHost()
{
    HostRect client;
    if (api->getClientRect(hostWindow, &client))
        fitClient(client);
}

void QtPreview::fitClient(const HostRect &client)
{
    if (!drawing)
        return;
    const QSize wanted = boundedSize(QSize(qMax(0, client.right), qMax(0, client.bottom)));
    if (wanted != size())
        resize(wanted);
}

void QtPreview::stopDrawing()
{
    if (!drawing)
        return;
    // No request about the window from now on: a frame's image put into a
    // window that is gone fails, and the X server reports it. Qt paints and
    // puts only for a widget it takes for mapped, and schedules no paint
    // while updates are off.
    drawing = false;
    setUpdatesEnabled(false);
    setAttribute(Qt::WA_Mapped, false);
    // The canvas's window went with its host, through which Qt may still be
    // walking the window tree.
    WindowSystem::instance().forgetDestroyedWindow(hostWindow);
    endRun(EXIT_SUCCESS);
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
