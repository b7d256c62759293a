#include "xsession.h"
#include "xwindows.h"

#include <QtTest>

// Every kind of first argument the host (or anyone) may pass, through the real
// executable: the mode it selects, and a defined exit status, never a signal.
class TestCommandLineE2E : public QObject
{
    Q_OBJECT

public:
    enum Mode { Saver, Settings, NoWindow };
    Q_ENUM(Mode)

private slots:
    void initTestCase();
    void selectsModeAndEndsCleanly_data();
    void selectsModeAndEndsCleanly();

private:
    QScopedPointer<XSession> x;
};

void TestCommandLineE2E::initTestCase()
{
    // One display for the whole table: each row's process is gone before the next.
    x.reset(new XSession);
    QVERIFY(x->isRunning());
}

void TestCommandLineE2E::selectsModeAndEndsCleanly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("status");

    const QString longS = QString(QChar(0x017f)); // its upper case is S
    const QString cyrillicPe = QString(QChar(0x041f));

    QTest::newRow("none") << QStringList() << Settings << 0;
    QTest::newRow("empty") << QStringList{""} << Settings << 0;
    QTest::newRow("slash") << QStringList{"/"} << Settings << 0;
    QTest::newRow("s alone") << QStringList{"s"} << Settings << 0;
    QTest::newRow("/s") << QStringList{"/s"} << Saver << 0;
    QTest::newRow("/S") << QStringList{"/S"} << Saver << 0;
    QTest::newRow("-s") << QStringList{"-s"} << Saver << 0;
    QTest::newRow("/settings") << QStringList{"/settings"} << Saver << 0;
    // A preview without a usable host handle has nothing to draw into.
    QTest::newRow("/p") << QStringList{"/p"} << NoWindow << 1;
    QTest::newRow("/p 0") << QStringList{"/p", "0"} << NoWindow << 1;
    QTest::newRow("/P 0x10") << QStringList{"/P", "0x10"} << NoWindow << 1;
    QTest::newRow("/p -1") << QStringList{"/p", "-1"} << NoWindow << 1;
    QTest::newRow("/p 2^64") << QStringList{"/p", "18446744073709551616"} << NoWindow << 1;
    QTest::newRow("/p spaces") << QStringList{"/p", "   "} << NoWindow << 1;
    QTest::newRow("'/p   '") << QStringList{"/p   "} << NoWindow << 1;
    QTest::newRow("/c") << QStringList{"/c"} << Settings << 0;
    QTest::newRow("/c:12") << QStringList{"/c:12"} << Settings << 0;
    QTest::newRow("/c 12") << QStringList{"/c", "12"} << Settings << 0;
    QTest::newRow("/a 12") << QStringList{"/a", "12"} << Settings << 0;
    QTest::newRow("long s") << QStringList{"/" + longS} << Settings << 0;
    QTest::newRow("cyrillic Pe") << QStringList{"/" + cyrillicPe, "0"} << Settings << 0;
}

void TestCommandLineE2E::selectsModeAndEndsCleanly()
{
    QFETCH(QStringList, arguments);
    QFETCH(Mode, mode);
    QFETCH(int, status);

    AppUnderTest app(*x);
    QProcessEnvironment env = x->environment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    app.proc().setProcessEnvironment(env);
    app.start(arguments);

    const auto saverWindows = [&] {
        int covering = 0;
        for (const XSession::Window &w : x->windowsNamed(QStringLiteral("Orbelune")))
            covering += w.geometry == QRect(0, 0, 1280, 800);
        return covering;
    };
    const auto settingsWindows = [&] { return x->windowsNamed(QStringLiteral("Settings")).size(); };

    if (mode == NoWindow) {
        bool windowSeen = false;
        QVERIFY2(waitUntil(
                     [&] {
                         windowSeen = windowSeen || saverWindows() > 0 || settingsWindows() > 0;
                         return !app.isRunning();
                     },
                     15000),
                 "a preview without a host must end by itself");
        QVERIFY(!windowSeen);
    } else {
        XSession::Window window;
        const QString name =
            mode == Saver ? QStringLiteral("Orbelune") : QStringLiteral("Settings");
        QVERIFY(waitForShownWindow(*x, name, &window, [&] { return app.isRunning(); }));
        // Mapped first, then made full screen.
        if (mode == Saver)
            QVERIFY(waitUntil([&] { return saverWindows() == 1; }, 20000));
        QCOMPARE(mode == Saver ? settingsWindows() : saverWindows(), 0);
        // The saver quits on any key; the dialog closes on Escape.
        QVERIFY(pressKeyIn(*x, window.id, QStringLiteral("Escape")));
        QVERIFY(app.waitForExit(15000));
    }

    QCOMPARE(app.proc().exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), status);
    // Only the settings dialog writes the settings file.
    QCOMPARE(QFile::exists(app.iniPath()), mode == Settings);
}

QTEST_GUILESS_MAIN(TestCommandLineE2E)
#include "tst_commandline_e2e.moc"
