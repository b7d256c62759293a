// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "signalquit.h"

#include <QtTest>

#include <csignal>

// A termination signal ends the event loop the ordinary way, with status 0,
// and leaves the signal's previous handling in place afterwards.
class TestSignalQuit : public QObject
{
    Q_OBJECT

private slots:
    void endsLoopWithSuccess_data();
    void endsLoopWithSuccess();
};

void TestSignalQuit::endsLoopWithSuccess_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("times");
    QTest::newRow("SIGTERM") << SIGTERM << 1;
    QTest::newRow("SIGINT") << SIGINT << 1;
    // A closed terminal or session.
    QTest::newRow("SIGHUP") << SIGHUP << 1;
    QTest::newRow("SIGTERM three times at once") << SIGTERM << 3;
}

void TestSignalQuit::endsLoopWithSuccess()
{
    QFETCH(int, signal);
    QFETCH(int, times);

    struct sigaction before = {};
    sigaction(signal, nullptr, &before);
    {
        const SignalQuit quit;
        QSignalSpy aboutToQuit(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
        // A loop that nothing else would end, and a fallback that fails the test.
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < times; ++i)
                std::raise(signal);
        });
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(aboutToQuit.count(), 1);
    }
    struct sigaction after = {};
    sigaction(signal, nullptr, &after);
    QVERIFY(after.sa_handler == before.sa_handler);
}

QTEST_GUILESS_MAIN(TestSignalQuit)
#include "tst_signalquit.moc"
