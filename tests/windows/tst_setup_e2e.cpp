// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "planteddlls.h"
#include "xsession.h"
#include "xwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

#include <pwd.h>
#include <unistd.h>

// The setup program run under Wine in a Wine prefix of its own, made fresh
// for this test: what it installs, what it leaves after an uninstall, and
// what it refuses. The slots run in order and share the prefix, as one
// machine sees one setup after another.
class TestSetupE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void upgradeOverOlderBuild();
    void entryInInstalledApps_data();
    void entryInInstalledApps();
    void licenceAndNoticesInstalled_data();
    void licenceAndNoticesInstalled();
    void upgradeIntoAnotherFolder();
    void olderBuildIsRefused_data();
    void olderBuildIsRefused();
    void installedSaverRunsAndIsReplacedWhileRunning();
    void installedSaverKeepsSettingsPerUser_data();
    void installedSaverKeepsSettingsPerUser();
    void interactiveSetupSetsSaver();
    void uninstallRestoresSaver_data();
    void uninstallRestoresSaver();
    void plantedDllsNeverLoad();
    void signedBuild_data();
    void signedBuild();

private:
    // Runs a Windows program to its end and waits for the Wine server, so
    // the registry files are written; the program's exit code, or -1.
    int run(const QStringList &arguments, const QStringList &searchAsWindows = {});
    // Starts a Windows program that the test then drives.
    void start(QProcess &wine, const QStringList &arguments) const;
    // Waits until the prefix's Wine server has ended, registry written.
    void waitForServer() const;
    QProcessEnvironment environment() const;
    QString drive(const QString &path) const { return prefix.filePath("drive_c/" + path); }
    QString appData() const;
    // The values of a registry key as Wine keeps it in the prefix's files:
    // strings as they are, numbers in decimal.
    QMap<QString, QString> registry(const QString &file, const QString &key) const;
    bool setSaver(const QString &path);
    // Runs a program of this machine; its exit code, or -1.
    static int runHere(const QString &program, const QStringList &arguments,
                       const QString &folder = QString());
    // Sets a registry value (reg.exe's types), or deletes it when data is null.
    bool setValue(const QString &key, const QString &name, const QString &type,
                  const QString &data);
    // The names of the files and folders in System32 that start with Orbelune.
    QStringList orbeluneInSystem32() const;
    // The texts of the page shown by the window whose title starts so, once
    // they hold every one of texts (pagetext.exe); what they held last.
    QString pageShows(const QString &title, const QStringList &texts);

    std::unique_ptr<XSession> x;
    QTemporaryDir prefix;
    QString setup;
};

namespace {
const QString uninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orbelune");
const QString desktopKey = QStringLiteral("Control Panel\\Desktop");
const QString system32Scr = QStringLiteral("C:\\windows\\system32\\Orbelune.scr");
const QString otherScr = QStringLiteral("C:\\windows\\system32\\Other.scr");
const QString uninstaller = QStringLiteral("C:\\Program Files\\Orbelune\\uninstall.exe");
// Green ground, and mode 4 (destination), which draws no bubble at all.
const QByteArray greenGround = "[General]\r\nColor=#00ff00\r\nContour=false\r\nCount=50\r\n"
                               "Mode=4\r\n";

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString unescaped(QString text)
{
    return text.replace(QLatin1String("\\\\"), QLatin1String("\\"))
        .replace(QLatin1String("\\\""), QLatin1String("\""));
}
} // namespace

QProcessEnvironment TestSetupE2E::environment() const
{
    QProcessEnvironment env = x->environment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("WINEPREFIX"), prefix.path());
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    return env;
}

void TestSetupE2E::start(QProcess &wine, const QStringList &arguments) const
{
    wine.setProcessEnvironment(environment());
    wine.setStandardOutputFile(QProcess::nullDevice());
    wine.setStandardErrorFile(QProcess::nullDevice());
    wine.start(QStringLiteral("wine"), arguments);
}

void TestSetupE2E::waitForServer() const
{
    QProcess server;
    server.setProcessEnvironment(environment());
    server.start(QStringLiteral("wineserver"), {QStringLiteral("-w")});
    server.waitForFinished(60000);
}

int TestSetupE2E::run(const QStringList &arguments, const QStringList &searchAsWindows)
{
    QProcessEnvironment env = environment();
    if (!searchAsWindows.isEmpty())
        env.insert(QStringLiteral("WINEDLLOVERRIDES"),
                   env.value(QStringLiteral("WINEDLLOVERRIDES")) + QLatin1Char(';') +
                       searchAsWindows.join(QLatin1Char(',')) + QStringLiteral("=n,b"));
    QProcess wine;
    wine.setProcessEnvironment(env);
    // Files, never pipes: the Wine server would inherit a pipe and hold it.
    wine.setStandardOutputFile(prefix.filePath(QStringLiteral("wine.out")));
    wine.setStandardErrorFile(prefix.filePath(QStringLiteral("wine.err")));
    wine.start(QStringLiteral("wine"), arguments);
    const bool ended = wine.waitForFinished(180000);
    if (!ended)
        wine.kill();
    waitForServer();
    return ended && wine.exitStatus() == QProcess::NormalExit ? wine.exitCode() : -1;
}

QString TestSetupE2E::appData() const
{
    const passwd *entry = getpwuid(geteuid());
    return drive(QStringLiteral("users/") +
                 QString::fromLocal8Bit(entry ? entry->pw_name : "root") +
                 QStringLiteral("/AppData/Roaming"));
}

QMap<QString, QString> TestSetupE2E::registry(const QString &file, const QString &key) const
{
    QFile reg(prefix.filePath(file));
    QMap<QString, QString> values;
    if (!reg.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    const QString header = QLatin1Char('[') +
                           QString(key).replace(QLatin1String("\\"), QLatin1String("\\\\")) +
                           QLatin1Char(']');
    bool inKey = false;
    while (!reg.atEnd()) {
        const QString line = QString::fromUtf8(reg.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inKey = line.startsWith(header, Qt::CaseInsensitive);
            continue;
        }
        const int split = line.indexOf(QLatin1String("\"="));
        if (!inKey || !line.startsWith(QLatin1Char('"')) || split < 0)
            continue;
        const QString name = unescaped(line.mid(1, split - 1));
        QString value = line.mid(split + 2);
        if (value.startsWith(QLatin1String("dword:")))
            value = QString::number(value.mid(6).toULong(nullptr, 16));
        else if (value.startsWith(QLatin1Char('"')))
            value = unescaped(value.mid(1, value.size() - 2));
        values.insert(name, value);
    }
    return values;
}

int TestSetupE2E::runHere(const QString &program, const QStringList &arguments,
                          const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    const bool ended = process.waitForFinished(120000);
    if (!ended)
        process.kill();
    return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool TestSetupE2E::setSaver(const QString &path)
{
    return run({QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\") + desktopKey,
                QStringLiteral("/v"), QStringLiteral("SCRNSAVE.EXE"), QStringLiteral("/t"),
                QStringLiteral("REG_SZ"), QStringLiteral("/d"), path, QStringLiteral("/f")}) == 0;
}

bool TestSetupE2E::setValue(const QString &key, const QString &name, const QString &type,
                            const QString &data)
{
    if (data.isNull())
        return run({QStringLiteral("reg"), QStringLiteral("delete"), key, QStringLiteral("/v"),
                    name, QStringLiteral("/f")}) >= 0;
    return run({QStringLiteral("reg"), QStringLiteral("add"), key, QStringLiteral("/v"), name,
                QStringLiteral("/t"), type, QStringLiteral("/d"), data, QStringLiteral("/f")}) == 0;
}

QStringList TestSetupE2E::orbeluneInSystem32() const
{
    return QDir(drive(QStringLiteral("windows/system32")))
        .entryList({QStringLiteral("Orbelune*")}, QDir::AllEntries | QDir::Hidden);
}

QString TestSetupE2E::pageShows(const QString &title, const QStringList &texts)
{
    QString shown;
    waitUntil(
        [&] {
            QFile::remove(drive("pagetext.txt"));
            QProcess reader;
            start(reader, {qEnvironmentVariable("ORBELUNE_PAGETEXT"), title,
                           QStringLiteral("C:\\pagetext.txt")});
            reader.waitForFinished(30000);
            shown = QString::fromUtf8(contents(drive("pagetext.txt")));
            return std::all_of(texts.begin(), texts.end(),
                               [&](const QString &text) { return shown.contains(text); });
        },
        30000);
    return shown;
}

void TestSetupE2E::initTestCase()
{
    setup = qEnvironmentVariable("ORBELUNE_SETUP");
    QVERIFY2(QFileInfo::exists(setup), "no setup program: set ORBELUNE_SETUP");
    x = std::make_unique<XSession>();
    QVERIFY(x->isRunning());
    QVERIFY(prefix.isValid());
    QProcess boot;
    boot.setProcessEnvironment(environment());
    boot.setStandardOutputFile(QProcess::nullDevice());
    boot.setStandardErrorFile(QProcess::nullDevice());
    boot.start(QStringLiteral("wineboot"), {QStringLiteral("-i")});
    QVERIFY(boot.waitForFinished(180000));
    QVERIFY(run({QStringLiteral("cmd"), QStringLiteral("/c"), QStringLiteral("exit")}) == 0);
    QVERIFY(QFileInfo::exists(prefix.filePath(QStringLiteral("system.reg"))));
}

// An older build's setup, then this one: one entry, this build's file.
void TestSetupE2E::upgradeOverOlderBuild()
{
    QCOMPARE(run({qEnvironmentVariable("ORBELUNE_OLD_SETUP"), QStringLiteral("/S")}), 0);
    QCOMPARE(contents(drive("windows/system32/Orbelune.scr")),
             contents(qEnvironmentVariable("ORBELUNE_OLD_PAYLOAD")));
    QCOMPARE(registry("system.reg", uninstallKey).value("DisplayVersion"), "0.9.0");
    // Earlier versions kept an administrator's settings beside the .scr.
    QFile left(drive("windows/system32/Orbelune.ini"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    QCOMPARE(left.write(greenGround), greenGround.size());
    left.close();

    QCOMPARE(run({setup, QStringLiteral("/S")}), 0);
    // They are every user's defaults now, read from ProgramData.
    QCOMPARE(orbeluneInSystem32(), QStringList{"Orbelune.scr"});
    QCOMPARE(contents(drive("ProgramData/Orbelune/Orbelune.ini")), greenGround);
    // The saver's later runs here start from the defaults.
    QVERIFY(QFile::remove(drive("ProgramData/Orbelune/Orbelune.ini")));
    QCOMPARE(contents(drive("windows/system32/Orbelune.scr")),
             contents(qEnvironmentVariable("ORBELUNE_SCR")));
    // The 64-bit System32 and registry view, nothing in the 32-bit ones.
    QVERIFY(!QFileInfo::exists(drive("windows/syswow64/Orbelune.scr")));
    QVERIFY(registry("system.reg", "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\"
                                   "Uninstall\\Orbelune")
                .isEmpty());
    QFile reg(prefix.filePath(QStringLiteral("system.reg")));
    QVERIFY(reg.open(QIODevice::ReadOnly));
    QCOMPARE(reg.readAll().count("\"DisplayName\"=\"Orbelune\""), 1);
}

void TestSetupE2E::entryInInstalledApps_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    const QString folder = QStringLiteral("C:\\Program Files\\Orbelune");
    QTest::newRow("DisplayName") << "DisplayName"
                                 << "Orbelune";
    QTest::newRow("DisplayVersion") << "DisplayVersion" << qEnvironmentVariable("ORBELUNE_VERSION");
    QTest::newRow("Publisher") << "Publisher"
                               << "The Orbelune developers";
    QTest::newRow("DisplayIcon") << "DisplayIcon" << system32Scr + QStringLiteral(",0");
    QTest::newRow("EstimatedSize")
        << "EstimatedSize"
        << QString::number((QFileInfo(qEnvironmentVariable("ORBELUNE_SCR")).size() + 1023) / 1024);
    QTest::newRow("InstallLocation") << "InstallLocation" << folder;
    QTest::newRow("UninstallString") << "UninstallString" << '"' + folder + "\\uninstall.exe\"";
    QTest::newRow("QuietUninstallString")
        << "QuietUninstallString" << '"' + folder + "\\uninstall.exe\" /S";
    QTest::newRow("NoModify") << "NoModify"
                              << "1";
    QTest::newRow("NoRepair") << "NoRepair"
                              << "1";
}

void TestSetupE2E::entryInInstalledApps()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(registry("system.reg", uninstallKey).value(name), value);
    QVERIFY(QFileInfo::exists(drive("Program Files/Orbelune/uninstall.exe")));
}

void TestSetupE2E::licenceAndNoticesInstalled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArrayList>("says");
    QTest::newRow("licence") << "LICENSE.txt"
                             << QByteArrayList{"MIT License\r\n",
                                               "Copyright (c) 2026-2027 The Orbelune developers"};
    // Which Qt, from which source, under which licence, and what it bundles.
    QTest::newRow("notices") << "THIRD-PARTY-NOTICES.txt"
                             << QByteArrayList{"qtbase-opensource-src, version " +
                                                   qgetenv("ORBELUNE_QT_SOURCE") + ",",
                                               "apt-get source qtbase-opensource-src=" +
                                                   qgetenv("ORBELUNE_QT_SOURCE") + "\r\n",
                                               "GNU LESSER GENERAL PUBLIC LICENSE",
                                               "GNU GENERAL PUBLIC LICENSE",
                                               "GCC RUNTIME LIBRARY EXCEPTION",
                                               "winpthreads",
                                               "PCRE2",
                                               "HarfBuzz",
                                               "Data Compression Library (zlib)"};
}

// Beside the uninstaller, as built, with Windows line ends.
void TestSetupE2E::licenceAndNoticesInstalled()
{
    QFETCH(QString, name);
    QFETCH(QByteArrayList, says);
    const QByteArray installed = contents(drive("Program Files/Orbelune/" + name));
    QCOMPARE(installed,
             contents(QFileInfo(qEnvironmentVariable("ORBELUNE_SCR")).dir().filePath(name)));
    for (const QByteArray &text : says)
        QVERIFY2(installed.contains(text), text.constData());
    QVERIFY(!installed.isEmpty());
    QCOMPARE(installed.count('\n'), installed.count("\r\n"));
    QVERIFY(!installed.contains("Freetype 2\r\n"));
}

// An upgrade told another folder moves the uninstaller there, and back:
// one uninstaller and one entry, always where the entry says.
void TestSetupE2E::upgradeIntoAnotherFolder()
{
    const auto uninstallers = [&] {
        QStringList found;
        QDirIterator it(prefix.filePath(QStringLiteral("drive_c")),
                        {QStringLiteral("uninstall.exe")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(prefix.filePath(QStringLiteral("drive_c"))).relativeFilePath(it.next());
        return found;
    };
    for (const QString &folder : {QStringLiteral("C:\\Other"), QString()}) {
        QStringList arguments{setup, QStringLiteral("/S")};
        if (!folder.isEmpty())
            arguments << QStringLiteral("/D=") + folder;
        QCOMPARE(run(arguments), 0);
        const QString location =
            folder.isEmpty() ? QStringLiteral("C:\\Program Files\\Orbelune") : folder;
        const QMap<QString, QString> entry = registry("system.reg", uninstallKey);
        QCOMPARE(entry.value("InstallLocation"), location);
        QCOMPARE(entry.value("UninstallString"), '"' + location + "\\uninstall.exe\"");
        QCOMPARE(uninstallers(),
                 QStringList{folder.isEmpty()
                                 ? QStringLiteral("Program Files/Orbelune/uninstall.exe")
                                 : QStringLiteral("Other/uninstall.exe")});
        QVERIFY(!QFileInfo::exists(drive(folder.isEmpty() ? "Other" : "Program Files/Orbelune")));
        QFile reg(prefix.filePath(QStringLiteral("system.reg")));
        QVERIFY(reg.open(QIODevice::ReadOnly));
        QCOMPARE(reg.readAll().count("\"DisplayName\"=\"Orbelune\""), 1);
    }
}

void TestSetupE2E::olderBuildIsRefused_data()
{
    QTest::addColumn<QString>("registered"); // the entry's DisplayVersion; null: as installed
    QTest::addColumn<bool>("older");         // the older build's setup, else this one
    QTest::newRow("older build") << QString() << true;
    // Versions that do not fit a 32-bit number, or are no version, count as newer.
    QTest::newRow("huge first part") << "99999999999999999999.0" << false;
    QTest::newRow("huge last part") << "1.0.0.4294967297" << false;
    QTest::newRow("text") << "newest" << false;
    QTest::newRow("five parts") << "1.0.0.0.0" << false;
}

void TestSetupE2E::olderBuildIsRefused()
{
    QFETCH(QString, registered);
    QFETCH(bool, older);
    const QString version = qEnvironmentVariable("ORBELUNE_VERSION");
    const QString key = QStringLiteral("HKLM\\") + uninstallKey;
    if (!registered.isNull())
        QVERIFY(setValue(key, "DisplayVersion", "REG_SZ", registered));
    const QByteArray before = contents(drive("windows/system32/Orbelune.scr"));
    QCOMPARE(
        run({older ? qEnvironmentVariable("ORBELUNE_OLD_SETUP") : setup, QStringLiteral("/S")}), 4);
    QCOMPARE(contents(drive("windows/system32/Orbelune.scr")), before);
    QCOMPARE(registry("system.reg", uninstallKey).value("DisplayVersion"),
             registered.isNull() ? version : registered);
    if (!registered.isNull())
        QVERIFY(setValue(key, "DisplayVersion", "REG_SZ", version));
}

// The installed saver draws and ends on a key; a setup run meanwhile puts
// its file in place and leaves no stray copy in System32.
void TestSetupE2E::installedSaverRunsAndIsReplacedWhileRunning()
{
    QProcess saver;
    start(saver, {system32Scr, QStringLiteral("/s")});
    const QRgb grey = qRgb(128, 128, 128);
    QVERIFY2(waitUntil(
                 [&] {
                     const double other = fractionNot(x->screenshot(), grey);
                     return other > 0.002 && other <= 0.9;
                 },
                 60000),
             "no bubbles on the default grey");
    const QStringList before = QDir(drive("windows/system32")).entryList(QDir::Files);

    QProcess again;
    start(again, {setup, QStringLiteral("/S")});
    QVERIFY(again.waitForFinished(120000));
    QCOMPARE(again.exitCode(), 0);
    QCOMPARE(contents(drive("windows/system32/Orbelune.scr")),
             contents(qEnvironmentVariable("ORBELUNE_SCR")));
    // The running file stepped aside under a temporary name; Windows deletes
    // it at the next start of the system, which wineboot -r stands in for.
    QStringList added = QDir(drive("windows/system32")).entryList(QDir::Files);
    for (const QString &name : before)
        added.removeOne(name);
    QVERIFY2(added.size() <= 1, qPrintable(added.join(QLatin1Char(' '))));

    QVERIFY(saver.state() == QProcess::Running);
    QVERIFY(x->xdotool({"key", "Escape"}));
    QVERIFY(saver.waitForFinished(30000));
    QCOMPARE(saver.exitCode(), 0);
    QCOMPARE(run({QStringLiteral("wineboot"), QStringLiteral("-r")}), 0);
    for (const QString &name : added)
        QVERIFY2(!QFileInfo::exists(drive("windows/system32/" + name)),
                 qPrintable(name + QStringLiteral(" is still there after a restart")));
}

void TestSetupE2E::installedSaverKeepsSettingsPerUser_data()
{
    QTest::addColumn<QString>("scr");
    QTest::newRow("System32") << system32Scr;
    // The same file by Wine's Unix path, in other letter case.
    QTest::newRow("Z: drive, upper case")
        << QStringLiteral("Z:") + QDir::toNativeSeparators(drive("WINDOWS/SYSTEM32/ORBELUNE.SCR"));
}

// The installed saver, whose folder an administrator can write, keeps every
// user's settings in %APPDATA%: a change in its dialog lands there, over the
// administrator's defaults from ProgramData, and nothing in System32.
void TestSetupE2E::installedSaverKeepsSettingsPerUser()
{
    QFETCH(QString, scr);
    const QString defaults = drive("ProgramData/Orbelune/Orbelune.ini");
    QVERIFY(QDir().mkpath(QFileInfo(defaults).path()));
    QFile file(defaults);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(greenGround), greenGround.size());
    file.close();
    const QString user = appData() + QStringLiteral("/Orbelune");
    QDir(user).removeRecursively();

    QProcess dialog;
    start(dialog, {scr, QStringLiteral("/c")});
    XSession::Window window;
    QVERIFY(waitForShownWindow(
        *x, QStringLiteral("Settings"), &window,
        [&] { return dialog.state() != QProcess::NotRunning; }, 60000));
    // Mode 4 of the defaults shows no bubble; 0 typed in shows them.
    QVERIFY(typeModeUntilBubbles(*x, window.id, QStringLiteral("0"), 60000));
    QVERIFY(pressKeyIn(*x, window.id, QStringLiteral("Escape")));
    QVERIFY(dialog.waitForFinished(30000));
    QCOMPARE(dialog.exitCode(), 0);

    QCOMPARE(orbeluneInSystem32(), QStringList{"Orbelune.scr"});
    QCOMPARE(contents(defaults), greenGround);
    {
        QSettings saved(user + QStringLiteral("/Orbelune.ini"), QSettings::IniFormat);
        QCOMPARE(saved.value("Mode").toString(), QStringLiteral("0"));
        QCOMPARE(saved.value("Color").toString(), QStringLiteral("#00ff00"));
        QCOMPARE(saved.value("Count").toString(), QStringLiteral("50"));
    }
    QDir(user).removeRecursively();
    QVERIFY(QFile::remove(defaults));
}

// The finish page's ticked choice makes Orbelune the saver and records the
// one before; a second setup, or the uninstaller, started meanwhile is
// turned away, as a setup is while the uninstaller runs.
void TestSetupE2E::interactiveSetupSetsSaver()
{
    QVERIFY(QFile::copy(qEnvironmentVariable("ORBELUNE_OLD_PAYLOAD"),
                        drive("windows/system32/Other.scr")));
    QVERIFY(setSaver(otherScr));
    QVERIFY(setValue(QStringLiteral("HKCU\\") + desktopKey, "ScreenSaveActive", "REG_SZ", "0"));

    QProcess wizard;
    start(wizard, {setup});
    // The welcome page's title; NSIS ends the later pages' with a space.
    QList<XSession::Window> windows;
    QVERIFY2(waitUntil(
                 [&] {
                     windows = x->windowsNamed(QStringLiteral("Orbelune Setup"));
                     return !windows.isEmpty();
                 },
                 60000),
             "no window titled \"Orbelune Setup\"");

    QProcess second;
    start(second, {setup, QStringLiteral("/S")});
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 3);
    // Run in place (_?=, a folder without spaces, which the switch cannot
    // quote), as its copy in %TEMP% runs, to see its exit code.
    QProcess uninstall;
    start(uninstall, {uninstaller, QStringLiteral("/S"), QStringLiteral("_?=C:\\Orbelune")});
    QVERIFY(uninstall.waitForFinished(60000));
    QCOMPARE(uninstall.exitCode(), 3);
    QVERIFY(QFileInfo::exists(drive("windows/system32/Orbelune.scr")));

    // The welcome page says where the files go, the licence page shows the
    // licence and points to the notices. Clicks where "Next" stands: past
    // those two, then on "Finish" (disabled until the files are in). A click
    // needs no keyboard focus, which no window manager gives here.
    const QStringList welcome{system32Scr, QStringLiteral("C:\\Program Files\\Orbelune")};
    QString shown = pageShows(QStringLiteral("Orbelune Setup"), welcome);
    for (const QString &text : welcome)
        QVERIFY2(shown.contains(text), qPrintable(shown));
    const QPoint finish = windows.first().absolute + QPoint(360, 312);
    QVERIFY(x->xdotool(
        {"mousemove", QString::number(finish.x()), QString::number(finish.y()), "click", "1"}));
    const QStringList licence{QStringLiteral("MIT License"),
                              QStringLiteral("Copyright (c) 2026-2027 The Orbelune developers"),
                              QStringLiteral("THIRD-PARTY-NOTICES.txt"),
                              QStringLiteral("C:\\Program Files\\Orbelune")};
    shown = pageShows(QStringLiteral("Orbelune Setup"), licence);
    for (const QString &text : licence)
        QVERIFY2(shown.contains(text), qPrintable(shown));
    QVERIFY(waitUntil(
        [&] {
            x->xdotool({"mousemove", QString::number(finish.x()), QString::number(finish.y()),
                        "click", "1"});
            // The wait between tries may reap it: then there is nothing to wait for.
            return wizard.state() == QProcess::NotRunning || wizard.waitForFinished(2000);
        },
        60000, [&] { return describe(x->windowsNamed(QStringLiteral("Orbelune Setup "))); }));
    QCOMPARE(wizard.exitCode(), 0);
    waitForServer();
    const QMap<QString, QString> desktop = registry("user.reg", desktopKey);
    QCOMPARE(desktop.value("SCRNSAVE.EXE"), system32Scr);
    QCOMPARE(desktop.value("ScreenSaveActive"), "1");
    const QMap<QString, QString> record = registry("user.reg", "Software\\Orbelune\\Setup");
    QCOMPARE(record.value("PreviousSaver"), otherScr);
    QCOMPARE(record.value("PreviousActive"), "0");

    // And the other way round: a setup while the uninstaller's first page is
    // open ends with 3. The lock is taken before the page shows.
    QProcess waiting;
    start(waiting, {uninstaller, QStringLiteral("_?=C:\\Orbelune")});
    QVERIFY(waitUntil(
        [&] { return !x->windowsNamed(QStringLiteral("Orbelune Uninstall ")).isEmpty(); }, 60000,
        [&] { return describe(x->windowsNamed(QStringLiteral("Orbelune Uninstall "))); }));
    // Its first page names what goes: the .scr in System32 and the folder.
    const QStringList removed{system32Scr, QStringLiteral("C:\\Orbelune")};
    shown = pageShows(QStringLiteral("Orbelune Uninstall"), removed);
    for (const QString &text : removed)
        QVERIFY2(shown.contains(text), qPrintable(shown));
    QProcess refused;
    start(refused, {setup, QStringLiteral("/S")});
    QVERIFY(refused.waitForFinished(60000));
    QCOMPARE(refused.exitCode(), 3);
    QProcess kill;
    start(kill, {QStringLiteral("taskkill"), QStringLiteral("/f"), QStringLiteral("/im"),
                 QStringLiteral("uninstall.exe")});
    QVERIFY(kill.waitForFinished(60000));
    QVERIFY(waiting.waitForFinished(30000));
    waitForServer();
    QVERIFY(QFileInfo::exists(drive("windows/system32/Orbelune.scr")));
}

void TestSetupE2E::uninstallRestoresSaver_data()
{
    QTest::addColumn<QStringList>("install");
    QTest::addColumn<bool>("removeOther");
    QTest::addColumn<QString>("saverAfter");
    // ScreenSaveActive before the install (null: none), as the uninstall
    // leaves it.
    QTest::addColumn<QString>("active");
    // The first row uninstalls what the interactive setup left.
    QTest::newRow("previous saver restored") << QStringList() << false << otherScr << "0";
    QTest::newRow("previous saver gone: none")
        << QStringList{QStringLiteral("/S"), QStringLiteral("/SETSAVER")} << true << QString()
        << QString();
    QTest::newRow("never chosen: left alone")
        << QStringList{QStringLiteral("/S")} << false << otherScr << "1";
}

// A silent uninstall leaves nothing of Orbelune but the user's settings.
void TestSetupE2E::uninstallRestoresSaver()
{
    QFETCH(QStringList, install);
    QFETCH(bool, removeOther);
    QFETCH(QString, saverAfter);
    QFETCH(QString, active);
    const QString other = drive("windows/system32/Other.scr");
    if (!QFileInfo::exists(other))
        QVERIFY(QFile::copy(qEnvironmentVariable("ORBELUNE_OLD_PAYLOAD"), other));
    if (!install.isEmpty()) {
        QVERIFY(setSaver(otherScr));
        QVERIFY(
            setValue(QStringLiteral("HKCU\\") + desktopKey, "ScreenSaveActive", "REG_SZ", active));
        QCOMPARE(run(QStringList{setup} + install), 0);
        QCOMPARE(registry("user.reg", desktopKey).value("SCRNSAVE.EXE"),
                 install.contains(QStringLiteral("/SETSAVER")) ? system32Scr : otherScr);
    }
    if (removeOther)
        QVERIFY(QFile::remove(other));
    const QByteArray ini = "[General]\r\nCount=7\r\n";
    QVERIFY(QDir().mkpath(appData() + QStringLiteral("/Orbelune")));
    QFile settings(appData() + QStringLiteral("/Orbelune/Orbelune.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    QCOMPARE(settings.write(ini), ini.size());
    settings.close();
    // What an administrator's save left beside the .scr of an earlier version.
    QFile left(drive("windows/system32/Orbelune.ini"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    QCOMPARE(left.write(ini), ini.size());
    left.close();

    QCOMPARE(run({uninstaller, QStringLiteral("/S")}), 0);
    QCOMPARE(orbeluneInSystem32(), QStringList());
    QVERIFY(!QFileInfo::exists(drive("Program Files/Orbelune")));
    QVERIFY(registry("system.reg", uninstallKey).isEmpty());
    QVERIFY(registry("user.reg", "Software\\Orbelune").isEmpty());
    QVERIFY(registry("user.reg", "Software\\Orbelune\\Setup").isEmpty());
    const QMap<QString, QString> desktop = registry("user.reg", desktopKey);
    QCOMPARE(desktop.value("SCRNSAVE.EXE"), saverAfter);
    QCOMPARE(desktop.contains("ScreenSaveActive"), !active.isNull());
    QCOMPARE(desktop.value("ScreenSaveActive"), active);
    QCOMPARE(contents(appData() + QStringLiteral("/Orbelune/Orbelune.ini")), ini);
}

// The setup program run from a folder of planted DLLs loads none of them.
void TestSetupE2E::plantedDllsNeverLoad()
{
    QTemporaryDir downloads;
    QVERIFY(plantDlls(downloads.path()));
    const QString copy = downloads.filePath(QFileInfo(setup).fileName());
    QVERIFY(QFile::copy(setup, copy));
    // Under Wine, its own user32 imports version.dll and its comctl32 loads
    // uxtheme.dll while the process starts (Windows' import KnownDLLs only),
    // so any program that links them statically, as the setup's prebuilt
    // NSIS stub does, loads those two from its folder before its first
    // instruction. The saver delay-loads both and is tested with every name.
    QStringList dlls = plantableDlls();
    dlls.removeOne(QStringLiteral("version"));
    dlls.removeOne(QStringLiteral("uxtheme"));
    QCOMPARE(run({copy, QStringLiteral("/S")}, dlls), 0);
    QCOMPARE(plantedDllsThatRan(downloads.path()), QStringList());
    QCOMPARE(contents(drive("windows/system32/Orbelune.scr")),
             contents(qEnvironmentVariable("ORBELUNE_SCR")));
}

void TestSetupE2E::signedBuild_data()
{
    QTest::addColumn<bool>("certificate");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("signed") << true << QByteArray("orbelune test");
    QTest::newRow("wrong password") << true << QByteArray("not it");
    QTest::newRow("no certificate file") << false << QByteArray("orbelune test");
}

// The built .scr and setup signed with a throwaway certificate of the test's
// own: the .scr, the setup and the uninstaller inside it verify against it,
// and the signed setup still installs silently. A certificate that cannot
// sign leaves neither file behind.
void TestSetupE2E::signedBuild()
{
    QFETCH(bool, certificate);
    QFETCH(QByteArray, password);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString openssl = qEnvironmentVariable("ORBELUNE_OPENSSL");
    QCOMPARE(runHere(openssl,
                     {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                      "-nodes", "-keyout", "key.pem", "-out", "cert.pem", "-days", "2", "-subj",
                      "/CN=Orbelune test signer", "-addext", "extendedKeyUsage=codeSigning",
                      "-addext", "keyUsage=digitalSignature"},
                     dir.path()),
             0);
    QCOMPARE(runHere(openssl,
                     {"pkcs12", "-export", "-inkey", "key.pem", "-in", "cert.pem", "-out",
                      "cert.p12", "-passout", "pass:orbelune test"},
                     dir.path()),
             0);
    const QString p12 = dir.filePath(certificate ? "cert.p12" : "missing.p12");
    QFile secret(dir.filePath("password"));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    QCOMPARE(secret.write(password + '\n'), password.size() + 1);
    secret.close();

    const QString source = qEnvironmentVariable("ORBELUNE_SOURCE_DIR");
    const QString cmake = qEnvironmentVariable("ORBELUNE_CMAKE");
    const QStringList signing{"-DOSSLSIGNCODE=" + qEnvironmentVariable("ORBELUNE_OSSLSIGNCODE"),
                              "-DPKCS12=" + p12, "-DPASSWORD_FILE=" + secret.fileName()};
    const QString scr = dir.filePath("Orbelune.scr");
    QVERIFY(QFile::copy(qEnvironmentVariable("ORBELUNE_SCR"), scr));
    const bool good = certificate && password == "orbelune test";
    QCOMPARE(runHere(cmake, signing + QStringList{"-P", source + "/cmake/sign.cmake", scr}) == 0,
             good);
    QCOMPARE(QFileInfo::exists(scr), good);

    // The setup as the build makes it, with the signed .scr (or the unsigned
    // one, where signing failed: the setup's own signing fails the same way).
    const QString bin = QFileInfo(qEnvironmentVariable("ORBELUNE_SCR")).path();
    const QString signedSetup = dir.filePath("out/" + QFileInfo(setup).fileName());
    QCOMPARE(runHere(cmake, {"-DMAKENSIS=" + qEnvironmentVariable("ORBELUNE_MAKENSIS"),
                             "-DSCRIPT=" + source + "/installer/orbelune.nsi",
                             "-DSCR=" + (good ? scr : qEnvironmentVariable("ORBELUNE_SCR")),
                             "-DSTAGE=" + dir.filePath("stage"), "-DEPOCH=0",
                             "-DVERSION=" + qEnvironmentVariable("ORBELUNE_VERSION"),
                             "-DICON=" + source + "/src/app/orbelune.ico",
                             "-DOUTFILE=" + signedSetup, "-DLICENSE_TXT=" + bin + "/LICENSE.txt",
                             "-DNOTICES=" + bin + "/THIRD-PARTY-NOTICES.txt",
                             "-DSIGN_PKCS12=" + p12, "-DSIGN_PASSWORD_FILE=" + secret.fileName(),
                             "-DOSSLSIGNCODE=" + qEnvironmentVariable("ORBELUNE_OSSLSIGNCODE"),
                             "-P", source + "/installer/makesetup.cmake"}) == 0,
             good);
    QCOMPARE(QFileInfo::exists(signedSetup), good);
    if (!good)
        return;

    const auto verifies = [&](const QString &file) {
        return runHere(qEnvironmentVariable("ORBELUNE_OSSLSIGNCODE"),
                       {"verify", "-CAfile", dir.filePath("cert.pem"), "-in", file}) == 0;
    };
    QVERIFY(!verifies(qEnvironmentVariable("ORBELUNE_SCR")));
    QVERIFY(verifies(scr));
    QVERIFY(verifies(signedSetup));
    QCOMPARE(run({signedSetup, QStringLiteral("/S")}), 0);
    QCOMPARE(contents(drive("windows/system32/Orbelune.scr")), contents(scr));
    QVERIFY(verifies(drive("Program Files/Orbelune/uninstall.exe")));
    QCOMPARE(
        run({QStringLiteral("C:\\Program Files\\Orbelune\\uninstall.exe"), QStringLiteral("/S")}),
        0);
    QVERIFY(!QFileInfo::exists(drive("Program Files/Orbelune")));
}

QTEST_MAIN(TestSetupE2E)
#include "tst_setup_e2e.moc"
