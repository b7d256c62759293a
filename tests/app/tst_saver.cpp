// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtmain.h"

#include <QScreen>
#include <QtTest>

#include <functional>

// The saver window's input handling, run inside the application's own event
// loop as main runs it, so that a quit shows as the loop's result.
class TestSaver : public QObject
{
    Q_OBJECT

private slots:
    void setUp();
    void movesUntilQuit_data();
    void movesUntilQuit();
    void pressesQuit_data();
    void pressesQuit();
    void movesCountPerWindow();
    void placedOnEveryScreen();
};

namespace {
constexpr int notQuit = 7;
constexpr int stuck = 99;

// Runs QCoreApplication::exec() around the input and returns its result: 0 when
// a handler quit, notQuit when the input ran out without one.
int execAround(const std::function<void()> &input)
{
    QTimer start, guard;
    start.setSingleShot(true);
    guard.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&] {
        input();
        // A loop asked to quit refuses to start a nested one (it returns -1 at
        // once), so this probe tells whether the input quit.
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&] { probe.exit(notQuit); });
        if (probe.exec() == notQuit)
            QCoreApplication::exit(notQuit);
    });
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(stuck); });
    start.start(0);
    guard.start(10000);
    return QCoreApplication::exec();
}

void moveOver(QWidget *window, int moves)
{
    for (int i = 0; i < moves; ++i) {
        const QPointF pos(10 + i, 20 + i);
        QMouseEvent move(QEvent::MouseMove, pos, window->mapToGlobal(pos.toPoint()), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }
}
} // namespace

void TestSaver::setUp()
{
    QtMain window(nullptr);
    QCOMPARE(window.cursor().shape(), Qt::BlankCursor);
    QCOMPARE(window.focusPolicy(), Qt::StrongFocus);
    QVERIFY(window.hasMouseTracking());
    QCOMPARE(window.getMoveCount(), 0);
    QVERIFY(window.isWindow());
}

void TestSaver::movesUntilQuit_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("result");
    QTest::newRow("none") << 0 << notQuit;
    QTest::newRow("one") << 1 << notQuit;
    QTest::newRow("eleven") << 11 << notQuit;
    QTest::newRow("twelve") << 12 << 0;
    QTest::newRow("forty") << 40 << 0;
}

void TestSaver::movesUntilQuit()
{
    QFETCH(int, moves);
    QFETCH(int, result);
    QtMain window(nullptr);
    window.resize(320, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(execAround([&] { moveOver(&window, moves); }), result);
    QCOMPARE(window.getMoveCount(), moves);

    // The count is never reset: one more move after eleven ends it.
    if (result == notQuit && moves == 11)
        QCOMPARE(execAround([&] { moveOver(&window, 1); }), 0);
}

void TestSaver::pressesQuit_data()
{
    QTest::addColumn<int>("kind"); // 0 mouse button, 1 key
    QTest::addColumn<int>("code");
    QTest::newRow("left button") << 0 << int(Qt::LeftButton);
    QTest::newRow("right button") << 0 << int(Qt::RightButton);
    QTest::newRow("middle button") << 0 << int(Qt::MiddleButton);
    QTest::newRow("space") << 1 << int(Qt::Key_Space);
    QTest::newRow("escape") << 1 << int(Qt::Key_Escape);
    QTest::newRow("shift") << 1 << int(Qt::Key_Shift);
    QTest::newRow("a") << 1 << int(Qt::Key_A);
}

void TestSaver::pressesQuit()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QVERIFY2(kind == 0 || kind == 1, qPrintable(QStringLiteral("no press of kind %1").arg(kind)));
    QtMain window(nullptr);
    window.resize(320, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int result = execAround([&] {
        // A few moves first: they must not spoil the press.
        moveOver(&window, 3);
        if (kind == 0)
            QTest::mouseClick(&window, Qt::MouseButton(code), Qt::NoModifier, QPoint(50, 60));
        if (kind == 1)
            QTest::keyClick(&window, Qt::Key(code));
    });
    QCOMPARE(result, 0);
}

void TestSaver::movesCountPerWindow()
{
    QtMain first(nullptr), second(nullptr);
    for (QtMain *w : {&first, &second}) {
        w->resize(200, 150);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    QCOMPARE(execAround([&] {
                 moveOver(&first, 11);
                 moveOver(&second, 11);
             }),
             notQuit);
    QCOMPARE(first.getMoveCount(), 11);
    QCOMPARE(second.getMoveCount(), 11);
    // Releases and wheel turns are not watched.
    QCOMPARE(execAround([&] {
                 QTest::mouseRelease(&first, Qt::LeftButton);
                 QWheelEvent wheel(QPointF(5, 5), first.mapToGlobal(QPoint(5, 5)), QPoint(),
                                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                   false);
                 QCoreApplication::sendEvent(&first, &wheel);
                 QTest::keyRelease(&second, Qt::Key_A);
             }),
             notQuit);
}

void TestSaver::placedOnEveryScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QList<QSharedPointer<QtMain>> windows = QtMain::coverScreens(screens);
    QCOMPARE(windows.size(), screens.size());
    for (int i = 0; i < windows.size(); ++i) {
        QVERIFY(windows.at(i)->isVisible());
        QVERIFY(windows.at(i)->isFullScreen());
        QCOMPARE(windows.at(i)->geometry(), screens.at(i)->geometry());
    }
}

QTEST_MAIN(TestSaver)
#include "tst_saver.moc"
