// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtsettings.h"
#include "xsession.h"
#include "xwindows.h"

#include <QtTest>

#include <csignal>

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
    void previewRefusesTheDesktop_data();
    void previewRefusesTheDesktop();
    void bareEnvironmentLeavesNothing_data();
    void bareEnvironmentLeavesNothing();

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
    // The colon form, as /c:12 is sent: a handle that names nothing.
    QTest::newRow("/p:0") << QStringList{"/p:0"} << NoWindow << 1;
    QTest::newRow("/p:") << QStringList{"/p:"} << NoWindow << 1;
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
    // Nothing changed, so nothing writes the settings file, the dialog neither.
    QVERIFY(!QFile::exists(app.iniPath()));
}

void TestCommandLineE2E::previewRefusesTheDesktop_data()
{
    QTest::addColumn<bool>("colon");
    QTest::newRow("/p <root>") << false;
    QTest::newRow("/p:<root>") << true;
}

// The root window is a window, and one that never goes: a canvas planted
// there would cover the screen, take no input and never end. Refused at once,
// with one line saying why.
void TestCommandLineE2E::previewRefusesTheDesktop()
{
    QFETCH(bool, colon);
    QProcess info;
    info.setProcessEnvironment(x->environment());
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    QVERIFY(info.waitForFinished(10000));
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("Window id: 0x([0-9a-f]+)"))
            .match(QString::fromLatin1(info.readAllStandardOutput()));
    QVERIFY(id.hasMatch());
    const QString root = QString::number(id.captured(1).toULongLong(nullptr, 16));

    AppUnderTest app(*x);
    app.start(colon ? QStringList{"/p:" + root} : QStringList{"/p", root});
    bool windowSeen = false;
    QVERIFY(waitUntil(
        [&] {
            // Nothing the size of the screen, shown or not.
            for (const XSession::Window &w : x->windowsNamed(QStringLiteral("Orbelune")))
                windowSeen = windowSeen || w.geometry.size() == QSize(1280, 800);
            return !app.isRunning();
        },
        15000));
    QVERIFY(!windowSeen);
    QCOMPARE(app.proc().exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 1);
    const QByteArray said = app.standardError();
    // One line of ours; Qt's note about the test's missing runtime folder aside.
    int lines = 0;
    for (const QByteArray &line : said.split('\n'))
        lines += !line.isEmpty() && !line.startsWith("QStandardPaths:");
    QCOMPARE(lines, 1);
    QVERIFY2(said.contains("window 0x" + id.captured(1).toLatin1() + " is the desktop") ||
                 said.contains("window " + root.toLatin1() + " is the desktop"),
             said.constData());
}

void TestCommandLineE2E::bareEnvironmentLeavesNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("window");
    QTest::newRow("saver") << QStringList{"/s"} << "Orbelune";
    QTest::newRow("dialog") << QStringList() << "Settings";
    QTest::newRow("XScreenSaver's window") << QStringList{"--root"} << "Orbelune";
    // The host's id comes once the host runs.
    QTest::newRow("preview") << QStringList{"/p"} << "Orbelune";
}

// Started with no session around it (env -i, as some XScreenSaver set-ups
// start their programs), nothing in the environment telling Qt what to leave
// out: no OpenGL driver mapped (Orbelune paints on the CPU), no session bus,
// no runtime folder. Qt would map Mesa's GLX driver and LLVM, autolaunch a
// D-Bus daemon that outlives the run by the X server's whole life, and leave
// a runtime folder in the temporary folder.
void TestCommandLineE2E::bareEnvironmentLeavesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, window);
    QProcess host;
    if (arguments == QStringList{"/p"}) {
        host.setProcessEnvironment(x->environment());
        host.start(QStringLiteral(TESTHOST), {"100", "80", "320", "200", "0000ff"});
        QVERIFY(waitUntil([&] { return host.canReadLine(); }, 10000));
        arguments << QString::fromLatin1(host.readLine().trimmed());
    }
    QTemporaryDir home;
    QTemporaryDir tmp;
    // A browser that only notes how it was started.
    QTemporaryDir bin;
    const QString opener = bin.filePath(QStringLiteral("xdg-open"));
    QFile script(opener);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nenv > \"$0.env\"\necho \"$@\" > \"$0.arguments\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAY"), x->display());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.insert(QStringLiteral("PATH"), bin.path() + QStringLiteral(":/usr/bin:/bin"));
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(name))
            env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    }
    AppUnderTest app(*x);
    app.proc().setProcessEnvironment(env);
    app.start(arguments);
    XSession::Window shown;
    QVERIFY(waitForShownWindow(*x, window, &shown, [&] { return app.isRunning(); }));
    QTest::qWait(1000);
    const QStringList drivers = glDriversMapped(app.proc().processId());
    QVERIFY2(drivers.isEmpty(), qPrintable(drivers.join(QLatin1Char(' '))));
    if (window == QLatin1String("Settings")) {
        // The link, third after the colour button, opened from the keyboard:
        // the browser gets the session's environment, not what Qt was given.
        for (int tab = 0; tab < 3; ++tab)
            QVERIFY(pressKeyIn(*x, shown.id, QStringLiteral("Tab")));
        QVERIFY(pressKeyIn(*x, shown.id, QStringLiteral("Return")));
        QFile said(opener + QStringLiteral(".arguments"));
        QVERIFY(waitUntil([&] { return said.size() > 0; }, 10000));
        QVERIFY(said.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(said.readAll()).trimmed(), QtSettings::tuneUrl());
        QFile seen(opener + QStringLiteral(".env"));
        QVERIFY(seen.open(QIODevice::ReadOnly));
        const QByteArray variables = seen.readAll();
        for (const char *name : {"QT_XCB_GL_INTEGRATION", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION",
                                 "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"})
            QVERIFY2(!variables.contains(QByteArray("\n") + name + '=') &&
                         !variables.startsWith(QByteArray(name) + '='),
                     name);
        QVERIFY(variables.contains("\nHOME=" + home.path().toLocal8Bit()) ||
                variables.startsWith("HOME=" + home.path().toLocal8Bit()));
    }
    // The windows in another program's end as the daemon or the host ends
    // them.
    if (arguments.value(0) == QLatin1String("--root") || arguments.value(0) == QLatin1String("/p"))
        ::kill(pid_t(app.proc().processId()), SIGTERM);
    else
        QVERIFY(pressKeyIn(*x, shown.id, QStringLiteral("Escape")));
    QVERIFY(app.waitForExit(15000));
    QCOMPARE(app.exitCode(), 0);
    host.kill();
    host.waitForFinished(5000);

    const QStringList left = processesOnDisplay(x->display());
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral("; "))));
    const QStringList inTmp =
        QDir(tmp.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QVERIFY2(inTmp.isEmpty(), qPrintable(inTmp.join(QLatin1Char(' '))));
    // dbus-launch keeps its bus's address under ~/.dbus.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral(".dbus"))));
    QVERIFY(!app.standardError().contains("XDG_RUNTIME_DIR"));
}

QTEST_GUILESS_MAIN(TestCommandLineE2E)
#include "tst_commandline_e2e.moc"
