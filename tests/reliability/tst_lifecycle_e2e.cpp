// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"
#include "xwindows.h"

#include <QtTest>

#include <csignal>
#include <memory>

// How the real executable ends when the world around it fails: its windows
// destroyed by another program, or no display to show them on.
class TestLifecycleE2E : public QObject
{
    Q_OBJECT

public:
    enum Display { Unset, NoServer, NotAName, EightBit };
    Q_ENUM(Display)

private slots:
    void saverWindowDestroyedFromOutsideEnds_data();
    void saverWindowDestroyedFromOutsideEnds();
    void settingsDestroyedFromOutsideSaves();
    void settingsKeptWhenSessionEnds_data();
    void settingsKeptWhenSessionEnds();
    void noDisplayEndsWithOneLine_data();
    void noDisplayEndsWithOneLine();
};

void TestLifecycleE2E::saverWindowDestroyedFromOutsideEnds_data()
{
    QTest::addColumn<QStringList>("screens");
    QTest::addColumn<int>("destroyed");

    QTest::newRow("one screen") << QStringList{"1280x800x24"} << 0;
    QTest::newRow("second of two X screens") << QStringList{"800x600x24", "640x480x24"} << 1;
}

void TestLifecycleE2E::saverWindowDestroyedFromOutsideEnds()
{
    QFETCH(QStringList, screens);
    QFETCH(int, destroyed);
    XSession x(screens);
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    app.allowXErrors();
    app.start({QStringLiteral("/s")});

    QList<XSession::Window> windows;
    QVERIFY(waitUntil(
        [&] {
            windows.clear();
            for (int screen = 0; screen < screens.size(); ++screen)
                windows += x.windowsNamed(QStringLiteral("Orbelune"), screen);
            return windows.size() == screens.size() || !app.isRunning();
        },
        30000));
    QVERIFY(app.isRunning());
    QVERIFY(x.xdotool({"windowclose", QString::number(windows.at(destroyed).id)}));

    QVERIFY2(app.waitForExit(30000), "the saver must end when its window is destroyed");
    QCOMPARE(app.proc().exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    QVERIFY(!QFile::exists(app.iniPath()));
}

void TestLifecycleE2E::settingsDestroyedFromOutsideSaves()
{
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    app.allowXErrors();
    // Mode 4 (destination) draws no bubble; the change to 0 shows them.
    QVERIFY(app.writeIni("[General]\nColor=red\nContour=false\nCount=7\nMode=4\n"));
    app.start({});

    XSession::Window dialog;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &dialog,
                               [&] { return app.isRunning(); }));
    QVERIFY(typeModeUntilBubbles(x, dialog.id, QStringLiteral("0")));
    QVERIFY(x.xdotool({"windowclose", QString::number(dialog.id)}));

    QVERIFY2(app.waitForExit(30000), "the dialog must end when its window is destroyed");
    QCOMPARE(app.proc().exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    // The change is in; what was not changed keeps its text.
    QCOMPARE(app.readIni(), QByteArray("[General]\nColor=red\nContour=false\nCount=7\nMode=0\n"));
}

void TestLifecycleE2E::settingsKeptWhenSessionEnds_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("status");

    QTest::newRow("SIGHUP") << "SIGHUP" << 0;
    QTest::newRow("SIGTERM") << "SIGTERM" << 0;
    // Qt's X11 plugin ends the process with status 1 when its server goes.
    QTest::newRow("X server killed") << "X server killed" << 1;
}

// A logout ends the dialog without a close: whatever way the session goes,
// the change made in the dialog is in the file afterwards.
void TestLifecycleE2E::settingsKeptWhenSessionEnds()
{
    QFETCH(QString, end);
    QFETCH(int, status);
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    // Mode 4 (destination) draws no bubble at all.
    QVERIFY(app.writeIni("[General]\nColor=#123456\nContour=false\nCount=50\nMode=4\n"));
    app.start({});

    XSession::Window dialog;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &dialog,
                               [&] { return app.isRunning(); }));
    QVERIFY(typeModeUntilBubbles(x, dialog.id, QStringLiteral("0")));

    if (end == "X server killed")
        x.kill();
    else if (end == "SIGHUP")
        ::kill(pid_t(app.proc().processId()), SIGHUP);
    else if (end == "SIGTERM")
        ::kill(pid_t(app.proc().processId()), SIGTERM);
    else
        QFAIL(qPrintable("no way to end the session named " + end));
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.proc().exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), status);
    QCOMPARE(app.readIni(),
             QByteArray("[General]\nColor=#123456\nContour=false\nCount=50\nMode=0\n"));
}

void TestLifecycleE2E::noDisplayEndsWithOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Display>("display");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, empty: unset
    QTest::addColumn<bool>("wayland");     // a Wayland session whose socket is not there

    QTest::newRow("saver, DISPLAY unset") << QStringList{"/s"} << Unset << QString() << false;
    QTest::newRow("preview, DISPLAY unset")
        << QStringList{"/p", "123"} << Unset << QString() << false;
    QTest::newRow("settings, DISPLAY unset") << QStringList() << Unset << QString() << false;
    QTest::newRow("saver, no server") << QStringList{"/s"} << NoServer << QString() << false;
    QTest::newRow("preview, no server") << QStringList{"/p", "5"} << NoServer << QString() << false;
    QTest::newRow("settings, no server") << QStringList{"/c"} << NoServer << QString() << false;
    QTest::newRow("settings, not a display name")
        << QStringList() << NotAName << QString() << false;
    QTest::newRow("xcb asked for, no server") << QStringList{"/s"} << NoServer << "xcb" << false;
    QTest::newRow("saver, Wayland display nowhere")
        << QStringList{"/s"} << Unset << QString() << true;
    QTest::newRow("settings, Wayland display nowhere")
        << QStringList() << Unset << QString() << true;
    QTest::newRow("wayland asked for, display nowhere")
        << QStringList{"/s"} << Unset << "wayland" << true;
    // The preview stays an X11 window in a Wayland session.
    QTest::newRow("preview, Wayland session, no X server")
        << QStringList{"/p", "5"} << NoServer << QString() << true;
    // A palette display: Qt has no image format to paint in, and every
    // frame would say so.
    QTest::newRow("saver, 8-bit display") << QStringList{"/s"} << EightBit << QString() << false;
    QTest::newRow("preview, 8-bit display")
        << QStringList{"/p", "5"} << EightBit << QString() << false;
    QTest::newRow("XScreenSaver's window, 8-bit display")
        << QStringList{"--root"} << EightBit << QString() << false;
    QTest::newRow("settings, 8-bit display") << QStringList() << EightBit << QString() << false;
}

// Qt aborts (status 134, a core dump) when it cannot reach the X server, and
// floods stderr when the server has no colour it can paint in; the program
// says why in one line and ends with status 1 instead.
void TestLifecycleE2E::noDisplayEndsWithOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(Display, display);
    QFETCH(QString, platform);
    QFETCH(bool, wayland);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QTemporaryDir runtime;
    if (wayland) {
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-nowhere"));
    }
    if (display == NoServer) {
        // A display number no server here listens on.
        int number = 4000;
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
               QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            ++number;
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
    } else if (display == NotAName) {
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral("not a display"));
    }
    std::unique_ptr<XSession> palette;
    if (display == EightBit) {
        palette = std::make_unique<XSession>(QStringList{QStringLiteral("1024x768x8")});
        QVERIFY(palette->isRunning());
        env.insert(QStringLiteral("DISPLAY"), palette->display());
    }

    // A copy of its own, so nothing can land beside the built executable.
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("Orbelune"));
    QVERIFY(QFile::copy(qEnvironmentVariable("ORBELUNE_EXE"), exe));
    QProcess app;
    app.setProcessEnvironment(env);
    app.start(exe, arguments);
    QVERIFY(app.waitForFinished(30000));

    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 1);
    const QStringList lines =
        QString::fromLocal8Bit(app.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("Orbelune: ")), qPrintable(lines.first()));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Orbelune.ini"))));
}

QTEST_GUILESS_MAIN(TestLifecycleE2E)
#include "tst_lifecycle_e2e.moc"
