#include "xsession.h"

#include <QtTest>

// The real executable in saver mode on a virtual X display.
class TestSaverE2E : public QObject
{
    Q_OBJECT

private slots:
    void coversScreenDrawsAndEndsOnKey();
};

void TestSaverE2E::coversScreenDrawsAndEndsOnKey()
{
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    app.start({QStringLiteral("/s")});

    QList<XSession::Window> windows;
    QVERIFY(waitUntil([&] {
        windows = x.windowsNamed(QStringLiteral("Orbelune"));
        return windows.size() == 1 && windows.first().geometry.size() == QSize(1280, 800);
    }, 10000));

    // Default settings: dark grey background with coloured bubbles on it.
    QImage shot;
    QVERIFY(waitUntil([&] {
        shot = x.screenshot();
        const double notGrey = fractionNot(shot, qRgb(128, 128, 128));
        return notGrey > 0.002 && notGrey < 0.9;
    }, 10000));

    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QVERIFY(app.waitForExit(5000));
    QCOMPARE(app.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestSaverE2E)
#include "tst_saver_e2e.moc"
