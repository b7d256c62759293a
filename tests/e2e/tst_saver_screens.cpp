#include "qtmain.h"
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

private slots:
    void twoScreensTwoWindows();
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
    TestSaverScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saver_screens.moc"
