// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtmain.h"
#include "qtscreencover.h"
#include "windowsystem.h"
#include "xsession.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>

// Saver windows on a display with two X screens, in process: main's placement
// step against real screens of the xcb platform.
class TestSaverScreens : public QObject
{
    Q_OBJECT

public:
    explicit TestSaverScreens(const XSession &x) : x(x) {}

private slots:
    void twoScreensTwoWindows();
    void coverFollowsScreenSize();
    void coverFollowsScreensComingAndGoing();
    void windowDestroyedFromOutsideCloses();
    void windowReplacedByQtStaysOpen();

private:
    const XSession &x;
};

namespace {
// At the first show of any saver window, notes every saver window and where it is.
class ShowWatch : public QObject
{
public:
    struct Seen
    {
        QRect geometry;
        QScreen *screen = nullptr;
        bool visible = false;
    };
    QHash<QWidget *, Seen> atFirstShow;
    bool shown = false;

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QtMain *>(object) && !shown) {
            shown = true;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (qobject_cast<QtMain *>(w))
                    atFirstShow.insert(w,
                                       {w->geometry(),
                                        w->windowHandle() ? w->windowHandle()->screen() : nullptr,
                                        w != object && w->isVisible()});
            }
        }
        return false;
    }
};
} // namespace

void TestSaverScreens::twoScreensTwoWindows()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens.at(0)->geometry().size(), QSize(800, 600));
    QCOMPARE(screens.at(1)->geometry().size(), QSize(640, 480));

    ShowWatch watch;
    qApp->installEventFilter(&watch);
    const QList<QSharedPointer<QtMain>> windows = QtMain::coverScreens(screens);
    qApp->removeEventFilter(&watch);

    // Both existed and were placed before either was shown.
    QCOMPARE(windows.size(), 2);
    QCOMPARE(watch.atFirstShow.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const ShowWatch::Seen seen = watch.atFirstShow.value(windows.at(i).data());
        QCOMPARE(seen.geometry, screens.at(i)->geometry());
        QCOMPARE(seen.screen, screens.at(i));
        QVERIFY(!seen.visible);
    }

    for (int i = 0; i < 2; ++i) {
        QtMain *w = windows.at(i).data();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowHandle()->screen(), screens.at(i));
        QTRY_COMPARE(w->geometry(), screens.at(i)->geometry());
        QVERIFY(w->isFullScreen());
    }
}

void TestSaverScreens::coverFollowsScreenSize()
{
    QtScreenCover cover;
    QScreen *first = QGuiApplication::screens().at(0);
    QtMain *window = cover.windowOn(first);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(window->geometry(), QRect(0, 0, 800, 600));

    QVERIFY(x.setScreenSize(QSize(512, 384)));
    QTRY_COMPARE(first->geometry(), QRect(0, 0, 512, 384));
    QTRY_COMPARE(window->geometry(), QRect(0, 0, 512, 384));
    QVERIFY(window->isFullScreen());

    QVERIFY(x.setScreenSize(QSize(800, 600)));
    QTRY_COMPARE(window->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(cover.getWindows().size(), 2);
}

// Xvfb has one RandR output per X screen and cannot add one, so Qt's own
// notifications stand in for a monitor plugged in or out.
void TestSaverScreens::coverFollowsScreensComingAndGoing()
{
    QtScreenCover cover;
    const QList<QScreen *> screens = QGuiApplication::screens();
    QPointer<QtMain> second = cover.windowOn(screens.at(1));
    QVERIFY(second);
    QVERIFY(QTest::qWaitForWindowExposed(second));

    emit qGuiApp->screenRemoved(screens.at(1));
    QVERIFY(!second);
    QCOMPARE(cover.getWindows().size(), 1);
    QVERIFY(!cover.windowOn(screens.at(1)));
    QVERIFY(cover.windowOn(screens.at(0)));

    emit qGuiApp->screenAdded(screens.at(1));
    QtMain *again = cover.windowOn(screens.at(1));
    QVERIFY(again);
    QCOMPARE(cover.getWindows().size(), 2);
    QVERIFY(QTest::qWaitForWindowExposed(again));
    QCOMPARE(again->windowHandle()->screen(), screens.at(1));
    QTRY_COMPARE(again->geometry(), screens.at(1)->geometry());
    QVERIFY(again->isFullScreen());

    // A screen already covered gets no second window.
    emit qGuiApp->screenAdded(screens.at(0));
    QCOMPARE(cover.getWindows().size(), 2);
}

void TestSaverScreens::windowDestroyedFromOutsideCloses()
{
    QWidget window;
    WindowSystem::instance().closeWhenDestroyedFromOutside(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(x.xdotool({"windowclose", QString::number(window.winId())}));
    QTRY_VERIFY(!window.isVisible());
}

void TestSaverScreens::windowReplacedByQtStaysOpen()
{
    QWidget window;
    WindowSystem::instance().closeWhenDestroyedFromOutside(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WId before = window.winId();

    // Another X screen takes another native window: Qt destroys the old one
    // and hides the widget meanwhile.
    window.windowHandle()->setScreen(QGuiApplication::screens().at(1));
    QVERIFY(window.winId() != before);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(500);
    QVERIFY(window.isVisible());

    QVERIFY(x.xdotool({"windowclose", QString::number(window.winId())}));
    QTRY_VERIFY(!window.isVisible());
}

int main(int argc, char *argv[])
{
    // The display must exist before the application object connects to it.
    XSession x({QStringLiteral("800x600x24"), QStringLiteral("640x480x24")});
    if (!x.isRunning()) {
        qCritical("Xvfb did not start");
        return 1;
    }
    qputenv("DISPLAY", x.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestSaverScreens test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saver_screens.moc"
