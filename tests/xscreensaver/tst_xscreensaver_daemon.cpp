// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "hostwindow.h"
#include "xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

constexpr QRgb yellow = 0xffff00;
const QByteArray iniText = "[General]\nContour=true\nCount=5\nMode=0\nColor=#008000\n";

QString testUser()
{
    return unprivilegedUser(QStringLiteral(TESTUSER));
}

// Hands a path to the daemon's user; as root only, for the user is us otherwise.
void giveTo(const QString &user, const QString &path)
{
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chown"), {user + QLatin1Char(':'), path});
}

// A process of the program under test, as the daemon or its settings started it.
struct Program
{
    qint64 pid = 0;
    QStringList arguments;
    QMap<QString, QString> environment;
};

QList<Program> runningCopiesOf(const QString &exe)
{
    QList<Program> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() != exe)
            continue;
        Program program;
        program.pid = pid;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly))
            continue;
        // Just after exec the new image's link is there before its arguments
        // and environment are: such a copy is not counted yet.
        const QByteArray words = cmdline.readAll();
        const QByteArray pairs = environ.readAll();
        if (words.isEmpty() || pairs.isEmpty())
            continue;
        for (const QByteArray &word : words.split('\0'))
            program.arguments << QString::fromLocal8Bit(word);
        for (const QByteArray &pair : pairs.split('\0')) {
            const int equals = pair.indexOf('=');
            if (equals > 0)
                program.environment.insert(QString::fromLocal8Bit(pair.left(equals)),
                                           QString::fromLocal8Bit(pair.mid(equals + 1)));
        }
        found << program;
    }
    return found;
}

// XScreenSaver's daemon on a display of its own, run as an unprivileged user
// whose only program is the one under test, started as the given command line.
class Daemon
{
public:
    Daemon(const XSession &x, const AppUnderTest &app, const QString &arguments) : x(x)
    {
        // The user runs the copy and reads its settings file, never writes it.
        QFile::setPermissions(app.directory(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther | QFile::ReadGroup |
                                                   QFile::ExeGroup);
        // One program, always that one: the daemon runs nothing else.
        start(QStringLiteral("programs: \"Orbelune\" %1 %2 \\n\n").arg(app.executable(), arguments),
              {});
    }
    // The daemon with no programs of its own, after a command the user runs
    // first (as the README tells them to).
    Daemon(const XSession &x, const QStringList &userCommand) : x(x)
    {
        start(QString(), userCommand);
    }
    ~Daemon()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        command(QStringLiteral("-exit"));
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    bool isReady() const { return ready; }
    bool command(const QString &what) const
    {
        return x.run(QStringLiteral("xscreensaver-command"), {what});
    }
    // A program run as the user, with the daemon's home and display.
    QProcess *start(QProcess *p, const QStringList &commandLine) const
    {
        const QStringList line = asUser(commandLine);
        p->start(line.first(), line.mid(1));
        return p;
    }
    QString homePath() const { return home.path(); }

private:
    void start(const QString &programs, const QStringList &userCommand)
    {
        user = testUser();
        if (user.isEmpty() || !home.isValid())
            return;
        QFile prefs(home.filePath(QStringLiteral(".xscreensaver")));
        if (!prefs.open(QIODevice::WriteOnly))
            return;
        prefs.write(QStringLiteral("timeout: 0:30:00\ncycle: 0:00:00\nlock: False\n"
                                   "splash: False\nfade: False\nunfade: False\n"
                                   "dpmsEnabled: False\nmode: one\nselected: 0\n%1")
                        .arg(programs)
                        .toLocal8Bit());
        prefs.close();
        giveTo(user, home.path());
        giveTo(user, prefs.fileName());
        if (!userCommand.isEmpty()) {
            QProcess p;
            start(&p, userCommand);
            if (!p.waitForFinished(30000) || p.exitCode() != 0)
                return;
        }

        process.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList line = asUser({QStringLiteral("xscreensaver"),
                                         QStringLiteral("-no-splash"), QStringLiteral("-verbose")});
        process.start(line.first(), line.mid(1));
        ready = waitUntil([&] { return command(QStringLiteral("-version")); }, 30000);
    }

    QStringList asUser(const QStringList &commandLine) const
    {
        // The user's own session, not the test's: Qt picks its platform from
        // DISPLAY, and the test's runtime directory is not the user's.
        QStringList words{
            QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("QT_QPA_PLATFORM"),
            QStringLiteral("-u"), QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("-u"),
            QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("HOME=") + home.path(),
            QStringLiteral("DISPLAY=") + x.display(), QStringLiteral("NO_AT_BRIDGE=1"),
            // No GVfs daemons: they would mount into the home and outlive the test.
            QStringLiteral("GIO_USE_VFS=local"),
            // A sanitized build's leak scan at exit belongs to the
            // leak test, not to the daemon's deactivation.
            QStringLiteral("ASAN_OPTIONS=") + qEnvironmentVariable("ASAN_OPTIONS") +
                QStringLiteral(":detect_leaks=0")};
        if (geteuid() == 0)
            words = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), user,
                                QStringLiteral("--")} +
                    words;
        return words + commandLine;
    }

    const XSession &x;
    QString user;
    QTemporaryDir home;
    QProcess process;
    bool ready = false;
};

quint64 windowIdIn(const Program &program)
{
    const int flag = program.arguments.indexOf(QStringLiteral("--window-id"));
    const QString text = flag >= 0 ? program.arguments.value(flag + 1)
                                   : program.environment.value("XSCREENSAVER_WINDOW");
    return text.mid(2).toULongLong(nullptr, 16);
}

} // namespace

// The program under Debian's XScreenSaver: the daemon blanks two X screens
// with it and ends it, the settings program previews it in a pane.
class TestXScreenSaverDaemon : public QObject
{
    Q_OBJECT

private slots:
    void blanksEachScreenThenEndsEveryProcess();
    void settingsPreviewFollowsResizedPane();
    void installedByTheReadmeSteps();
    void mateScreenSaverRunsIt();
};

void TestXScreenSaverDaemon::blanksEachScreenThenEndsEveryProcess()
{
    const QList<QSize> screens{QSize(1024, 768), QSize(800, 600)};
    XSession x({QStringLiteral("1024x768x24"), QStringLiteral("800x600x24")});
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QVERIFY(app.writeIni(iniText));
    const QDateTime written = QFileInfo(app.iniPath()).lastModified();
    Daemon daemon(x, app, QStringLiteral("--root --count 20 --color yellow"));
    QVERIFY(daemon.isReady());

    QVERIFY(daemon.command(QStringLiteral("-activate")));
    // One process per screen, each in the daemon's window of its screen.
    QList<Program> programs;
    QVERIFY(waitUntil(
        [&] {
            programs = runningCopiesOf(app.executable());
            return programs.size() == 2;
        },
        30000));
    QSet<QString> displays;
    for (const Program &program : qAsConst(programs)) {
        const QString display = program.environment.value(QStringLiteral("DISPLAY"));
        displays << display;
        const int screen = display.section(QLatin1Char('.'), 1).toInt();
        QVERIFY(screen == 0 || screen == 1);
        const quint64 window = windowIdIn(program);
        QVERIFY(window != 0);
        const QSize size = screens.at(screen);
        // The canvas fills the daemon's window; it is our only window there.
        QVERIFY(waitUntil(
            [&] { return childrenOf(x, window) == QList<QRect>{QRect(QPoint(), size)}; }, 60000));
        QCOMPARE(x.windowsNamed(QStringLiteral("Orbelune"), screen).size(), 1);
        // The options hold: a yellow background with bubbles on it.
        QVERIFY(waitUntil(
            [&] {
                const double other = fractionNot(x.screenshot(screen), yellow);
                return other > 0.001 && other < 0.7;
            },
            60000));
    }
    QCOMPARE(displays.size(), 2);

    // Deactivation: every process gone, none left over. How fast is measured
    // here and reported, not asserted: sanitizer builds and a loaded machine
    // stretch any deadline.
    QVERIFY(daemon.command(QStringLiteral("-deactivate")));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(waitUntil([&] { return runningCopiesOf(app.executable()).isEmpty(); }, 30000));
    qInfo("all ended %lld ms after deactivation", clock.elapsed());
    QTest::qWait(1000);
    QVERIFY(runningCopiesOf(app.executable()).isEmpty());

    // The settings file beside the program was only read.
    QCOMPARE(app.readIni(), iniText);
    QCOMPARE(QFileInfo(app.iniPath()).lastModified(), written);
}

void TestXScreenSaverDaemon::settingsPreviewFollowsResizedPane()
{
    XSession x({QStringLiteral("1600x1200x24")});
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QVERIFY(app.writeIni(iniText));
    Daemon daemon(x, app, QStringLiteral("--root --count 20 --color yellow"));
    QVERIFY(daemon.isReady());

    QProcess settings;
    daemon.start(&settings, {QStringLiteral("xscreensaver-settings")});
    // The settings program adds --window-id to the command line for its pane.
    QList<Program> programs;
    QVERIFY(waitUntil(
        [&] {
            programs = runningCopiesOf(app.executable());
            return programs.size() == 1 &&
                   programs.first().arguments.contains(QStringLiteral("--window-id"));
        },
        30000));
    const quint64 pane = windowIdIn(programs.first());
    const auto paneSize = [&] {
        QByteArray info;
        x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(pane)}, &info);
        const QString text = QString::fromUtf8(info);
        static const QRegularExpression w(QStringLiteral("Width: (\\d+)"));
        static const QRegularExpression h(QStringLiteral("Height: (\\d+)"));
        return QSize(w.match(text).captured(1).toInt(), h.match(text).captured(1).toInt());
    };
    // The pane may still settle while the dialog lays itself out: the canvas
    // matches whatever size it has.
    const auto canvasFillsPane = [&] {
        const QSize now = paneSize();
        return !now.isEmpty() && childrenOf(x, pane) == QList<QRect>{QRect(QPoint(), now)};
    };
    QVERIFY(waitUntil(canvasFillsPane, 20000));
    const QSize first = paneSize();

    // The user makes the settings window larger; the pane grows, the canvas with it.
    XSession::Window dialog;
    for (const XSession::Window &w :
         x.windowsNamed(QStringLiteral("XScreenSaver: Orbelune Settings")))
        if (w.geometry.width() > dialog.geometry.width())
            dialog = w;
    QVERIFY(dialog.id != 0);
    QVERIFY(x.xdotool({QStringLiteral("windowsize"), QString::number(dialog.id),
                       QStringLiteral("1600"), QStringLiteral("1200")}));
    QVERIFY(waitUntil([&] { return paneSize().width() > first.width(); }, 20000));
    QVERIFY(waitUntil(canvasFillsPane, 20000));

    // Closing the settings program ends the preview with it.
    // Only the settings program on this test's display: other tests may run
    // their own at the same time.
    QList<Program> settingsProcesses;
    for (const Program &program :
         runningCopiesOf(QStringLiteral("/usr/bin/xscreensaver-settings"))) {
        if (program.environment.value(QStringLiteral("DISPLAY")).section(QLatin1Char('.'), 0, 0) ==
            x.display())
            settingsProcesses << program;
    }
    QCOMPARE(settingsProcesses.size(), 1);
    ::kill(pid_t(settingsProcesses.first().pid), SIGTERM);
    QVERIFY(waitUntil([&] { return runningCopiesOf(app.executable()).isEmpty(); }, 20000));
    settings.waitForFinished(10000);
    QCOMPARE(app.readIni(), iniText);
}

#ifdef DEB_BUILD_DIR
namespace {
const QString installed = QStringLiteral("/usr/libexec/xscreensaver/orbelune");

// The Debian package of this build, installed for one test and removed
// after it. Only as root, and never over an orbelune package already there.
class InstalledPackage
{
public:
    InstalledPackage()
    {
        if (geteuid() != 0) {
            skip = "installing the package needs root";
            return;
        }
        if (QProcess::execute(QStringLiteral("dpkg-query"), {"-W", "orbelune"}) == 0) {
            skip = "an orbelune package is installed here; it is left alone";
            return;
        }
        QProcess cpack;
        cpack.setWorkingDirectory(QStringLiteral(DEB_BUILD_DIR));
        cpack.start(QStringLiteral("cpack"), {"-G", "DEB", "-B", out.path()});
        const QStringList debs = cpack.waitForFinished(240000) && cpack.exitCode() == 0
                                     ? QDir(out.path()).entryList({"orbelune_*.deb"})
                                     : QStringList();
        ok = debs.size() == 1 &&
             QProcess::execute(QStringLiteral("dpkg"), {"-i", out.filePath(debs.value(0))}) == 0;
    }
    ~InstalledPackage()
    {
        if (ok)
            QProcess::execute(QStringLiteral("dpkg"), {"-r", "orbelune"});
    }
    bool isInstalled() const { return ok; }
    // Why no install was tried, or null when it was.
    const char *skipReason() const { return skip; }

private:
    QTemporaryDir out;
    bool ok = false;
    const char *skip = nullptr;
};
} // namespace
#endif

// The README's steps, as a user takes them: the package installed, the line
// added to ~/.xscreensaver by the command the README gives, then the daemon
// runs the installed program, and ends it.
void TestXScreenSaverDaemon::installedByTheReadmeSteps()
{
#ifndef DEB_BUILD_DIR
    QSKIP("a sanitized build is not packaged");
#else
    const InstalledPackage package;
    if (package.skipReason())
        QSKIP(package.skipReason());
    QVERIFY2(package.isInstalled(), "the package did not install");

    XSession x;
    QVERIFY(x.isRunning());
    Daemon daemon(x, QStringList{QStringLiteral("/usr/share/orbelune/add-to-xscreensaver")});
    QVERIFY(daemon.isReady());
    QFile prefs(daemon.homePath() + QStringLiteral("/.xscreensaver"));
    QVERIFY(prefs.open(QIODevice::ReadOnly));
    QVERIFY(prefs.readAll().contains("\"Orbelune\"  orbelune --root"));

    QVERIFY(daemon.command(QStringLiteral("-activate")));
    QVERIFY(waitUntil([&] { return runningCopiesOf(installed).size() == 1; }, 30000));
    // The defaults: bubbles on dark grey.
    QVERIFY(waitUntil(
        [&] {
            const double other = fractionNot(x.screenshot(), qRgb(128, 128, 128));
            return other > 0.001 && other < 0.9;
        },
        60000));
    QVERIFY(daemon.command(QStringLiteral("-deactivate")));
    QVERIFY(waitUntil([&] { return runningCopiesOf(installed).isEmpty(); }, 30000));
#endif
}

// MATE's screen saver, from the package's desktop file: chosen as the only
// theme, it runs the installed program in its window and ends it.
void TestXScreenSaverDaemon::mateScreenSaverRunsIt()
{
#ifndef DEB_BUILD_DIR
    QSKIP("a sanitized build is not packaged");
#else
    if (QStandardPaths::findExecutable(QStringLiteral("mate-screensaver")).isEmpty())
        QSKIP("mate-screensaver is not installed (scripts/deps.sh installs it)");
    const InstalledPackage package;
    if (package.skipReason())
        QSKIP(package.skipReason());
    QVERIFY2(package.isInstalled(), "the package did not install");

    XSession x;
    QVERIFY(x.isRunning());
    QTemporaryDir home;
    const QString user = testUser();
    giveTo(user, home.path());
    // The session's temporary folder, where Qt would make its runtime folder.
    const QString tmp = home.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(tmp));
    giveTo(user, tmp);
    // Its own session bus, settings through it, then the daemon; the bus's
    // address is left in the home for the commands that follow.
    const QString session = QStringLiteral(
        "echo \"$DBUS_SESSION_BUS_ADDRESS\" > \"$HOME/bus\"\n"
        "gsettings set org.mate.screensaver mode single\n"
        "gsettings set org.mate.screensaver themes \"['screensavers-orbelune']\"\n"
        "gsettings set org.mate.screensaver lock-enabled false\n"
        "mate-screensaver --no-daemon &\n"
        "until mate-screensaver-command --query >/dev/null 2>&1; do sleep 0.2; done\n"
        "touch \"$HOME/ready\"\n"
        "wait\n");
    const auto asUser = [&](const QStringList &line) {
        QStringList words{
            QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("QT_QPA_PLATFORM"),
            QStringLiteral("-u"), QStringLiteral("XDG_RUNTIME_DIR"),
            // dconf keeps the settings there: the user's own.
            QStringLiteral("-u"), QStringLiteral("XDG_CONFIG_HOME"),
            QStringLiteral("HOME=") + home.path(), QStringLiteral("DISPLAY=") + x.display(),
            // No GVfs daemons: they would mount into the home and outlive the test.
            QStringLiteral("NO_AT_BRIDGE=1"), QStringLiteral("GIO_USE_VFS=local")};
        words << QStringLiteral("TMPDIR=") + tmp;
        if (geteuid() == 0)
            words = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), user,
                                QStringLiteral("--")} +
                    words;
        return words + line;
    };
    QProcess mate;
    mate.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList line = asUser({QStringLiteral("dbus-run-session"), QStringLiteral("--"),
                                     QStringLiteral("sh"), QStringLiteral("-c"), session});
    mate.start(line.first(), line.mid(1));
    // The bus and what it started end with the session's shell: asked to, the
    // daemon ends and so does the shell; a signal to the session would orphan
    // the bus.
    QString bus;
    const auto command = [&](const QString &what) {
        const QStringList words =
            asUser({QStringLiteral("env"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus,
                    QStringLiteral("mate-screensaver-command"), what});
        return QProcess::execute(words.first(), words.mid(1)) == 0;
    };
    const auto stopMate = qScopeGuard([&] {
        if (!bus.isEmpty() && command(QStringLiteral("--exit")) &&
            (mate.state() == QProcess::NotRunning || mate.waitForFinished(10000)))
            return;
        mate.terminate();
        if (!mate.waitForFinished(10000))
            mate.kill();
        mate.waitForFinished(5000);
    });
    QVERIFY(
        waitUntil([&] { return QFile::exists(home.filePath(QStringLiteral("ready"))); }, 60000));
    QFile busFile(home.filePath(QStringLiteral("bus")));
    QVERIFY(busFile.open(QIODevice::ReadOnly));
    bus = QString::fromLocal8Bit(busFile.readAll()).trimmed();

    QVERIFY(command(QStringLiteral("--activate")));
    QList<Program> programs;
    QVERIFY(waitUntil(
        [&] {
            programs = runningCopiesOf(installed);
            return programs.size() == 1;
        },
        30000));
    // In the daemon's own window, named to it in the environment, which has
    // no runtime folder.
    QVERIFY(programs.first().environment.contains(QStringLiteral("XSCREENSAVER_WINDOW")));
    QVERIFY(!programs.first().environment.contains(QStringLiteral("XDG_RUNTIME_DIR")));
    QVERIFY(waitUntil(
        [&] {
            const double other = fractionNot(x.screenshot(), qRgb(128, 128, 128));
            return other > 0.001 && other < 0.9;
        },
        60000));
    QVERIFY(command(QStringLiteral("--deactivate")));
    QVERIFY(waitUntil([&] { return runningCopiesOf(installed).isEmpty(); }, 30000));
    // No runtime folder left, nor Qt's warning about the missing one.
    const QStringList left =
        QDir(tmp).entryList({QStringLiteral("runtime-*"), QStringLiteral("orbelune-runtime-*")},
                            QDir::AllEntries | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    const QByteArray log = mate.readAll();
    QVERIFY2(!log.contains("XDG_RUNTIME_DIR"), log.constData());
#endif
}

QTEST_GUILESS_MAIN(TestXScreenSaverDaemon)
#include "tst_xscreensaver_daemon.moc"
