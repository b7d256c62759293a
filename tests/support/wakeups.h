// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef WAKEUPS_H
#define WAKEUPS_H

#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Times the process's threads were put on a processor since they started
// (the third field of each thread's schedstat): a thread that sleeps adds
// nothing, a timer that fires adds one.
inline qint64 wakeUps(qint64 pid)
{
    qint64 sum = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (file.open(QIODevice::ReadOnly))
            sum += file.readAll().trimmed().split(' ').value(2).toLongLong();
    }
    return sum;
}

inline qint64 wakeUpsDuring(qint64 pid, int ms)
{
    const qint64 before = wakeUps(pid);
    QTest::qWait(ms);
    return wakeUps(pid) - before;
}

// Waits, up to 10 s, until a quarter second passes without a wake-up: on a
// loaded machine the notice may wait behind a frame or two. A process that
// never stops is then caught by the count that follows.
inline void settle(qint64 pid)
{
    waitUntil([&] { return wakeUpsDuring(pid, 250) == 0; }, 10000);
}

#endif // WAKEUPS_H
