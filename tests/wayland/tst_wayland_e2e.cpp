// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "checks.h"
#include "wakeups.h"
#include "xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

// The real executable's saver under a headless sway with several outputs, as
// an unprivileged user (sway refuses root), driven by wtype, swaymsg, swayidle
// and a virtual pointer, looked at with grim.
class TestWaylandE2E : public QObject
{
    Q_OBJECT

private slots:
    void coversEveryOutputAndEndsOnKey();
    void pointer_data();
    void pointer();
    void outputsComeAndGo();
    void hiddenSaverSleeps();
    void swayidleStartsSaver();
    void compositorKilled();
    void settingsDialogIsAWindow_data();
    void settingsDialogIsAWindow();
    void compositorWithoutLayerShell();
};

namespace {

constexpr QRgb green = 0x008000;
const QByteArray iniText = "[General]\nContour=true\nCount=5\nMode=0\nColor=#008000\n";

// A headless sway of its own: HEADLESS-1 at 800x500, and outputs made later
// at 1280x800 scale 2 (HEADLESS-2) and 640x400 (HEADLESS-3). Headless outputs
// cannot be disabled, so outputs that go are those of a sway nested in
// another one: each of its outputs is a window there, and closing that
// window unplugs the output.
class Sway
{
public:
    explicit Sway(const Sway *outer = nullptr) : user(unprivilegedUser(QStringLiteral(TESTUSER)))
    {
        runtime.setAutoRemove(true);
        QFile config(runtime.filePath(QStringLiteral("config")));
        config.open(QIODevice::WriteOnly);
        config.write("xwayland disable\n"
                     "output HEADLESS-1 resolution 800x500 scale 1\n"
                     "output HEADLESS-2 resolution 1280x800 scale 2\n"
                     "output HEADLESS-3 resolution 640x400 scale 1\n");
        config.close();
        giveToUser(runtime.path());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        compositor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        compositor.setStandardOutputFile(QProcess::nullDevice());
        QStringList backend{QStringLiteral("WLR_BACKENDS=headless")};
        if (outer)
            backend = QStringList{QStringLiteral("WLR_BACKENDS=wayland"),
                                  QStringLiteral("WAYLAND_DISPLAY=") + outer->display()};
        const QStringList command = asUser(
            backend + QStringList{QStringLiteral("WLR_RENDERER=pixman"),
                                  QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"),
                                  QStringLiteral("sway"), QStringLiteral("-c"), config.fileName()});
        compositor.start(command.first(), command.mid(1));
        ready = waitUntil([this] { return findSockets(); }, 20000) &&
                swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")});
    }

    ~Sway()
    {
        if (compositor.state() != QProcess::NotRunning) {
            compositor.terminate();
            if (!compositor.waitForFinished(5000)) {
                compositor.kill();
                compositor.waitForFinished(5000);
            }
        }
    }

    bool isReady() const { return ready; }
    void kill()
    {
        compositor.kill();
        compositor.waitForFinished(5000);
    }

    // The command line that runs a program as the test's user in this
    // session: setpriv, not runuser, so the program is the process started
    // and its exit status and signals are its own.
    QStringList asUser(const QStringList &command, const QStringList &extraEnv = {}) const
    {
        QStringList words;
        if (geteuid() == 0)
            words << QStringLiteral("setpriv") << QStringLiteral("--reuid=") + user
                  << QStringLiteral("--regid=") + user << QStringLiteral("--clear-groups")
                  << QStringLiteral("--");
        words << QStringLiteral("env") << QStringLiteral("-i")
              << QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin")
              << QStringLiteral("HOME=") + runtime.path()
              << QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()
              << QStringLiteral("XDG_CONFIG_HOME=") + runtime.filePath(QStringLiteral("config.d"))
              << QStringLiteral("XDG_SESSION_TYPE=wayland") << QStringLiteral("LANGUAGE=en");
        if (!socket.isEmpty())
            words << QStringLiteral("WAYLAND_DISPLAY=") + socket
                  << QStringLiteral("SWAYSOCK=") + ipc;
        // A sanitized build keeps its checks; the leak scan at exit belongs
        // to the leak test, not to a run as another user.
        for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            if (qEnvironmentVariableIsSet(name))
                words << QString::fromLatin1(name) + QLatin1Char('=') + qEnvironmentVariable(name) +
                             QStringLiteral(":detect_leaks=0");
        }
        return words + extraEnv + command;
    }

    // Runs a client (swaymsg, grim, wtype, ...) to its end; true on status 0.
    bool run(const QStringList &command, QByteArray *output = nullptr, int timeoutMs = 20000) const
    {
        const QStringList words = asUser(command);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(words.first(), words.mid(1));
        const bool done = p.waitForFinished(timeoutMs);
        if (output)
            *output = p.readAllStandardOutput();
        if (!done)
            p.kill();
        return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    bool swaymsg(const QStringList &arguments) const
    {
        return run(QStringList{QStringLiteral("swaymsg")} + arguments);
    }

    // What an output shows now, at its own pixel size.
    QImage screenshot(const QString &output) const
    {
        const QString file = runtime.filePath(output + QStringLiteral(".png"));
        QFile::remove(file);
        if (!run({QStringLiteral("grim"), QStringLiteral("-o"), output, file}))
            return QImage();
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    QString directory() const { return runtime.path(); }
    // The compositor's socket, for clients of another runtime directory.
    QString display() const { return runtime.filePath(socket); }
    void giveToUser(const QString &path) const
    {
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {user + QLatin1Char(':'), path});
    }

private:
    bool findSockets()
    {
        const QDir dir(runtime.path());
        const QStringList sockets = dir.entryList({QStringLiteral("wayland-?")}, QDir::System);
        const QStringList ipcs = dir.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        if (sockets.isEmpty() || ipcs.isEmpty())
            return false;
        socket = sockets.first();
        ipc = dir.filePath(ipcs.first());
        return true;
    }

    QString user;
    QTemporaryDir runtime;
    QProcess compositor;
    QString socket;
    QString ipc;
    bool ready = false;
};

// A copy of the executable and its settings file in a folder the user can
// read, started as the user.
class Saver
{
public:
    explicit Saver(const Sway &sway) : sway(sway)
    {
        exe = dir.filePath(QStringLiteral("Orbelune"));
        QFile::copy(qEnvironmentVariable("ORBELUNE_EXE"), exe);
        QFile ini(dir.filePath(QStringLiteral("Orbelune.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(iniText);
        ini.close();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(ini.fileName(), QFile::ReadOwner | QFile::ReadOther);
        process.setStandardOutputFile(QProcess::nullDevice());
        // A file, not a pipe: WAYLAND_DEBUG writes megabytes a second, and a
        // full pipe would stop the saver while the test waits for a client.
        process.setStandardErrorFile(dir.filePath(QStringLiteral("stderr.txt")));
    }

    ~Saver()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    void start(const QStringList &extraEnv = {},
               const QStringList &arguments = {QStringLiteral("/s")})
    {
        const QStringList words = sway.asUser(QStringList{exe} + arguments, extraEnv);
        process.start(words.first(), words.mid(1));
        process.waitForStarted(5000);
    }

    QString executable() const { return exe; }
    QByteArray standardError() const
    {
        QFile file(dir.filePath(QStringLiteral("stderr.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    qint64 pid() const { return process.processId(); }
    bool waitForExit(int timeoutMs)
    {
        return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
    }
    // The exit status, or -1 after a signal.
    int exitCode() const
    {
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private:
    const Sway &sway;
    QTemporaryDir dir;
    QString exe;
    QProcess process;
};

// Bubbles on the configured background: some pixels differ from it, most not.
bool showsBubbles(const QImage &image)
{
    const double other = fractionNot(image, green);
    return !image.isNull() && other > 0.002 && other <= 0.9;
}

// An empty size: whatever size the output has.
bool outputShowsBubbles(const Sway &sway, const QString &output, const QSize &size = QSize(),
                        QImage *shot = nullptr)
{
    QImage image;
    return waitUntil(
        [&] {
            image = sway.screenshot(output);
            if (shot)
                *shot = image;
            return (size.isEmpty() || image.size() == size) && showsBubbles(image);
        },
        20000,
        [&] {
            return QStringLiteral("%1: a shot of %2x%3 (wanted %4x%5), %6 of it off the ground, "
                                  "wanted over 0.002 and at most 0.9")
                .arg(output)
                .arg(image.width())
                .arg(image.height())
                .arg(size.width())
                .arg(size.height())
                .arg(fractionNot(image, green));
        });
}

// The saver draws on there: within 10 s the output shows bubbles, and
// other ones than now.
bool outputMoves(const Sway &sway, const QString &output)
{
    const QImage before = sway.screenshot(output);
    return waitUntil(
        [&] {
            const QImage now = sway.screenshot(output);
            return showsBubbles(now) && now != before;
        },
        10000);
}

// A frame drawn at half the size and doubled has every even column equal to
// the odd one after it; a frame of the output's own pixels has not.
bool drawnAtPixelSize(const QImage &image)
{
    qint64 differingPairs = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x + 1 < image.width(); x += 2)
            differingPairs += row[x] != row[x + 1];
    }
    return differingPairs > 100;
}

// Each disc whole: where a disc meets the green ground its white rim does, so
// every pixel of the picture next to the ground is a blend of white and
// green. A disc cut short (a frame painted in the wrong place, a part of it
// never painted) meets the ground with its inner colours. Discs born a frame
// ago are too small to have a rim: a few such pixels are allowed.
double cutEdges(const QImage &image)
{
    const auto isGround = [&](int x, int y) { return (image.pixel(x, y) & 0xffffff) == green; };
    const auto onRim = [](QRgb p) {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        return std::abs(r - b) <= 16 && std::abs(g - 128 - r * 127 / 255) <= 16;
    };
    qint64 edge = 0;
    qint64 cut = 0;
    for (int y = 1; y + 1 < image.height(); ++y) {
        for (int x = 1; x + 1 < image.width(); ++x) {
            if (isGround(x, y) || !(isGround(x - 1, y) || isGround(x + 1, y) ||
                                    isGround(x, y - 1) || isGround(x, y + 1)))
                continue;
            ++edge;
            cut += !onRim(image.pixel(x, y));
        }
    }
    return edge ? double(cut) / double(edge) : 1.0;
}

void keep(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("ORBELUNE_ARTEFACTS", QStringLiteral(ARTEFACT_DIR));
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name));
}

bool startTwoOutputs(Sway &sway)
{
    return passes([&] {
        QVERIFY(sway.isReady());
        QVERIFY(sway.swaymsg({QStringLiteral("create_output")}));
    });
}

} // namespace

void TestWaylandE2E::coversEveryOutputAndEndsOnKey()
{
    Sway sway;
    if (!startTwoOutputs(sway))
        return;
    Saver saver(sway);
    saver.start({QStringLiteral("WAYLAND_DEBUG=client")});

    // One overlay (layer 3) surface per output.
    const QRegularExpression layerSurface(QStringLiteral(
        R"(get_layer_surface\(new id zwlr_layer_surface_v1@\d+, wl_surface@\d+, wl_output@\d+, 3, "orbelune"\))"));
    QVERIFY(
        waitUntil([&] { return saver.standardError().count("get_layer_surface") >= 2; }, 20000));
    QCOMPARE(QString::fromLocal8Bit(saver.standardError()).count(layerSurface), 2);

    QImage first, second;
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("HEADLESS-1"), QSize(800, 500), &first));
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("HEADLESS-2"), QSize(1280, 800), &second));
    keep(first, QStringLiteral("wayland-headless-1.png"));
    keep(second, QStringLiteral("wayland-headless-2-scale-2.png"));
    for (const QImage *shot : {&first, &second})
        QVERIFY2(
            cutEdges(*shot) < 0.15,
            qPrintable(QStringLiteral("%1 of the discs' edges are no rim").arg(cutEdges(*shot))));
    // The scale-2 output gets a frame of its own pixel size, not one doubled.
    QVERIFY(
        waitUntil([&] { return saver.standardError().contains("set_buffer_scale(2)"); }, 10000));
    QVERIFY(drawnAtPixelSize(second));
    QVERIFY(saver.isRunning());
    // Frames in shared memory: no EGL driver in the process.
    const QStringList drivers = glDriversMapped(saver.pid());
    QVERIFY2(drivers.isEmpty(), qPrintable(drivers.join(QLatin1Char(' '))));

    // A new virtual keyboard may get the focus with its key already down: one
    // wtype, a pause, then the keys.
    QElapsedTimer sent;
    sent.start();
    QVERIFY(sway.run({QStringLiteral("wtype"), QStringLiteral("-s"), QStringLiteral("400"),
                      QStringLiteral("a"), QStringLiteral("-s"), QStringLiteral("300"),
                      QStringLiteral("a")}));
    QVERIFY(saver.waitForExit(10000));
    QCOMPARE(saver.exitCode(), 0);
}

void TestWaylandE2E::pointer_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<bool>("ends");
    QTest::newRow("button") << QStringList{"click"} << true;
    QTest::newRow("eleven moves") << QStringList{"move", "11"} << false;
    QTest::newRow("twelve moves") << QStringList{"move", "12"} << true;
}

// Headless sway has no pointer: a virtual one joins the seat.
void TestWaylandE2E::pointer()
{
    QFETCH(QStringList, input);
    QFETCH(bool, ends);

    Sway sway;
    if (!startTwoOutputs(sway))
        return;
    Saver saver(sway);
    saver.start();
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("HEADLESS-1"), QSize(800, 500)));
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("HEADLESS-2"), QSize(1280, 800)));

    // A copy the user can reach, wherever the build is.
    const QString tool = QDir(sway.directory()).filePath(QStringLiteral("virtualpointer"));
    QVERIFY(QFile::copy(QStringLiteral(VIRTUALPOINTER), tool));
    QVERIFY(sway.run(QStringList{tool} + input));
    if (ends) {
        QVERIFY(saver.waitForExit(10000));
        QCOMPARE(saver.exitCode(), 0);
    } else {
        QTest::qWait(1500);
        QVERIFY(saver.isRunning());
    }
}

void TestWaylandE2E::outputsComeAndGo()
{
    Sway outer;
    QVERIFY(outer.isReady());
    Sway sway(&outer);
    QVERIFY(sway.isReady());
    QVERIFY(sway.swaymsg({QStringLiteral("create_output")}));
    Saver saver(sway);
    saver.start();
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("WL-1")));
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("WL-2")));

    // An output plugged in while the saver runs is covered too.
    QVERIFY(sway.swaymsg({QStringLiteral("create_output")}));
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("WL-3")));

    // One gone: the others go on drawing.
    const auto unplug = [&](const char *output) {
        return outer.swaymsg(
            {QStringLiteral("[title=\"wlroots - %1\"] kill").arg(QLatin1String(output))});
    };
    QVERIFY(unplug("WL-2"));
    QTest::qWait(1000);
    QVERIFY(saver.isRunning());
    QVERIFY(outputMoves(sway, QStringLiteral("WL-1")));

    // The last one gone ends the saver.
    QVERIFY(unplug("WL-3"));
    QVERIFY(unplug("WL-1"));
    QVERIFY(saver.waitForExit(10000));
    QCOMPARE(saver.exitCode(), 0);
}

// A compositor that shows the saver nowhere sends it no frame callbacks: the
// saver sleeps, draws again once shown, and a key still ends it. The nested
// sway's output is a window of the outer one, here put on a workspace that
// nobody looks at, so the nested sway gets no frames and asks for none.
void TestWaylandE2E::hiddenSaverSleeps()
{
    Sway outer;
    QVERIFY(outer.isReady());
    Sway sway(&outer);
    QVERIFY(sway.isReady());
    Saver saver(sway);
    saver.start();
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("WL-1")));
    const qint64 pid = saver.pid();
    QVERIFY2(wakeUpsDuring(pid, 1000) > 20, "the saver draws no frames");

    const auto show = [&](bool shown) {
        return outer.swaymsg(
            {QStringLiteral("workspace"), shown ? QStringLiteral("1") : QStringLiteral("2")});
    };
    QVERIFY(show(false));
    settle(pid);
    const qint64 hidden = wakeUpsDuring(pid, 2000);
    QVERIFY2(hidden <= 2, qPrintable(QStringLiteral("%1 wake-ups while hidden").arg(hidden)));

    QVERIFY(show(true));
    QVERIFY(outputMoves(sway, QStringLiteral("WL-1")));

    QVERIFY(show(false));
    settle(pid);
    QVERIFY(sway.run({QStringLiteral("wtype"), QStringLiteral("-s"), QStringLiteral("400"),
                      QStringLiteral("a"), QStringLiteral("-s"), QStringLiteral("300"),
                      QStringLiteral("a")}));
    QVERIFY(saver.waitForExit(10000));
    QCOMPARE(saver.exitCode(), 0);
}

// The README's swayidle line, with a 2 s timeout.
void TestWaylandE2E::swayidleStartsSaver()
{
    Sway sway;
    QVERIFY(sway.isReady());
    Saver saver(sway);
    const QString status = QDir(sway.directory()).filePath(QStringLiteral("status"));
    const QStringList words =
        sway.asUser({QStringLiteral("swayidle"), QStringLiteral("-w"), QStringLiteral("timeout"),
                     QStringLiteral("2"),
                     QStringLiteral("'%1' /s; echo $? > '%2'").arg(saver.executable(), status)});
    QProcess idle;
    idle.setProcessChannelMode(QProcess::ForwardedChannels);
    idle.start(words.first(), words.mid(1));
    const auto stopIdle = qScopeGuard([&] {
        idle.terminate();
        idle.waitForFinished(5000);
        // A saver left behind would hold the test's output open, and CTest
        // would wait for it for ever.
        QProcess::execute(QStringLiteral("pkill"),
                          {QStringLiteral("-KILL"), QStringLiteral("-f"), saver.executable()});
    });

    QVERIFY(outputShowsBubbles(sway, QStringLiteral("HEADLESS-1"), QSize(800, 500)));
    QVERIFY(!QFile::exists(status));
    QVERIFY(sway.run({QStringLiteral("wtype"), QStringLiteral("-s"), QStringLiteral("400"),
                      QStringLiteral("a"), QStringLiteral("-s"), QStringLiteral("300"),
                      QStringLiteral("a")}));
    QVERIFY(waitUntil([&] { return QFile::exists(status); }, 10000));
    QFile result(status);
    QVERIFY(waitUntil(
        [&] {
            result.open(QIODevice::ReadOnly);
            const QByteArray text = result.readAll();
            result.close();
            return text == "0\n";
        },
        2000));
}

// The compositor gone: the saver ends by itself, without a signal (no core).
void TestWaylandE2E::compositorKilled()
{
    Sway sway;
    if (!startTwoOutputs(sway))
        return;
    Saver saver(sway);
    saver.start();
    QVERIFY(outputShowsBubbles(sway, QStringLiteral("HEADLESS-2"), QSize(1280, 800)));
    sway.kill();
    QVERIFY(saver.waitForExit(10000));
    QVERIFY2(saver.exitCode() >= 0, "ended by a signal");
}

void TestWaylandE2E::settingsDialogIsAWindow_data()
{
    QTest::addColumn<QString>("sessionType");
    QTest::newRow("Wayland session") << QStringLiteral("wayland");
    // sway started from a console: its socket, no X display, session "tty".
    QTest::newRow("only a compositor") << QStringLiteral("tty");
}

// The dialog is an ordinary Wayland window, its live preview on the
// configured background; Escape ends it.
void TestWaylandE2E::settingsDialogIsAWindow()
{
    QFETCH(QString, sessionType);
    Sway sway;
    QVERIFY(sway.isReady());
    Saver dialog(sway);
    dialog.start(
        {QStringLiteral("WAYLAND_DEBUG=client"), QStringLiteral("XDG_SESSION_TYPE=") + sessionType},
        {});
    QVERIFY(waitUntil([&] { return dialog.standardError().contains("get_toplevel"); }, 20000));
    QVERIFY(!dialog.standardError().contains("get_layer_surface"));
    const QStringList drivers = glDriversMapped(dialog.pid());
    QVERIFY2(drivers.isEmpty(), qPrintable(drivers.join(QLatin1Char(' '))));
    QImage shot;
    QVERIFY(waitUntil(
        [&] {
            shot = sway.screenshot(QStringLiteral("HEADLESS-1"));
            const double other = fractionNot(shot, green);
            return !shot.isNull() && other > 0.5 && other < 0.99;
        },
        20000));
    if (sessionType == QLatin1String("wayland"))
        keep(shot, QStringLiteral("wayland-settings.png"));
    QVERIFY(sway.run({QStringLiteral("wtype"), QStringLiteral("-s"), QStringLiteral("400"),
                      QStringLiteral("-k"), QStringLiteral("Escape")}));
    QVERIFY(dialog.waitForExit(10000));
    QCOMPARE(dialog.exitCode(), 0);
}

// GNOME has no layer shell: one line that names it, status 1.
void TestWaylandE2E::compositorWithoutLayerShell()
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess compositor;
    compositor.setProcessEnvironment(env);
    compositor.start(QStringLiteral(NOLAYERSHELL), QStringList());
    const auto stop = qScopeGuard([&] {
        compositor.kill();
        compositor.waitForFinished(5000);
    });
    QVERIFY(compositor.waitForReadyRead(10000));
    const QString socket = QString::fromLocal8Bit(compositor.readLine()).trimmed();
    QVERIFY(!socket.isEmpty());

    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("Orbelune"));
    QVERIFY(QFile::copy(qEnvironmentVariable("ORBELUNE_EXE"), exe));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(name))
            env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    }
    QProcess app;
    app.setProcessEnvironment(env);
    app.start(exe, {QStringLiteral("/s")});
    QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 1);
    const QStringList lines =
        QString::fromLocal8Bit(app.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("Orbelune: ")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QLatin1String("zwlr_layer_shell_v1")),
             qPrintable(lines.first()));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Orbelune.ini"))));
}

QTEST_GUILESS_MAIN(TestWaylandE2E)
#include "tst_wayland_e2e.moc"
