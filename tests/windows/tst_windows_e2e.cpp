// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "lockedpath.h"
#include "planteddlls.h"
#include "wineapp.h"
#include "xsession.h"
#include "xwindows.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

// Orbelune.scr, the Windows build, run under Wine on a virtual X display and
// driven with real X input.
class TestWindowsE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saverEndsOnInput_data();
    void saverEndsOnInput();
    void saverReadsSettingsFile();
    void saverSleepsWhileSessionHidden_data();
    void saverSleepsWhileSessionHidden();
    void previewInHostWindow_data();
    void previewInHostWindow();
    void previewWithoutHost_data();
    void previewWithoutHost();
    void previewRefusesTheDesktop_data();
    void previewRefusesTheDesktop();
    void saverEndsWhenAnotherProgramComesFirst();
    void nothingWrittenThatWasNotChanged_data();
    void nothingWrittenThatWasNotChanged();
    void settingsDialog_data();
    void settingsDialog();
    void settingsDialogInUsersLanguage_data();
    void settingsDialogInUsersLanguage();
    void readOnlyFolderKeepsSettingsPerUser();
    void sessionEndKeepsChange();
    void twoMonitors_data();
    void twoMonitors();
    void plantedDllsNeverLoad_data();
    void plantedDllsNeverLoad();
};

namespace {
const QRgb defaultGrey = qRgb(128, 128, 128);
const QSize screenSize(1280, 800);

// A Unix path as Wine's Z: drive names it, for Windows programs that open it.
QString windowsPath(const QString &path)
{
    return QStringLiteral("Z:") +
           QDir::toNativeSeparators(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Waits until the screen shows bubbles on the background: some pixels, and at
// most the given share, differ from it.
bool showsBubbles(const XSession &x, QRgb background, QImage *shot = nullptr)
{
    double other = 0;
    return waitUntil(
        [&] {
            const QImage image = x.screenshot();
            other = fractionNot(image, background);
            if (shot)
                *shot = image;
            return other > 0.002 && other <= 0.9;
        },
        60000,
        [&] {
            return QStringLiteral("%1 of the screen off the background, wanted over 0.002 and "
                                  "at most 0.9")
                .arg(other);
        });
}

// A top-level X window of Wine's that covers the whole screen.
bool fullScreenWindow(const XSession &x)
{
    QByteArray tree;
    x.run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")},
          &tree);
    const QString size =
        QStringLiteral("%1x%2+0+0").arg(screenSize.width()).arg(screenSize.height());
    for (const QByteArray &line : tree.split('\n')) {
        if (line.contains(size.toLatin1()) && line.contains("Orbelune"))
            return true;
    }
    return false;
}

void saveArtifact(const QImage &image, const QString &name)
{
    image.save(QDir::current().filePath(name));
}

// Green ground, and mode 4 (destination), which draws no bubble at all.
const QByteArray greenGround = "[General]\r\nColor=#00ff00\r\nContour=false\r\nCount=50\r\n"
                               "Mode=4\r\n";
const QRgb green = qRgb(0, 255, 0);

// Data no text file holds, the same in every run.
QByteArray noise()
{
    QByteArray bytes(4096, '\0');
    QRandomGenerator random(33);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray utf16Le(const QString &text)
{
    QByteArray bytes("\xff\xfe");
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return bytes;
}

// Orbelune.ini as a user may write it, with Mode=3; edited: with Mode=7.
QByteArray fileOfKind(const QString &kind, bool edited = false)
{
    const QString mode = edited ? QStringLiteral("Mode=7") : QStringLiteral("Mode=3");
    if (kind == QLatin1String("comments"))
        return ("; mine\r\n# also mine\r\n\r\n[General]\r\nColor=#ff00ff\r\n" + mode + " ; why\r\n")
            .toLatin1();
    if (kind == QLatin1String("UTF-16"))
        return utf16Le("; gr\u00fc\u00dfe\r\n[General]\r\nColor=#ff00ff\r\n" + mode + "\r\n");
    if (kind == QLatin1String("Latin-1 byte"))
        return ("[General]\r\nName=Gr\u00fc\u00dfe\r\nColor=#ff00ff\r\n" + mode + "\r\n")
            .toLatin1();
    if (kind == QLatin1String("emoji in a comment"))
        return ("; my note \U0001F600\r\n[General]\r\nColor=#ff00ff\r\n" + mode + "\r\n").toUtf8();
    // LF, which QSettings on Windows would write as CRLF.
    if (kind == QLatin1String("odd section"))
        return ("[a/a/]\nk=1\n[General]\nColor=#ff00ff\n" + mode + "\n").toLatin1();
    return ("[General]\r\nColor=#ff00ff\r\nCount=8\r\n" + mode + "\r\n").toLatin1();
}

QByteArray editedFile(const char *kind)
{
    return fileOfKind(QString::fromLatin1(kind), true);
}

// %APPDATA%\Orbelune of the prefix's user, who is named after the Unix user.
QString userSettingsFolder()
{
    const passwd *entry = getpwuid(geteuid());
    return qEnvironmentVariable("ORBELUNE_WINEPREFIX") + QStringLiteral("/drive_c/users/") +
           QString::fromLocal8Bit(entry ? entry->pw_name : "root") +
           QStringLiteral("/AppData/Roaming/Orbelune");
}

// Opens the dialog, moves its mode from 4 to 0 with the keyboard and waits
// until the preview shows bubbles: the change has reached the canvas.
bool changeModeInDialog(const XSession &x, WineApp &app)
{
    XSession::Window dialog;
    return waitForShownWindow(
               x, QStringLiteral("Settings"), &dialog, [&] { return app.isRunning(); }, 60000) &&
           typeModeUntilBubbles(x, dialog.id, QStringLiteral("0"), 60000);
}
// Runs intruder.exe with the arguments (a report file named "%report" in
// them is made in the program's folder) and gives the report's lines.
QStringList runIntruder(const XSession &x, QStringList arguments, WineApp *running = nullptr)
{
    WineApp own(x, false);
    WineApp &intruder = running ? *running : own;
    const QString report = QDir(intruder.directory()).filePath(QStringLiteral("intruder.txt"));
    arguments.replaceInStrings(QStringLiteral("%report"), windowsPath(report));
    intruder.start(arguments, qEnvironmentVariable("ORBELUNE_INTRUDER"));
    // A program left running reports as it goes: its first line is enough.
    QFile file(report);
    QStringList lines;
    waitUntil(
        [&] {
            if (!running && intruder.isRunning())
                return false;
            file.close();
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromLatin1(file.readAll())
                            .remove('\r')
                            .split('\n', Qt::SkipEmptyParts);
            return !lines.isEmpty() || !intruder.isRunning();
        },
        60000);
    return lines;
}

// What desktop.exe reports of the desktop, read back from its file.
struct Desktop
{
    struct Monitor
    {
        QRect area, work;
        int dpi = 0;
    };
    struct Window
    {
        QRect rect;
        int awareness = -1;
        QString title;
    };
    QList<Monitor> monitors;
    QList<Window> windows;

    QList<Window> titled(const QString &title) const
    {
        QList<Window> found;
        for (const Window &w : windows)
            if (w.title == title)
                found << w;
        return found;
    }
};

Desktop readDesktop(const XSession &x)
{
    WineApp probe(x, false);
    const QString report = QDir(probe.directory()).filePath(QStringLiteral("desktop.txt"));
    probe.start({windowsPath(report)}, qEnvironmentVariable("ORBELUNE_DESKTOP"));
    Desktop desktop;
    if (!probe.waitForExit(60000) || probe.exitCode() != 0)
        return desktop;
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return desktop;
    // Win32 rectangles end one past their last pixel, as QRect's right() does not.
    const auto rect = [](const QStringList &f, int i) {
        return QRect(QPoint(f[i].toInt(), f[i + 1].toInt()),
                     QPoint(f[i + 2].toInt() - 1, f[i + 3].toInt() - 1));
    };
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Written in text mode: Windows' line ends.
        const QStringList f = line.trimmed().split(QLatin1Char(' '));
        if (f.size() == 10 && f[0] == QLatin1String("monitor"))
            desktop.monitors << Desktop::Monitor{rect(f, 1), rect(f, 5), f[9].toInt()};
        else if (f.size() >= 7 && f[0] == QLatin1String("window"))
            desktop.windows << Desktop::Window{rect(f, 1), f[5].toInt(), f.mid(6).join(' ')};
    }
    return desktop;
}

// The prefix's monitor and scaling settings for one test, and the defaults
// again after it.
class DesktopSettings
{
public:
    DesktopSettings(const XSession &x, int dpi) : x(x)
    {
        // Xephyr's RandR tells one monitor; Wine reads Xinerama's heads only
        // when told to leave RandR alone.
        ok = WineApp::setRegistry(x, x11Driver, QStringLiteral("UseXRandR"),
                                  QStringLiteral("REG_SZ"), QStringLiteral("N")) &&
             WineApp::setRegistry(x, desktopKey, QStringLiteral("LogPixels"),
                                  QStringLiteral("REG_DWORD"), QString::number(dpi));
    }
    ~DesktopSettings()
    {
        WineApp::setRegistry(x, x11Driver, QStringLiteral("UseXRandR"), QString(), QString());
        WineApp::setRegistry(x, desktopKey, QStringLiteral("LogPixels"),
                             QStringLiteral("REG_DWORD"), QStringLiteral("96"));
    }
    bool ok = false;

private:
    const XSession &x;
    const QString x11Driver = QStringLiteral("HKCU\\Software\\Wine\\X11 Driver");
    const QString desktopKey = QStringLiteral("HKCU\\Control Panel\\Desktop");
};

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The Direct3D and OpenGL libraries mapped into the running Orbelune.scr
// started from folder, by whatever program (Wine maps its own DLLs from their
// files, and Mesa's behind them); a line that says so when none runs.
QStringList graphicsLibrariesMapped(const QString &folder)
{
    static const QRegularExpression graphics(
        QStringLiteral("/(d3d\\w*|dxgi|ddraw|wined3d|opengl32)\\.(dll|so)$|/libGL|swrast|libLLVM"),
        QRegularExpression::CaseInsensitiveOption);
    const QByteArray tag = QFileInfo(folder).fileName().toUtf8();
    QStringList found{QStringLiteral("no Orbelune.scr running")};
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!command.open(QIODevice::ReadOnly))
            continue;
        const QByteArray program = command.readAll().split('\0').value(0);
        if (!program.contains(tag) || !program.toLower().endsWith("orbelune.scr"))
            continue;
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        if (!maps.open(QIODevice::ReadOnly))
            continue;
        found.removeOne(QStringLiteral("no Orbelune.scr running"));
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
            if (line.contains('/') && graphics.match(path).hasMatch() && !found.contains(path))
                found << path;
        }
    }
    return found;
}
} // namespace

void TestWindowsE2E::initTestCase()
{
    QVERIFY2(QFileInfo::exists(qEnvironmentVariable("ORBELUNE_SCR")), "ORBELUNE_SCR names no file");
    QVERIFY2(QFileInfo::exists(qEnvironmentVariable("ORBELUNE_TESTHOST")),
             "ORBELUNE_TESTHOST names no file");
    XSession x;
    QVERIFY(x.isRunning());
    QVERIFY2(WineApp::preparePrefix(x), "no usable Wine prefix (ORBELUNE_WINEPREFIX)");
}

void TestWindowsE2E::saverEndsOnInput_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("input");
    QTest::newRow("/s, key") << QStringLiteral("/s") << QStringLiteral("key");
    QTest::newRow("/S, click") << QStringLiteral("/S") << QStringLiteral("click");
    QTest::newRow("-s, moves") << QStringLiteral("-s") << QStringLiteral("moves");
}

void TestWindowsE2E::saverEndsOnInput()
{
    QFETCH(QString, option);
    QFETCH(QString, input);
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    app.start({option});

    QImage shot;
    QVERIFY2(showsBubbles(x, defaultGrey, &shot), "no bubbles on the default grey");
    QVERIFY(waitUntil([&] { return fullScreenWindow(x); }, 10000));
    if (input == QLatin1String("key"))
        saveArtifact(shot, QStringLiteral("windows-saver.png"));

    if (input == QLatin1String("key")) {
        QVERIFY(x.xdotool({"key", "space"}));
    } else if (input == QLatin1String("click")) {
        QVERIFY(x.xdotool({"mousemove", "640", "400", "click", "1"}));
    } else if (input == QLatin1String("moves")) {
        // A few stray moves are tolerated; sustained movement ends the saver.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(x.xdotool({"mousemove", QString::number(100 + 20 * i), "300"}));
            QTest::qWait(100);
        }
        QVERIFY(app.isRunning());
        for (int i = 5; i < 40 && app.isRunning(); ++i) {
            x.xdotool({"mousemove", QString::number(100 + 20 * i), "300"});
            QTest::qWait(100);
        }
    } else {
        QFAIL(qPrintable("no input named " + input));
    }
    QVERIFY(app.waitForExit(20000));
    QCOMPARE(app.exitCode(), 0);
    QVERIFY2(!QFileInfo::exists(app.iniPath()), "the saver wrote a settings file");
}

void TestWindowsE2E::saverReadsSettingsFile()
{
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    const QByteArray ini = "[General]\r\nContour=true\r\nCount=3\r\nMode=0\r\nColor=#3050a0\r\n";
    QVERIFY(app.writeIni(ini));
    app.start({QStringLiteral("/s")});

    QVERIFY2(showsBubbles(x, qRgb(0x30, 0x50, 0xa0)), "the file's background does not show");
    QVERIFY(x.xdotool({"key", "Escape"}));
    QVERIFY(app.waitForExit(20000));
    QCOMPARE(app.exitCode(), 0);
    QCOMPARE(app.readIni(), ini);
}

void TestWindowsE2E::previewInHostWindow_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("/p") << QStringLiteral("/p");
    QTest::newRow("/P") << QStringLiteral("/P");
    QTest::newRow("/p:") << QStringLiteral("/p:");
}

// Wine does not draw another process's window inside a host window, so the
// preview is checked through the window tree the host sees.
void TestWindowsE2E::previewInHostWindow()
{
    QFETCH(QString, option);
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    const QString report = QDir(app.directory()).filePath(QStringLiteral("host.txt"));
    app.start({windowsPath(app.scr()), QStringLiteral("320"), QStringLiteral("240"),
               windowsPath(report), QStringLiteral("3000"), option},
              qEnvironmentVariable("ORBELUNE_TESTHOST"));
    QVERIFY(app.waitForExit(90000));
    QCOMPARE(app.exitCode(), 0);

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Written in text mode: CRLF line ends.
    const QStringList lines =
        QString::fromLatin1(file.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(QLatin1Char('|'))));
    qInfo("%s", qPrintable(lines.join(QLatin1String(" | "))));
    const QStringList host = lines.at(0).split(QLatin1Char(' '));
    const QStringList child = lines.at(1).split(QLatin1Char(' '));
    QCOMPARE(host.value(0), QStringLiteral("host"));
    QCOMPARE(child.value(0), QStringLiteral("child"));
    // A visible child window of the host, of the host's client size, at the
    // client area's origin.
    QCOMPARE(child.value(2), host.value(2));
    QCOMPARE(child.value(3), host.value(3));
    QCOMPARE(child.value(4), QStringLiteral("1"));
    QCOMPARE(child.value(5), QStringLiteral("1"));
    QCOMPARE(child.value(6), QStringLiteral("0"));
    QCOMPARE(child.value(7), QStringLiteral("0"));
    // Destroying the host ends the saver with status 0.
    QCOMPARE(lines.at(2), QStringLiteral("exit 0"));
    QVERIFY(!QFileInfo::exists(app.iniPath()));
}

void TestWindowsE2E::previewWithoutHost_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no handle") << QStringList{QStringLiteral("/p")};
    QTest::newRow("0") << QStringList{QStringLiteral("/p"), QStringLiteral("0")};
    QTest::newRow("no window") << QStringList{QStringLiteral("/P"), QStringLiteral("123456")};
    QTest::newRow("hex") << QStringList{QStringLiteral("/p"), QStringLiteral("0x10020")};
    QTest::newRow("text") << QStringList{QStringLiteral("/p"), QStringLiteral("host")};
}

void TestWindowsE2E::previewWithoutHost()
{
    QFETCH(QStringList, arguments);
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    app.start(arguments);
    QVERIFY(app.waitForExit(60000));
    QCOMPARE(app.exitCode(), 1);
}

void TestWindowsE2E::previewRefusesTheDesktop_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("colon");
    QTest::newRow("/p <desktop>") << "desktop" << false;
    QTest::newRow("/p:<desktop>") << "desktop" << true;
}

// The desktop and shell windows are windows that never go: a canvas planted
// there would cover the screen and take its input for ever.
void TestWindowsE2E::previewRefusesTheDesktop()
{
    QFETCH(QString, window);
    QFETCH(bool, colon);
    XSession x;
    QVERIFY(x.isRunning());
    // Held while the saver runs: a Wine server that ended meanwhile would
    // start a new desktop, whose handle may differ.
    WineApp holder(x, false);
    const QStringList handles = runIntruder(x, {"handles", "%report", "120000"}, &holder);
    QString handle;
    for (const QString &line : handles)
        if (line.startsWith(window + ' '))
            handle = line.section(' ', 1);
    QVERIFY2(handle.toULongLong() != 0, qPrintable(handles.join('|')));

    WineApp app(x);
    app.start(colon ? QStringList{"/p:" + handle} : QStringList{"/p", handle});
    QVERIFY(app.waitForExit(60000));
    QCOMPARE(app.exitCode(), 1);
    QFile err(QDir(app.directory()).filePath(QStringLiteral("wine.err")));
    QVERIFY(err.open(QIODevice::ReadOnly));
    const QByteArray said = err.readAll();
    QVERIFY2(said.contains("window " + handle.toLatin1() + " is the desktop, not a preview pane."),
             said.constData());
}

// Windows' own savers end when another program takes the activation; ours
// would stay up behind it, and that program would get the keys.
void TestWindowsE2E::saverEndsWhenAnotherProgramComesFirst()
{
    XSession x;
    QVERIFY(x.isRunning());
    WineApp saver(x);
    saver.start({QStringLiteral("/s")});
    QVERIFY2(showsBubbles(x, defaultGrey), "no bubbles on the default grey");
    QVERIFY(waitUntil([&] { return fullScreenWindow(x); }, 10000));
    // Settled: shown, activated, and still up.
    QTest::qWait(2000);
    QVERIFY(saver.isRunning());

    WineApp intruder(x, false);
    const QStringList said = runIntruder(x, {"foreground", "%report", "20000"}, &intruder);
    QCOMPARE(said, QStringList{"foreground 1"});
    QVERIFY(saver.waitForExit(20000));
    QFile err(QDir(saver.directory()).filePath(QStringLiteral("wine.err")));
    err.open(QIODevice::ReadOnly);
    QVERIFY2(saver.exitCode() == 0, err.readAll().constData());
    intruder.waitForExit(30000);
}

void TestWindowsE2E::nothingWrittenThatWasNotChanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("box");      // the message on closing, if any
    QTest::addColumn<QByteArray>("after"); // the file after; empty: as before
    QTest::addColumn<QByteArray>("user");  // %APPDATA%'s file after; empty: none
    QTest::addColumn<QByteArray>("kept");  // Orbelune.ini.unreadable after; empty: none

    // Edited in place: the changed line, and a missing key added after the last.
    const QByteArray mode7 = "[General]\r\nColor=#ff00ff\r\nCount=8\r\nMode=7\r\nContour=true\r\n";
    // A fresh file from QSettings, which on Windows keeps the order it was given.
    const QByteArray defaults7 =
        "[General]\r\nContour=true\r\nCount=5\r\nMode=7\r\nColor=#808080\r\n";
    for (const bool change : {false, true}) {
        const char *how = change ? "changed" : "unchanged";
        const auto row = [&](const char *kind) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kind, how)))
                   << QString::fromLatin1(kind) << change;
        };
        // Share mode 0 while the dialog opens, let go before it closes: read
        // as nothing, and a change saved into it, keeping what it holds.
        row("locked, then let go") << (change ? "Settings saved" : "") << (change ? mode7 : "")
                                   << QByteArray() << QByteArray();
        // Held through the close too: a change cannot be saved, and says so.
        row("locked throughout") << (change ? "Settings not saved" : "") << QByteArray()
                                 << QByteArray() << QByteArray();
        // No text to use: a fresh file, the old one kept beside.
        row("binary") << (change ? "Settings saved" : "") << (change ? defaults7 : "")
                      << QByteArray() << (change ? noise() : QByteArray());
        // Nothing to write there: the user's own file, the rest from the defaults.
        row("folder") << (change ? "Settings saved" : "") << QByteArray()
                      << (change ? defaults7 : QByteArray()) << QByteArray();
        // Read: only the changed line changes, every other byte stays.
        row("CRLF") << QString() << (change ? editedFile("CRLF") : QByteArray()) << QByteArray()
                    << QByteArray();
        row("comments") << QString() << (change ? editedFile("comments") : QByteArray())
                        << QByteArray() << QByteArray();
        row("UTF-16") << QString() << (change ? editedFile("UTF-16") : QByteArray()) << QByteArray()
                      << QByteArray();
        for (const char *kind : {"Latin-1 byte", "emoji in a comment", "odd section"})
            row(kind) << QString() << (change ? editedFile(kind) : QByteArray()) << QByteArray()
                      << QByteArray();
    }
}

// Orbelune.ini held by another program, or no text, or a folder, or as a
// user writes it: the dialog closed unchanged leaves every file as it was; a
// change goes where it may and changes only its own line.
void TestWindowsE2E::nothingWrittenThatWasNotChanged()
{
    QFETCH(QString, kind);
    QFETCH(bool, change);
    QFETCH(QString, box);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, kept);
    XSession x;
    QVERIFY(x.isRunning());
    QDir(userSettingsFolder()).removeRecursively();
    WineApp app(x);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(app.iniPath()));
    else
        QVERIFY(app.writeIni(kind == QLatin1String("binary") ? noise() : fileOfKind(kind)));
    const QByteArray before = app.readIni();
    WineApp holder(x, false);
    const QString release = QDir(app.directory()).filePath(QStringLiteral("release"));
    if (kind.startsWith(QLatin1String("locked")))
        QCOMPARE(runIntruder(x,
                             {"lock", windowsPath(app.iniPath()), "%report", windowsPath(release)},
                             &holder),
                 QStringList{"locked"});

    app.start({});
    XSession::Window dialog;
    QVERIFY(waitForShownWindow(
        x, QStringLiteral("Settings"), &dialog, [&] { return app.isRunning(); }, 60000));
    QTest::qWait(1000);
    if (change) {
        QVERIFY(pressKeyIn(x, dialog.id, QStringLiteral("Tab")));
        QVERIFY(x.xdotool({QStringLiteral("type"), QStringLiteral("7")}));
        QTest::qWait(500);
    }
    if (kind == QLatin1String("locked, then let go")) {
        QFile(release).open(QIODevice::WriteOnly);
        QVERIFY(holder.waitForExit(30000));
    }
    QVERIFY(pressKeyIn(x, dialog.id, QStringLiteral("Escape")));
    if (!box.isEmpty()) {
        XSession::Window message;
        QVERIFY(waitForShownWindow(
            x, box, &message, [&] { return app.isRunning(); }, 30000));
        QVERIFY(pressKeyIn(x, message.id, QStringLiteral("Return")));
    }
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.exitCode(), 0);
    if (holder.isRunning()) {
        QFile(release).open(QIODevice::WriteOnly);
        QVERIFY(holder.waitForExit(30000));
    }

    if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo(app.iniPath()).isDir());
    else
        QCOMPARE(app.readIni(), after.isEmpty() ? before : after);
    QFile keptFile(app.iniPath() + QStringLiteral(".unreadable"));
    QStringList files{QStringLiteral("Orbelune.ini")};
    if (kept.isEmpty()) {
        QVERIFY(!keptFile.exists());
    } else {
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), kept);
        files << QStringLiteral("Orbelune.ini.unreadable");
    }
    // No lock or temporary file left beside it.
    QCOMPARE(QDir(app.directory())
                 .entryList({QStringLiteral("Orbelune.ini*")},
                            QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name),
             files);
    QFile userFile(userSettingsFolder() + QStringLiteral("/Orbelune.ini"));
    if (user.isEmpty()) {
        QVERIFY(!userFile.exists());
    } else {
        QVERIFY(userFile.open(QIODevice::ReadOnly));
        QCOMPARE(userFile.readAll(), user);
    }
    QDir(userSettingsFolder()).removeRecursively();
}

void TestWindowsE2E::settingsDialog_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList();
    QTest::newRow("/c") << QStringList{QStringLiteral("/c")};
    QTest::newRow("/C:1234") << QStringList{QStringLiteral("/C:1234")};
    QTest::newRow("/c 1234") << QStringList{QStringLiteral("/c"), QStringLiteral("1234")};
}

void TestWindowsE2E::settingsDialog()
{
    QFETCH(QStringList, arguments);
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    app.start(arguments);

    QVERIFY2(
        waitUntil([&] { return !x.windowsNamed(QStringLiteral("Settings")).isEmpty(); }, 60000),
        "no window titled \"Settings\"");
    // Let the dialog take focus and draw its live preview before the key.
    QImage shot;
    QVERIFY(waitUntil(
        [&] {
            shot = x.screenshot();
            return fractionNot(shot, qRgb(0, 0, 0)) > 0.05;
        },
        20000));
    if (arguments.isEmpty())
        saveArtifact(shot, QStringLiteral("windows-settings.png"));
    QTest::qWait(1000);
    QVERIFY(x.xdotool({"key", "Escape"}));
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.exitCode(), 0);
    // Nothing changed: no file is made.
    QVERIFY(!QFileInfo::exists(app.iniPath()));
}

void TestWindowsE2E::settingsDialogInUsersLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("picker");
    QTest::newRow("de") << "de_DE.UTF-8"
                        << "Einstellungen"
                        << "Farbauswahl";
    QTest::newRow("ja") << "ja_JP.UTF-8"
                        << "設定"
                        << "色を選択";
}

// The dialog and Qt's colour picker in the language of the Windows user.
void TestWindowsE2E::settingsDialogInUsersLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, settings);
    QFETCH(QString, picker);
    const QRgb background = qRgb(0x12, 0x34, 0x56);
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    QVERIFY(app.writeIni("[General]\nContour=false\nCount=3\nMode=0\nColor=#123456\n"));
    app.setLocale(locale);
    app.start({QStringLiteral("/c")});

    XSession::Window dialog;
    QVERIFY(waitForShownWindow(
        x, settings, &dialog, [&] { return app.isRunning(); }, 60000));
    QPoint swatch;
    QVERIFY(waitUntil(
        [&] {
            swatch = lowestBandOf(x.screenshot(), background,
                                  QRect(dialog.absolute, dialog.geometry.size()));
            return !swatch.isNull();
        },
        20000));
    QVERIFY(x.xdotool(
        {"mousemove", QString::number(swatch.x()), QString::number(swatch.y()), "click", "1"}));
    XSession::Window colours;
    QVERIFY(waitForShownWindow(
        x, picker, &colours, [&] { return app.isRunning(); }, 30000));
}

// Installed where the user cannot write (System32, Program Files): the
// dialog's change goes to %APPDATA%\Orbelune, and the saver reads it there.
void TestWindowsE2E::readOnlyFolderKeepsSettingsPerUser()
{
    XSession x;
    QVERIFY(x.isRunning());
    QDir(userSettingsFolder()).removeRecursively();
    WineApp app(x);
    QVERIFY(app.writeIni(greenGround));
    // Wine's output files are made before the folder closes.
    for (const char *name : {"wine.out", "wine.err"})
        QVERIFY(QFile(QDir(app.directory()).filePath(name)).open(QIODevice::WriteOnly));
    const LockedPath lock(app.directory());

    app.start({});
    QVERIFY(changeModeInDialog(x, app));
    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.exitCode(), 0);
    QCOMPARE(app.readIni(), greenGround);
    {
        QSettings saved(userSettingsFolder() + QStringLiteral("/Orbelune.ini"),
                        QSettings::IniFormat);
        QCOMPARE(saved.value("Mode").toString(), QStringLiteral("0"));
        QCOMPARE(saved.value("Color").toString(), QStringLiteral("#00ff00"));
        QCOMPARE(saved.value("Count").toString(), QStringLiteral("50"));
    }

    // The file beside the .scr says mode 4, which draws no bubble.
    app.start({QStringLiteral("/s")});
    QVERIFY2(showsBubbles(x, green), "the saver did not read the user's file");
    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QVERIFY(app.waitForExit(20000));
    QCOMPARE(app.exitCode(), 0);
    QDir(userSettingsFolder()).removeRecursively();
}

void TestWindowsE2E::saverSleepsWhileSessionHidden_data()
{
    QTest::addColumn<QString>("hide");
    QTest::addColumn<QString>("show");
    QTest::newRow("locked") << QStringLiteral("lock") << QStringLiteral("unlock");
    QTest::newRow("disconnected") << QStringLiteral("disconnect") << QStringLiteral("console");
}

// A locked or disconnected session: Windows tells the saver's window
// (WM_WTSSESSION_CHANGE), and under Wine a program of ours posts what Windows
// would. Nothing covers the saver here, so a picture that stops changing shows
// that it draws no frames; it moves again once the session is back, and a key
// still ends it.
void TestWindowsE2E::saverSleepsWhileSessionHidden()
{
    QFETCH(QString, hide);
    QFETCH(QString, show);
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    app.start({QStringLiteral("/s")});
    QVERIFY2(showsBubbles(x, defaultGrey), "no bubbles on the default grey");
    QVERIFY(waitUntil([&] { return fullScreenWindow(x); }, 10000));
    const auto tell = [&](const QString &change) {
        WineApp notice(x, false);
        notice.start({change}, qEnvironmentVariable("ORBELUNE_SESSIONNOTICE"));
        return notice.waitForExit(60000) && notice.exitCode() == 0;
    };
    // Bubbles grow 20 px or more in half a second.
    const auto still = [&](QImage *frozen) {
        const QImage first = x.screenshot();
        QTest::qWait(500);
        *frozen = x.screenshot();
        return !frozen->isNull() && first == *frozen;
    };

    QImage frozen;
    QVERIFY(!still(&frozen));
    QVERIFY(tell(hide));
    QVERIFY2(waitUntil([&] { return still(&frozen); }, 20000), "the picture moves on");
    QTest::qWait(1000);
    QCOMPARE(x.screenshot(), frozen);

    QVERIFY(tell(show));
    QVERIFY2(waitUntil([&] { return x.screenshot() != frozen; }, 20000), "the picture stands");

    QVERIFY(tell(hide));
    QVERIFY(waitUntil([&] { return still(&frozen); }, 20000));
    QVERIFY(x.xdotool({"key", "space"}));
    QVERIFY(app.waitForExit(20000));
    QCOMPARE(app.exitCode(), 0);
}

// Windows ends a session with WM_QUERYENDSESSION and WM_ENDSESSION and may
// end the process any time after the first answer: the change made in the
// open dialog is in the file by then, and the whole logout keeps it too.
void TestWindowsE2E::sessionEndKeepsChange()
{
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    QVERIFY(app.writeIni(greenGround));
    app.start({});
    QVERIFY(changeModeInDialog(x, app));

    // The question alone, from a program of ours that copies the file the
    // moment the answer is back.
    const QString copy = QDir(app.directory()).filePath(QStringLiteral("asked.ini"));
    WineApp asker(x, false);
    asker.start({windowsPath(app.iniPath()), windowsPath(copy)},
                qEnvironmentVariable("ORBELUNE_ENDSESSION"));
    QVERIFY(asker.waitForExit(60000));
    QCOMPARE(asker.exitCode(), 0);
    {
        QSettings asked(copy, QSettings::IniFormat);
        QCOMPARE(asked.value("Mode").toString(), QStringLiteral("0"));
    }

    // Then the whole logout: every window asked and told, the processes ended.
    QVERIFY(app.endSession());
    QVERIFY(app.waitForExit(30000));
    QSettings saved(app.iniPath(), QSettings::IniFormat);
    QCOMPARE(saved.value("Mode").toString(), QStringLiteral("0"));
    QCOMPARE(saved.value("Color").toString(), QStringLiteral("#00ff00"));
}

void TestWindowsE2E::twoMonitors_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("100 %") << 96;
    QTest::newRow("150 %") << 144;
}

// Two monitors of different sizes side by side, at 100 % and at 150 %: the
// saver covers each exactly with a window of its own, drawn at the monitor's
// own pixels (the process is per-monitor DPI aware), and a key ends it; the
// dialog opens centred on the first monitor and fits it.
void TestWindowsE2E::twoMonitors()
{
    QFETCH(int, dpi);
    const QRect left(0, 0, 1280, 800), right(1280, 0, 1024, 768);
    XSession x(QList<QSize>{left.size(), right.size()});
    QVERIFY(x.isRunning());
    DesktopSettings settings(x, dpi);
    QVERIFY(settings.ok);

    Desktop desktop = readDesktop(x);
    QCOMPARE(desktop.monitors.size(), 2);
    QCOMPARE(desktop.monitors[0].area, left);
    QCOMPARE(desktop.monitors[1].area, right);
    QCOMPARE(desktop.monitors[0].dpi, dpi);

    WineApp saver(x);
    saver.start({QStringLiteral("/s")});
    QList<QRect> covered;
    QVERIFY2(
        waitUntil(
            [&] {
                desktop = readDesktop(x);
                covered.clear();
                for (const Desktop::Window &w : desktop.titled(QStringLiteral("Orbelune"))) {
                    covered << w.rect;
                    if (w.awareness != 2)
                        return false;
                }
                return covered.size() == 2;
            },
            60000),
        qPrintable(QStringLiteral("saver running %1, %2 windows, first %3")
                       .arg(saver.isRunning())
                       .arg(desktop.windows.size())
                       .arg(desktop.windows.isEmpty() ? QString() : desktop.windows[0].title)));
    std::sort(covered.begin(), covered.end(),
              [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
    QCOMPARE(covered, (QList<QRect>{left, right}));
    QImage shot;
    // Painted (no black left of the bare screen) and drawing bubbles, on both;
    // a window not painted yet is black, which is not grey either.
    QVERIFY(waitUntil(
        [&] {
            shot = x.screenshot();
            for (const QRect &m : {left, right})
                if (fractionNot(shot, qRgb(0, 0, 0), m) <= 0.99 ||
                    fractionNot(shot, defaultGrey, m) <= 0.002)
                    return false;
            return true;
        },
        60000,
        [&] {
            QStringList seen;
            for (const QRect &m : {left, right})
                seen << QStringLiteral("%1: %2 not black, %3 not grey")
                            .arg(describe(m))
                            .arg(fractionNot(shot, qRgb(0, 0, 0), m))
                            .arg(fractionNot(shot, defaultGrey, m));
            return seen.join(QStringLiteral("; "));
        }));
    saveArtifact(shot, QStringLiteral("windows-two-monitors-%1.png").arg(dpi));
    // Nothing of the screen between or beside the monitors' windows is left
    // uncovered: each window fills its monitor with its own picture.
    for (const QRect &m : {left, right})
        QVERIFY2(fractionNot(shot, qRgb(0, 0, 0), m) > 0.99, qPrintable(describe(m)));
    QVERIFY(x.xdotool({"key", "a"}));
    QVERIFY(saver.waitForExit(30000));
    QCOMPARE(saver.exitCode(), 0);

    WineApp dialog(x);
    dialog.start({});
    Desktop::Window settingsWindow;
    QVERIFY(waitUntil(
        [&] {
            const QList<Desktop::Window> found = readDesktop(x).titled(QStringLiteral("Settings"));
            if (found.size() == 1)
                settingsWindow = found.first();
            return found.size() == 1;
        },
        60000));
    QTest::qWait(1500);
    settingsWindow = readDesktop(x).titled(QStringLiteral("Settings")).value(0);
    const QRect placed = settingsWindow.rect;
    QVERIFY2(left.contains(placed), qPrintable(describe(placed)));
    QVERIFY2((placed.center() - left.center()).manhattanLength() <= 2,
             qPrintable(describe(placed)));
    QCOMPARE(settingsWindow.awareness, 2);
    shot = x.screenshot();
    saveArtifact(shot.copy(placed), QStringLiteral("windows-settings-%1.png").arg(dpi));
    QVERIFY(x.xdotool({"key", "Escape"}));
    QVERIFY(dialog.waitForExit(30000));
    QCOMPARE(dialog.exitCode(), 0);
}

void TestWindowsE2E::plantedDllsNeverLoad_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("/s") << QStringLiteral("/s");
    QTest::newRow("/c") << QStringLiteral("/c");
    QTest::newRow("/p") << QStringLiteral("/p");
}

// Orbelune.scr in a folder that also holds DLLs named as system ones, with
// Wine told to search as Windows does: each mode runs as usual, and none of
// those DLLs is loaded. Nor is any Direct3D or OpenGL library, which a
// program without OpenGL never needs.
void TestWindowsE2E::plantedDllsNeverLoad()
{
    QFETCH(QString, mode);
    XSession x;
    QVERIFY(x.isRunning());
    WineApp app(x);
    QVERIFY(plantDlls(app.directory()));
    app.searchAsWindows(plantableDlls());
    if (mode == QLatin1String("/p")) {
        const QString report = QDir(app.directory()).filePath(QStringLiteral("host.txt"));
        app.start({windowsPath(app.scr()), QStringLiteral("320"), QStringLiteral("240"),
                   windowsPath(report), QStringLiteral("3000")},
                  qEnvironmentVariable("ORBELUNE_TESTHOST"));
        // Once the host has seen the preview's window, while it holds it.
        const auto hostSays = [&](const QByteArray &text) {
            QFile file(report);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
        };
        QVERIFY(waitUntil([&] { return hostSays("child ") || !app.isRunning(); }, 60000));
        QCOMPARE(graphicsLibrariesMapped(app.directory()).join(", "), QString());
        QVERIFY(app.waitForExit(90000));
        QVERIFY2(hostSays("exit 0"), "the preview did not run and end");
    } else {
        app.start({mode});
        if (mode == QLatin1String("/s"))
            QVERIFY2(showsBubbles(x, defaultGrey), "no bubbles on the default grey");
        else
            QVERIFY2(
                waitUntil([&] { return !x.windowsNamed(QStringLiteral("Settings")).isEmpty(); },
                          60000),
                "no window titled \"Settings\"");
        QTest::qWait(1000);
        QCOMPARE(graphicsLibrariesMapped(app.directory()).join(", "), QString());
        QVERIFY(x.xdotool({"key", "Escape"}));
        QVERIFY(app.waitForExit(30000));
        QCOMPARE(app.exitCode(), 0);
    }
    QCOMPARE(plantedDllsThatRan(app.directory()), QStringList());
}

QTEST_MAIN(TestWindowsE2E)
#include "tst_windows_e2e.moc"
