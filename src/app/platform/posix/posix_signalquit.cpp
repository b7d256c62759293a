// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "signalquit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A handler may only do async-signal-safe things: it writes one byte into a
// pipe, and the GUI thread reads it through a socket notifier. The pipe lives
// as long as the process, so a late signal never writes into a descriptor
// that has been closed and reused.
int wakeFds[2] = {-1, -1};
// SIGHUP too: the end of the terminal or session the program was started from.
const int watched[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int watchedCount = sizeof watched / sizeof watched[0];
struct sigaction previous[watchedCount];

extern "C" void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // Non-blocking: with the pipe full a quit is pending anyway.
    [[maybe_unused]] const ssize_t written = write(wakeFds[1], &byte, 1);
    errno = saved;
}

bool openPipe()
{
    if (wakeFds[0] >= 0)
        return true;
    if (pipe(wakeFds) != 0)
        return false;
    for (const int fd : wakeFds) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace

SignalQuit::SignalQuit(QObject *parent) : QObject(parent)
{
    if (!openPipe())
        return;
    auto *notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char bytes[64];
        while (read(wakeFds[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume: the event loop notices the pipe.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < watchedCount; ++i)
        sigaction(watched[i], &action, &previous[i]);
}

SignalQuit::~SignalQuit()
{
    if (wakeFds[0] < 0)
        return;
    for (int i = 0; i < watchedCount; ++i)
        sigaction(watched[i], &previous[i], nullptr);
}
