// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "artefacts.h"
#include "checks.h"
#include "kwin.h"
#include "sessionsaver.h"
#include "sway.h"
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
#include <memory>
#include <unistd.h>

// The real executable's saver under a headless sway with several outputs, as
// an unprivileged user (sway refuses root), driven by wtype, swaymsg, swayidle
// and a virtual pointer, looked at with grim; the rows that hold on any
// compositor with layer shell run again under a headless KWin.
class TestWaylandE2E : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void coversEveryOutputAndEndsOnKey_data();
    void coversEveryOutputAndEndsOnKey();
    void pointer_data();
    void pointer();
    void outputsComeAndGo();
    void hiddenSaverSleeps();
    void swayidleStartsSaver_data();
    void swayidleStartsSaver();
    void compositorKilled();
    void settingsDialogIsAWindow_data();
    void settingsDialogIsAWindow();
    void compositorWithoutLayerShell();

private:
    // The row's compositor: a sway of the row's own (in `own`), or the
    // suite's one KWin, started by the first row that asks for it.
    WaylandSession *compositorFor(const QString &name, std::unique_ptr<Sway> &own);

    std::unique_ptr<KWin> kwin;
};

namespace {

constexpr QRgb green = 0x008000;
const QByteArray iniText = "[General]\nContour=true\nCount=5\nMode=0\nColor=#008000\n";

// The saver, or the dialog, with the test's settings file.
class Saver : public SessionSaver
{
public:
    explicit Saver(const WaylandSession &session) : SessionSaver(session, iniText) {}
};

// Bubbles on the configured background: some pixels differ from it, most not.
bool showsBubbles(const QImage &image)
{
    const double other = fractionNot(image, green);
    return !image.isNull() && other > 0.002 && other <= 0.9;
}

// An empty size: whatever size the output has.
bool outputShowsBubbles(const WaylandSession &session, const QString &output,
                        const QSize &size = QSize(), QImage *shot = nullptr)
{
    QImage image;
    return waitUntil(
        [&] {
            image = session.screenshot(output);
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
bool outputMoves(const WaylandSession &session, const QString &output)
{
    const QImage before = session.screenshot(output);
    return waitUntil(
        [&] {
            const QImage now = session.screenshot(output);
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

// sway makes its second output on demand; KWin starts with both.
bool startTwoOutputs(WaylandSession &session)
{
    return passes([&] {
        QVERIFY(session.isReady());
        if (auto *sway = dynamic_cast<Sway *>(&session))
            QVERIFY(sway->swaymsg({QStringLiteral("create_output")}));
    });
}

// The compositors a row runs on; KWin where the build found it.
void addCompositorColumn()
{
    QTest::addColumn<QString>("compositor");
}

QStringList compositors()
{
    QStringList names{QStringLiteral("sway")};
    if (!QStringLiteral(KWIN_WAYLAND).isEmpty())
        names << QStringLiteral("kwin");
    return names;
}

void addCompositorRows()
{
    addCompositorColumn();
    for (const QString &name : compositors())
        QTest::newRow(qPrintable(name)) << name;
}

// Artefacts keep the names they had before KWin came.
QString shotPrefix(const QString &compositor)
{
    return compositor == QLatin1String("sway") ? QStringLiteral("headless") : compositor;
}

} // namespace

WaylandSession *TestWaylandE2E::compositorFor(const QString &name, std::unique_ptr<Sway> &own)
{
    if (name == QLatin1String("sway")) {
        own = std::make_unique<Sway>();
        return own.get();
    }
    if (name == QLatin1String("kwin")) {
        if (!kwin) {
            kwin = std::make_unique<KWin>(QStringLiteral(KWIN_WAYLAND), QStringLiteral(FAKEINPUT));
            if (!kwin->isReady())
                qWarning().noquote() << "KWin did not get ready:" << kwin->log();
        }
        return kwin.get();
    }
    QTest::qFail(qPrintable(QStringLiteral("no compositor named %1").arg(name)), __FILE__,
                 __LINE__);
    return nullptr;
}

void TestWaylandE2E::cleanupTestCase()
{
    kwin.reset();
}

void TestWaylandE2E::coversEveryOutputAndEndsOnKey_data()
{
    addCompositorRows();
}

void TestWaylandE2E::coversEveryOutputAndEndsOnKey()
{
    QFETCH(QString, compositor);
    std::unique_ptr<Sway> own;
    WaylandSession *found = compositorFor(compositor, own);
    QVERIFY(found);
    WaylandSession &session = *found;
    if (!startTwoOutputs(session))
        return;
    const QList<WaylandSession::Output> outputs = session.outputs();
    Saver saver(session);
    saver.start({QStringLiteral("/s")}, {QStringLiteral("WAYLAND_DEBUG=client")});

    // One overlay (layer 3) surface per output.
    const QRegularExpression layerSurface(QStringLiteral(
        R"(get_layer_surface\(new id zwlr_layer_surface_v1@\d+, wl_surface@\d+, wl_output@\d+, 3, "orbelune"\))"));
    QVERIFY(
        waitUntil([&] { return saver.standardError().count("get_layer_surface") >= 2; }, 20000));
    QCOMPARE(QString::fromLocal8Bit(saver.standardError()).count(layerSurface), 2);

    QImage first, second;
    QVERIFY(outputShowsBubbles(session, outputs[0].name, outputs[0].pixels, &first));
    QVERIFY(outputShowsBubbles(session, outputs[1].name, outputs[1].pixels, &second));
    first.save(artefactPath(QStringLiteral("wayland-%1-1.png").arg(shotPrefix(compositor))));
    second.save(
        artefactPath(QStringLiteral("wayland-%1-2-scale-2.png").arg(shotPrefix(compositor))));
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

    QVERIFY(session.pressKeys({QStringLiteral("a"), QStringLiteral("a")}));
    QVERIFY(saver.waitForExit(10000));
    QCOMPARE(saver.exitCode(), 0);
}

void TestWaylandE2E::pointer_data()
{
    addCompositorColumn();
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<bool>("ends");
    for (const QString &name : compositors()) {
        const QByteArray bytes = name.toLatin1();
        const char *c = bytes.constData();
        QTest::addRow("%s: button", c) << name << QStringList{"click"} << true;
        QTest::addRow("%s: eleven moves", c) << name << QStringList{"move", "11"} << false;
        QTest::addRow("%s: twelve moves", c) << name << QStringList{"move", "12"} << true;
    }
}

// Headless sway and KWin have no pointer: a virtual one joins the seat
// (sway's wlr virtual pointer, KWin's fake input).
void TestWaylandE2E::pointer()
{
    QFETCH(QString, compositor);
    QFETCH(QStringList, input);
    QFETCH(bool, ends);

    std::unique_ptr<Sway> own;
    WaylandSession *found = compositorFor(compositor, own);
    QVERIFY(found);
    WaylandSession &session = *found;
    if (!startTwoOutputs(session))
        return;
    if (own)
        QVERIFY(session.setInputTool(QStringLiteral(VIRTUALPOINTER)));
    Saver saver(session);
    saver.start();
    for (const WaylandSession::Output &output : session.outputs())
        QVERIFY(outputShowsBubbles(session, output.name, output.pixels));
    QVERIFY(session.sendPointer(input));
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

void TestWaylandE2E::swayidleStartsSaver_data()
{
    addCompositorRows();
}

// The README's swayidle line, with a 2 s timeout.
void TestWaylandE2E::swayidleStartsSaver()
{
    QFETCH(QString, compositor);
    std::unique_ptr<Sway> own;
    WaylandSession *found = compositorFor(compositor, own);
    QVERIFY(found);
    WaylandSession &session = *found;
    QVERIFY(session.isReady());
    const WaylandSession::Output first = session.outputs().first();
    Saver saver(session);
    const QString status = QDir(session.directory()).filePath(QStringLiteral("status"));
    const QStringList words =
        session.asUser({QStringLiteral("swayidle"), QStringLiteral("-w"), QStringLiteral("timeout"),
                        QStringLiteral("2"),
                        QStringLiteral("'%1' /s; echo $? > '%2'").arg(saver.executable(), status)});
    QProcess idle;
    idle.setProcessChannelMode(QProcess::ForwardedChannels);
    idle.start(words.first(), words.mid(1));
    const auto stopIdle = qScopeGuard([&] {
        // A saver left behind would hold the test's output open, and CTest
        // would wait for it for ever: swayidle's shell and its saver end
        // with it, found as its children, not by name (another test may run
        // the same executable beside this one).
        QList<qint64> started = childProcesses(idle.processId());
        for (int i = 0; i < started.size(); ++i)
            started += childProcesses(started[i]);
        idle.terminate();
        idle.waitForFinished(5000);
        for (const qint64 pid : started)
            ::kill(pid_t(pid), SIGKILL);
    });

    QVERIFY(outputShowsBubbles(session, first.name, first.pixels));
    QVERIFY(!QFile::exists(status));
    QVERIFY(session.pressKeys({QStringLiteral("a"), QStringLiteral("a")}));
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
    addCompositorColumn();
    QTest::addColumn<QString>("sessionType");
    for (const QString &name : compositors())
        QTest::newRow(qPrintable(name)) << name << QStringLiteral("wayland");
    // sway started from a console: its socket, no X display, session "tty".
    QTest::newRow("sway, only a compositor") << QStringLiteral("sway") << QStringLiteral("tty");
}

// The dialog is an ordinary Wayland window, its live preview on the
// configured background; Escape ends it.
void TestWaylandE2E::settingsDialogIsAWindow()
{
    QFETCH(QString, compositor);
    QFETCH(QString, sessionType);
    std::unique_ptr<Sway> own;
    WaylandSession *found = compositorFor(compositor, own);
    QVERIFY(found);
    WaylandSession &session = *found;
    QVERIFY(session.isReady());
    Saver dialog(session);
    dialog.start({}, {QStringLiteral("WAYLAND_DEBUG=client"),
                      QStringLiteral("XDG_SESSION_TYPE=") + sessionType});
    QVERIFY(waitUntil([&] { return dialog.standardError().contains("get_toplevel"); }, 20000));
    QVERIFY(!dialog.standardError().contains("get_layer_surface"));
    const QStringList drivers = glDriversMapped(dialog.pid());
    QVERIFY2(drivers.isEmpty(), qPrintable(drivers.join(QLatin1Char(' '))));
    // On whichever output the compositor put it.
    QImage shot;
    QVERIFY(waitUntil(
        [&] {
            for (const WaylandSession::Output &output : session.outputs()) {
                shot = session.screenshot(output.name);
                const double other = fractionNot(shot, green);
                if (!shot.isNull() && other > 0.5 && other < 0.99)
                    return true;
            }
            return false;
        },
        20000));
    if (sessionType == QLatin1String("wayland"))
        shot.save(artefactPath(compositor == QLatin1String("sway")
                                   ? QStringLiteral("wayland-settings.png")
                                   : QStringLiteral("wayland-%1-settings.png").arg(compositor)));
    QVERIFY(session.pressKeys({QStringLiteral("Escape")}));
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
