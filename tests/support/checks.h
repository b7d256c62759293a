// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef CHECKS_H
#define CHECKS_H

#include <QTest>

// QVERIFY and QCOMPARE return from the function they are in, not from the
// test. A helper runs its checks through passes() and tells its caller whether
// they held, so that the caller stops: if (!checkSomething(...)) return;
template <typename Checks> bool passes(Checks &&checks)
{
    checks();
    return !QTest::currentTestFailed();
}

#endif // CHECKS_H
