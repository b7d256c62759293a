// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"
#include "xwindows.h"

#include <QtTest>

#include <signal.h>
#include <unistd.h>

namespace {

// The dialog changes the mode (4, destination, draws no bubble; 0 does, so
// the change shows); only that line changes, so a file cut short or mixed
// shows in the bytes.
const QByteArray oldHead = "[General]\nContour=no\nCount=7\nMode=4\nColor=red\n";

QByteArray bigOldFile()
{
    // Enough hand-made keys that the save takes a while to parse and write.
    QByteArray text = oldHead + "\n[Extra]\n";
    for (int i = 0; i < 8000; ++i)
        text += "Key" + QByteArray::number(i) + "=value number " + QByteArray::number(i) + "\n";
    return text;
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Starts the executable in a private mount namespace in which `path` is
// bind-mounted read-only, so that not even root can write there.
void startReadOnly(AppUnderTest &app, const QString &path, const QStringList &arguments)
{
    static const QString script =
        QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit 97\n"
                       "shift\nexec \"$@\"");
    QStringList unshare;
    // Without root a user namespace grants the right to mount.
    if (geteuid() != 0)
        unshare << QStringLiteral("-r");
    unshare << QStringLiteral("-m") << QStringLiteral("--") << QStringLiteral("sh")
            << QStringLiteral("-c") << script << QStringLiteral("sh") << path << app.executable()
            << arguments;
    app.proc().start(QStringLiteral("unshare"), unshare);
    app.proc().waitForStarted(5000);
}

bool waitForDialog(const XSession &x, AppUnderTest &app, XSession::Window *dialog)
{
    return waitForShownWindow(x, QStringLiteral("Settings"), dialog,
                              [&] { return app.isRunning(); });
}

// What tells that a save has begun or ended: QSettings' lock file beside the
// settings file, and the settings file's own size and time stamp.
struct SaveProbe
{
    QString ini;
    QString lock;
    QPair<qint64, QDateTime> before;

    explicit SaveProbe(const QString &path)
        : ini(path), lock(path + QStringLiteral(".lock")), before(stamp())
    {}
    QPair<qint64, QDateTime> stamp() const
    {
        const QFileInfo info(ini);
        return qMakePair(info.size(), info.lastModified());
    }
    bool begun() const { return QFileInfo::exists(lock) || stamp() != before; }
    bool ended() const { return !QFileInfo::exists(lock) && stamp() != before; }
};

// Polls without sleeping: the moments watched for last milliseconds. Bounded.
bool spinUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(15000);
    while (!condition())
        if (deadline.hasExpired())
            return false;
    return true;
}

bool pressEscape(const XSession &x, const XSession::Window &dialog)
{
    return pressKeyIn(x, dialog.id, QStringLiteral("Escape"));
}

// A change first: a dialog closed without one writes nothing.
bool changeAndClose(const XSession &x, const XSession::Window &dialog)
{
    return typeModeUntilBubbles(x, dialog.id, QStringLiteral("0")) && pressEscape(x, dialog);
}

} // namespace

// The settings file on disk is always whole: the old one or the new one, never
// a mixture, whatever stops the save or forbids it.
class TestSettingsIntegrityE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unwritableFileIsLeftUntouched_data();
    void unwritableFileIsLeftUntouched();
    void killDuringSaveLeavesOldOrNewFile();

private:
    QScopedPointer<XSession> x;
};

void TestSettingsIntegrityE2E::initTestCase()
{
    x.reset(new XSession);
    QVERIFY(x->isRunning());
}

void TestSettingsIntegrityE2E::unwritableFileIsLeftUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only directory") << QStringLiteral("directory");
    QTest::newRow("read-only file") << QStringLiteral("file");
    QTest::newRow("directory in its place") << QStringLiteral("in its place");
}

void TestSettingsIntegrityE2E::unwritableFileIsLeftUntouched()
{
    QFETCH(QString, kind);
    AppUnderTest app(*x);
    const QByteArray old = oldHead + "\n[Extra]\nKey=kept\n";
    const QString keep = app.iniPath() + QStringLiteral("/keep");
    if (kind == QLatin1String("in its place")) {
        QVERIFY(QDir().mkdir(app.iniPath()));
        QFile f(keep);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();
        app.start({});
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(app.writeIni(old));
        startReadOnly(app, app.directory(), {});
    } else if (kind == QLatin1String("file")) {
        QVERIFY(app.writeIni(old));
        startReadOnly(app, app.iniPath(), {});
    } else {
        QFAIL(qPrintable("no unwritable kind named " + kind));
    }
    const QStringList before = entries(app.directory());

    XSession::Window dialog;
    QVERIFY2(waitForDialog(*x, app, &dialog),
             app.exitCode() == 97 ? "unshare/mount could not make the path read-only: run as root "
                                    "or allow user namespaces"
                                  : "no settings dialog");
    QVERIFY(pressEscape(*x, dialog));
    QVERIFY(app.waitForExit(15000));
    QCOMPARE(app.proc().exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);

    if (kind == QLatin1String("in its place")) {
        QVERIFY(QFileInfo(app.iniPath()).isDir());
        QFile f(keep);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    } else {
        QCOMPARE(app.readIni(), old);
    }
    // No temporary or lock file left behind.
    QCOMPARE(entries(app.directory()), before);
}

void TestSettingsIntegrityE2E::killDuringSaveLeavesOldOrNewFile()
{
    const QByteArray old = bigOldFile();

    // One undisturbed run gives the new file and how long the save takes.
    QByteArray fresh;
    qint64 saveUs = 0;
    {
        AppUnderTest app(*x);
        QVERIFY(app.writeIni(old));
        const SaveProbe save(app.iniPath());
        app.start({});
        XSession::Window dialog;
        QVERIFY(waitForDialog(*x, app, &dialog));
        QVERIFY(changeAndClose(*x, dialog));
        QVERIFY(spinUntil([&] { return save.begun() || !app.isRunning(); }));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(spinUntil([&] { return save.ended() || !app.isRunning(); }));
        saveUs = clock.nsecsElapsed() / 1000;
        QVERIFY(app.waitForExit(15000));
        QCOMPARE(app.exitCode(), 0);
        fresh = app.readIni();
    }
    QVERIFY(fresh != old);
    QCOMPARE(fresh, QByteArray(old).replace("Mode=4", "Mode=0"));

    // Kill moments spread over the save and a little past it.
    quint32 span = quint32(saveUs * 5 / 4 + 1);
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("save takes %lld us; kill moments drawn with seed %u", saveUs, seed);
    QRandomGenerator random(seed);
    int olds = 0, news = 0;
    qint64 killedPid = 0;
    AppUnderTest app(*x);
    const QString lock = app.iniPath() + QStringLiteral(".lock");
    // Sixteen kills, and more while they all fall on one side of the save: on
    // a loaded machine the undisturbed run's timing is only a first guess, so
    // the window moves towards the side that has not been seen yet.
    for (int round = 0; round < 16 || ((olds == 0 || news == 0) && round < 64); ++round) {
        QVERIFY(app.writeIni(old));
        QFile::remove(lock);
        const SaveProbe save(app.iniPath());
        app.start({});
        XSession::Window dialog;
        QVERIFY(waitForDialog(*x, app, &dialog));
        const quint32 delayUs = random.bounded(span);
        QVERIFY(changeAndClose(*x, dialog));
        QVERIFY(spinUntil([&] { return save.begun() || !app.isRunning(); }));
        QThread::usleep(delayUs);
        killedPid = app.proc().processId();
        ::kill(pid_t(killedPid), SIGKILL);
        QVERIFY(app.waitForExit(15000));

        const QByteArray now = app.readIni();
        QVERIFY2(now == old || now == fresh,
                 qPrintable(QStringLiteral("killed %1 us into the save: %2 bytes, neither old "
                                           "nor new")
                                .arg(delayUs)
                                .arg(now.size())));
        (now == old ? olds : news) += 1;
        if (round >= 7 && news == 0)
            span *= 2;
        else if (round >= 7 && olds == 0)
            span = qMax<quint32>(1, span / 2);
        for (const QString &name : entries(app.directory()))
            QVERIFY2(name == QLatin1String("Orbelune") || name.startsWith("Orbelune.ini"),
                     qPrintable(name));
    }
    qInfo("%d kills kept the old file, %d found the new one", olds, news);
    QVERIFY2(olds > 0 && news > 0, "the kill moments missed the save: no evidence either way");

    // A lock left by a killed save does not stop the next one.
    QVERIFY(app.writeIni(old));
    QFile stale(lock);
    QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write(QByteArray::number(killedPid) + "\nOrbelune\n" +
                QSysInfo::machineHostName().toUtf8() + '\n');
    stale.close();
    app.start({});
    XSession::Window dialog;
    QVERIFY(waitForDialog(*x, app, &dialog));
    QVERIFY(changeAndClose(*x, dialog));
    QVERIFY(app.waitForExit(15000));
    QCOMPARE(app.exitCode(), 0);
    QCOMPARE(app.readIni(), fresh);
}

QTEST_GUILESS_MAIN(TestSettingsIntegrityE2E)
#include "tst_settingsintegrity_e2e.moc"
