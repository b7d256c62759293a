// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"
#include "xwindows.h"

#include <QDirIterator>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr QRgb green = 0x00ff00;
constexpr QRgb red = 0xff0000;
// Mode 4 (destination) draws no bubble: the screen is the ground alone.
const QByteArray greenGround = "[General]\nColor=#00ff00\nContour=false\nCount=50\nMode=4\n";
const QByteArray redGround = "[General]\nColor=#ff0000\nContour=false\nCount=50\nMode=4\n";

QString testUser()
{
    return unprivilegedUser(QStringLiteral(TESTUSER));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Every entry under a folder, with its size and time: what "untouched" means.
QStringList snapshot(const QString &path)
{
    QStringList found;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        found << it.filePath() + ' ' + QString::number(it.fileInfo().size()) + ' ' +
                     it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
    }
    found.sort();
    return found;
}

// An installed Orbelune: the program in a folder its user cannot write, the
// user's home beside it. As root (CI) the program runs as an unprivileged
// user, for root writes anywhere; otherwise as the caller, with the folder's
// write permission taken away.
class Install
{
public:
    explicit Install(const XSession &x) : x(x)
    {
        user = testUser();
        const passwd *entry = getpwnam(user.toLocal8Bit().constData());
        if (!entry || !base.isValid())
            return;
        uid = entry->pw_uid;
        gid = entry->pw_gid;
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(base.path(), open);
        QDir(base.path()).mkdir(QStringLiteral("program"));
        QDir(base.path()).mkdir(QStringLiteral("home"));
        exe = program() + QStringLiteral("/Orbelune");
        ready = QFile::copy(qEnvironmentVariable("ORBELUNE_EXE"), exe);
        if (geteuid() == 0)
            ready = ready && chown(QFile::encodeName(home()).constData(), uid, gid) == 0;
    }
    ~Install()
    {
        // Writable again, so that the temporary folder can go.
        const auto own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QFile::setPermissions(program(), own);
        QFile::setPermissions(home(), own);
    }

    bool isReady() const { return ready; }
    QString root() const { return base.path(); }
    QString program() const { return base.filePath(QStringLiteral("program")); }
    QString home() const { return base.filePath(QStringLiteral("home")); }
    QString besideIni() const { return program() + QStringLiteral("/Orbelune.ini"); }
    QString userIni() const { return home() + QStringLiteral("/.config/orbelune/Orbelune.ini"); }

    // The administrator's file beside the program; then the folder is closed.
    bool setAdministratorFile(const QByteArray &bytes)
    {
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther);
        const bool written = writeFile(besideIni(), bytes);
        QFile::setPermissions(
            program(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                           (geteuid() == 0 ? QFile::WriteOwner : QFile::Permissions()));
        return written;
    }
    // No folder of the user's own can be made either.
    void closeHome()
    {
        if (geteuid() == 0) [[maybe_unused]]
            const int ignored = chown(QFile::encodeName(home()).constData(), 0, 0);
        QFile::setPermissions(home(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
    }

    // Starts the program as the user, in the user's own session.
    void start(QProcess *p, const QStringList &arguments) const
    {
        QStringList line{QStringLiteral("env"), QStringLiteral("-u"),
                         QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("-u"),
                         QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("HOME=") + home(),
                         QStringLiteral("DISPLAY=") + x.display(),
                         QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("NO_AT_BRIDGE=1"),
                         // The leak scan belongs to the leak test; this user
                         // cannot write the sanitizer's report folder.
                         QStringLiteral("ASAN_OPTIONS=") + qEnvironmentVariable("ASAN_OPTIONS") +
                             QStringLiteral(":detect_leaks=0:log_path=stderr")};
        if (geteuid() == 0)
            line = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(uid),
                               QStringLiteral("--regid=%1").arg(gid),
                               QStringLiteral("--clear-groups"), QStringLiteral("--")} +
                   line;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // setpriv and env replace themselves: the process is the program.
        p->start(line.first(), line.mid(1) + QStringList{exe} + arguments);
        p->waitForStarted(5000);
    }

private:
    const XSession &x;
    QTemporaryDir base;
    QString user;
    QString exe;
    uid_t uid = 0;
    gid_t gid = 0;
    bool ready = false;
};

bool endsWith(QProcess &p, int status)
{
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == status;
}

// Share of the screen in exactly that colour, once the saver has painted.
double shareOf(const XSession &x, QRgb colour)
{
    return 1.0 - fractionNot(x.screenshot(), colour);
}

} // namespace

// Orbelune installed where its user cannot write: settings go to the user's
// own file and are read back by every mode; with no place at all, the user
// is told.
class TestSettingsLocationE2E : public QObject
{
    Q_OBJECT

private slots:
    void installedProgramKeepsSettingsPerUser();
    void noWritablePlaceTellsTheUser();
    void unreadableAdministratorFileIsLeftAlone();
};

void TestSettingsLocationE2E::installedProgramKeepsSettingsPerUser()
{
    XSession x;
    QVERIFY(x.isRunning());
    Install install(x);
    QVERIFY(install.isReady());
    QVERIFY(install.setAdministratorFile(greenGround));

    // Nothing saved yet: the administrator's file gives the saver its values.
    {
        QProcess saver;
        install.start(&saver, {QStringLiteral("/s")});
        QVERIFY(waitUntil([&] { return shareOf(x, green) > 0.99; }, 30000));
        QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("space")}));
        QVERIFY(endsWith(saver, 0));
    }

    // A change in the dialog lands in the user's own file.
    {
        QProcess dialog;
        install.start(&dialog, {});
        XSession::Window window;
        QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &window,
                                   [&] { return dialog.state() == QProcess::Running; }));
        QVERIFY(typeModeUntilBubbles(x, window.id, QStringLiteral("0")));
        QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QVERIFY(endsWith(dialog, 0));
    }
    QCOMPARE(readFile(install.userIni()),
             QByteArray("[General]\nColor=#00ff00\nContour=false\nCount=50\nMode=0\n"));
    QCOMPARE(readFile(install.besideIni()), greenGround);

    // The administrator's file changes; the user's settings still win, in the
    // saver and under XScreenSaver alike.
    QVERIFY(install.setAdministratorFile(redGround));
    for (const QStringList &arguments : {QStringList{"/s"}, QStringList{"--root"}}) {
        QProcess saver;
        install.start(&saver, arguments);
        // A green ground with bubbles over it, no red anywhere.
        QVERIFY2(waitUntil([&] { return shareOf(x, green) > 0.3; }, 30000),
                 qPrintable(arguments.first()));
        QCOMPARE(shareOf(x, red), 0.0);
        ::kill(pid_t(saver.processId()), SIGTERM);
        QVERIFY(endsWith(saver, 0));
    }
}

void TestSettingsLocationE2E::noWritablePlaceTellsTheUser()
{
    XSession x;
    QVERIFY(x.isRunning());
    Install install(x);
    QVERIFY(install.isReady());
    QVERIFY(install.setAdministratorFile(greenGround));
    install.closeHome();
    const QStringList before = snapshot(install.root());

    QProcess dialog;
    install.start(&dialog, {});
    XSession::Window window;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &window,
                               [&] { return dialog.state() == QProcess::Running; }));
    QVERIFY(typeModeUntilBubbles(x, window.id, QStringLiteral("0")));
    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));

    XSession::Window box;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings not saved"), &box,
                               [&] { return dialog.state() == QProcess::Running; }));
    QVERIFY(dialog.state() == QProcess::Running);
    QVERIFY(pressKeyIn(x, box.id, QStringLiteral("Return")));
    QVERIFY(endsWith(dialog, 0));
    QCOMPARE(snapshot(install.root()), before);
}

// The administrator's file cannot be read by the user (mode 000): the saver
// shows nothing on black, as for any file without values; the dialog closed
// without a change touches nothing and makes no file of the user's; a change
// goes to the user's own file with the defaults around it, and the user is
// told where.
void TestSettingsLocationE2E::unreadableAdministratorFileIsLeftAlone()
{
    XSession x;
    QVERIFY(x.isRunning());
    Install install(x);
    QVERIFY(install.isReady());
    QVERIFY(install.setAdministratorFile(greenGround));
    QVERIFY(QFile::setPermissions(install.besideIni(), QFile::Permissions()));
    // Qt and fontconfig make caches in the home; ours is the settings folder.
    const QString userFolder = install.home() + QStringLiteral("/.config/orbelune");
    const QStringList before = snapshot(install.program());

    {
        QProcess dialog;
        install.start(&dialog, {});
        XSession::Window window;
        QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &window,
                                   [&] { return dialog.state() == QProcess::Running; }));
        QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QVERIFY(endsWith(dialog, 0));
    }
    QCOMPARE(snapshot(install.program()), before);
    QVERIFY(!QFileInfo::exists(userFolder));

    {
        QProcess saver;
        install.start(&saver, {QStringLiteral("/s")});
        QVERIFY(waitUntil([&] { return shareOf(x, qRgb(0, 0, 0)) > 0.99; }, 30000));
        QTest::qWait(500);
        QVERIFY(shareOf(x, qRgb(0, 0, 0)) > 0.99);
        QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("space")}));
        QVERIFY(endsWith(saver, 0));
    }
    QCOMPARE(snapshot(install.program()), before);
    QVERIFY(!QFileInfo::exists(userFolder));

    QProcess dialog;
    install.start(&dialog, {});
    XSession::Window window;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &window,
                               [&] { return dialog.state() == QProcess::Running; }));
    QVERIFY(pressKeyIn(x, window.id, QStringLiteral("Tab")));
    QVERIFY(x.xdotool({QStringLiteral("type"), QStringLiteral("3")}));
    QVERIFY(pressKeyIn(x, window.id, QStringLiteral("Escape")));
    XSession::Window box;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings saved"), &box,
                               [&] { return dialog.state() == QProcess::Running; }));
    QVERIFY(pressKeyIn(x, box.id, QStringLiteral("Return")));
    QVERIFY(endsWith(dialog, 0));
    QCOMPARE(readFile(install.userIni()),
             QByteArray("[General]\nColor=#808080\nContour=true\nCount=5\nMode=3\n"));
    QFile::setPermissions(install.besideIni(), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(readFile(install.besideIni()), greenGround);
}

QTEST_GUILESS_MAIN(TestSettingsLocationE2E)
#include "tst_settingslocation_e2e.moc"
