// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "hostwindow.h"
#include "xsession.h"

#include <QFileInfo>
#include <QtTest>

#include <csignal>

namespace {

// The alpha byte is zero here, while QImage::pixel() gives 0xff for an opaque screenshot. Compare
// screenshots through fractionNot(), as the tests do, not with a plain ==.
constexpr QRgb yellow = 0xffff00;
// Differs from the options the tests pass (no bubbles, yellow), so a flat yellow canvas can only
// come from the command line. The tests also compare the file with this text after the run, so any
// rewrite in another order or spelling fails.
const QByteArray iniText = "[General]\nContour=true\nCount=5\nMode=0\nColor=#008000\n";

// Lines the program itself wrote on stderr, without the toolkit's notes.
QStringList ownLines(AppUnderTest &app)
{
    QStringList lines;
    // The program's messages are told from the toolkit's by the executable's file name and a colon
    // at the start of the line. A message that ran over two lines would count once, by its first.
    // The tests that call this keep stderr in a channel of its own.
    const QString name = QFileInfo(app.executable()).fileName() + QLatin1Char(':');
    for (const QString &line : QString::fromLocal8Bit(app.standardError()).split('\n'))
        if (line.startsWith(name))
            lines << line;
    return lines;
}

} // namespace

// The real executable as XScreenSaver starts it: in a window named on the
// command line or in XSCREENSAVER_WINDOW, with options for one run, ended by
// a signal.
class TestXScreenSaverE2E : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows by name: a slot with the suffix _data runs first, then the slot
    // without it once for each row. Rename the two together.
    void fillsNamedWindowFollowsItEndsOnSignal_data();
    void fillsNamedWindowFollowsItEndsOnSignal();
    void rootWithoutVariableFillsRootWindow();
    void badOptionsOneLineEachAndRun();
    void noWindowToDrawInSaysWhy_data();
    void noWindowToDrawInSaysWhy();
    void helpNeedsNoDisplay();
    void windowsSaverEndsOnSignalToo();
};

void TestXScreenSaverE2E::fillsNamedWindowFollowsItEndsOnSignal_data()
{
    QTest::addColumn<QString>("form");        // %1: the host's id
    QTest::addColumn<QString>("environment"); // XSCREENSAVER_WINDOW, %1 as above
    QTest::addColumn<int>("signal");

    QTest::newRow("--root, variable in hex, SIGTERM") << "--root"
                                                      << "0x%1" << SIGTERM;
    QTest::newRow("-root, variable in decimal, SIGINT") << "-root"
                                                        << "%1" << SIGINT;
    // The variable's id has no %1, so it stays as written and does not name the host. Were it to
    // win over the option, no canvas would turn up in the host and the first wait would time out.
    QTest::newRow("--window-id in hex wins over the variable") << "--window-id 0x%1"
                                                               << "0x1234567" << SIGTERM;
    QTest::newRow("--window-id in decimal, no variable") << "--window-id %1"
                                                         << "" << SIGTERM;
}

void TestXScreenSaverE2E::fillsNamedWindowFollowsItEndsOnSignal()
{
    QFETCH(QString, form);
    QFETCH(QString, environment);
    QFETCH(int, signal);

    XSession x;
    QVERIFY(x.isRunning());
    // Away from the screen's corner, so a canvas placed at the root's origin is noticed. At the
    // largest size tried, 500x400, the host reaches to 600,480 and still lies wholly on the
    // 1280x800 screen.
    const QRect pane(100, 80, 320, 200);
    HostWindow host(x, pane);
    QVERIFY(host.id() != 0);

    AppUnderTest app(x);
    QVERIFY(app.writeIni(iniText));
    // Taken before the start, so that a rewrite with the very same content shows too.
    const QDateTime written = QFileInfo(app.iniPath()).lastModified();
    // Puts the host's id in the base the text asks for. With an id of 4194310, "0x%1" becomes
    // "0x400006" and "%1" becomes "4194310"; a text without %1 comes back unchanged.
    const auto withId = [&](const QString &text) {
        return QString(text).replace(QStringLiteral("%1"),
                                     QString::number(host.id(), text.contains("0x") ? 16 : 10));
    };
    QProcessEnvironment env = x.environment();
    env.insert(QStringLiteral("XSCREENSAVER_WINDOW"), withId(environment));
    app.proc().setProcessEnvironment(env);
    app.proc().setProcessChannelMode(QProcess::SeparateChannels);
    // No bubbles, a colour of the options' own: the canvas is one flat colour.
    app.start(withId(form).split(QLatin1Char(' ')) +
              QStringList{"--count", "0", "--color", "yellow"});

    // The child's place is relative to the host, hence 0,0 and not 100,80. Comparing whole lists
    // also demands that the host has exactly one child.
    QVERIFY(waitUntil(
        [&] { return childrenOf(x, host.id()) == QList<QRect>{QRect(0, 0, 320, 200)}; }, 20000));
    // Zero tolerance: one bubble, or one pixel still in the file's green, keeps the wait going
    // until it fails.
    QVERIFY(
        waitUntil([&] { return fractionNot(x.screenshot().copy(pane), yellow) == 0.0; }, 20000));

    // The canvas follows the host, larger and smaller.
    for (const QSize &size : {QSize(500, 400), QSize(200, 100)}) {
        QVERIFY(host.resize(size));
        const QRect area(pane.topLeft(), size);
        // The geometry is awaited before the colour, so a failure tells a canvas that did not
        // follow from one that followed but was not repainted.
        QVERIFY(waitUntil(
            [&] { return childrenOf(x, host.id()) == QList<QRect>{QRect(QPoint(), size)}; },
            20000));
        QVERIFY(waitUntil([&] { return fractionNot(x.screenshot().copy(area), yellow) == 0.0; },
                          20000));
    }
    // No window of our own on screen: the only one is inside the host.
    QCOMPARE(x.windowsNamed(QStringLiteral("Orbelune")).size(), 1);
    QCOMPARE(x.windowsNamed(QStringLiteral("Orbelune")).first().absolute, pane.topLeft());

    // Must come before kill(): once the process has ended, processId() is 0, and kill(0, ...)
    // would signal the test's own process group.
    QVERIFY(app.isRunning());
    ::kill(pid_t(app.proc().processId()), signal);
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
    QCOMPARE(ownLines(app), QStringList());
    // The options were for this run only.
    QCOMPARE(app.readIni(), iniText);
    // A new QFileInfo, because an existing one may answer from its cache.
    QCOMPARE(QFileInfo(app.iniPath()).lastModified(), written);
}

void TestXScreenSaverE2E::rootWithoutVariableFillsRootWindow()
{
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QProcessEnvironment env = x.environment();
    // The tests may themselves run where the variable is set, and it would then name a window for
    // --root.
    env.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
    app.proc().setProcessEnvironment(env);
    app.start({"--root", "--count", "0", "--color", "yellow"});

    XSession::Window window;
    QVERIFY(waitUntil(
        [&] {
            const QList<XSession::Window> found = x.windowsNamed(QStringLiteral("Orbelune"));
            if (found.size() == 1)
                window = found.first();
            // The size is looked at only when exactly one window was found, so a window kept from
            // an earlier poll cannot pass.
            return found.size() == 1 && window.geometry == QRect(0, 0, 1280, 800);
        },
        20000));
    QVERIFY(waitUntil([&] { return fractionNot(x.screenshot(), yellow) == 0.0; }, 20000));

    ::kill(pid_t(app.proc().processId()), SIGTERM);
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
}

void TestXScreenSaverE2E::badOptionsOneLineEachAndRun()
{
    XSession x;
    QVERIFY(x.isRunning());
    const QRect pane(0, 0, 320, 200);
    HostWindow host(x, pane);
    AppUnderTest app(x);
    QVERIFY(app.writeIni("[General]\nCount=0\nColor=yellow\n"));
    app.proc().setProcessChannelMode(QProcess::SeparateChannels);
    // An unknown option does not swallow the word after it: --speed and 4 are complained of
    // separately. That makes six lines from six faults.
    app.start({"--window-id", QString::number(host.id()), "--mode", "99", "--count", "-3",
               "--color", "#nothing", "--speed", "4", "--contouring=yes"});

    // The file's values hold where the options were bad: yellow, no bubbles.
    QVERIFY(
        waitUntil([&] { return fractionNot(x.screenshot().copy(pane), yellow) == 0.0; }, 20000));
    QVERIFY(app.isRunning());
    ::kill(pid_t(app.proc().processId()), SIGTERM);
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
    const QStringList lines = ownLines(app);
    // The count catches extra or repeated complaints, the loop below a missing one.
    QCOMPARE(lines.size(), 6);
    for (const char *word :
         {"--mode 99", "--count -3", "--color #nothing", "--speed", "4:", "--contouring=yes"})
        QVERIFY2(!lines.filter(QLatin1String(word)).isEmpty(), word);
}

void TestXScreenSaverE2E::noWindowToDrawInSaysWhy_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("variable"); // XSCREENSAVER_WINDOW, empty: unset
    QTest::addColumn<QString>("says");

    // An id that names no window is an error even with --root beside it; there is no falling back
    // to the root window.
    QTest::newRow("no such window") << QStringList{"--root", "--window-id", "0x7fffff"} << ""
                                    << "there is no window 0x7fffff";
    QTest::newRow("variable names no window") << QStringList{"--root"} << "0x7fffff"
                                              << "there is no window 0x7fffff";
    QTest::newRow("--window-id without a value") << QStringList{"--root", "--window-id"} << ""
                                                 << "--window-id needs a window id";
    QTest::newRow("not a window id") << QStringList{"--window-id", "pane"} << ""
                                     << "--window-id pane: not a window id";
    QTest::newRow("/p without a handle") << QStringList{"/p"} << ""
                                         << "/p needs the host";
    QTest::newRow("/p, not a number") << QStringList{"/p", "abc"} << ""
                                      << "\"abc\" is not a window handle";
    // Only decimal is taken after /p, although --window-id takes the same spelling in hex.
    QTest::newRow("/p, hex") << QStringList{"/p", "0x400006"} << ""
                             << "\"0x400006\" is not a window handle";
    // 8388607 is 0x7fffff, the id of the first two rows. The message repeats the id as it was
    // spelled.
    QTest::newRow("/p, no such window") << QStringList{"/p", "8388607"} << ""
                                        << "there is no window 8388607";
}

// Every way of having no window to draw in ends with status 1 after one line
// that says why.
void TestXScreenSaverE2E::noWindowToDrawInSaysWhy()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, variable);
    QFETCH(QString, says);
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QProcessEnvironment env = x.environment();
    if (!variable.isEmpty())
        env.insert(QStringLiteral("XSCREENSAVER_WINDOW"), variable);
    app.proc().setProcessEnvironment(env);
    app.proc().setProcessChannelMode(QProcess::SeparateChannels);
    app.start(arguments);
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.exitCode(), 1);
    const QStringList lines = ownLines(app);
    // Also guards first() below, which needs a list that is not empty.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(says), qPrintable(lines.first()));
}

void TestXScreenSaverE2E::helpNeedsNoDisplay()
{
    // A plain QProcess, since there is no X session here to tie an AppUnderTest to.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    // A platform chosen there, such as offscreen, could start without a display and hide that the
    // help needs one.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    // The test's runner has to set ORBELUNE_EXE; without it nothing starts and the wait below
    // fails.
    p.start(qEnvironmentVariable("ORBELUNE_EXE"), {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(p.readAllStandardOutput());
    // "--no-contouring" does not contain "--contouring", so each of the two has to be listed by
    // itself.
    for (const char *option : {"--root", "--window-id", "--mode", "--count", "--color",
                               "--contouring", "--no-contouring"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
}

void TestXScreenSaverE2E::windowsSaverEndsOnSignalToo()
{
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QVERIFY(app.writeIni(iniText));
    app.start({"/s"});
    // Waits for the saver's own window, so the signal meets a running saver and not one still
    // starting. The file's five bubbles are drawn here, so no flat colour can be awaited.
    QVERIFY(
        waitUntil([&] { return x.windowsNamed(QStringLiteral("Orbelune")).size() == 1; }, 20000));
    ::kill(pid_t(app.proc().processId()), SIGTERM);
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
    QCOMPARE(app.readIni(), iniText);
}

// No QGuiApplication in the test process: it needs no display of its own, and each test that wants
// one starts an XSession.
QTEST_GUILESS_MAIN(TestXScreenSaverE2E)
#include "tst_xscreensaver_e2e.moc"
