// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "hostwindowapi.h"
#include "qtpreview.h"

#include <QScreen>
#include <QSharedPointer>
#include <QtTest>

#include <limits>

namespace {

// A host window with scripted answers. The log outlives the layer, which the
// preview owns.
struct HostScript
{
    QStringList calls;
    // A queue that isWindow uses up: {false, false} with alive true means no, no, then yes for
    // good.
    QList<bool> answers; // isWindow answers, in order; then `alive`
    bool alive = true;
    // Counts questions about handle 0 as well. The tests also use it as a clock: a rising count
    // shows that the preview's timers still run their checks.
    int isWindowCalls = 0;
    bool rectReadable = true;
    HostRect rect{0, 0, 320, 200};
    bool plantable = true; // setParent's answer once isWindow says yes
    HostHandle root = 0;
    HostHandle desktop = 0; // the window isDesktop names
    QWidget *widgetAtSetParent = nullptr;
    // A layer with the window system's notices keeps the preview's handlers.
    bool watchable = false;
    std::function<void(const HostRect &)> resized;
    std::function<void()> destroyed;
};

// The preview owns this layer, while test and layer share the script. A test can therefore change
// the answers during a run and read the log after the preview is gone.
class FakeHost : public HostWindowApi
{
public:
    explicit FakeHost(QSharedPointer<HostScript> script) : s(std::move(script)) {}

    bool isWindow(HostHandle window) override
    {
        ++s->isWindowCalls;
        if (window == 0)
            return false;
        return s->answers.isEmpty() ? s->alive : s->answers.takeFirst();
    }
    bool setParent(HostHandle child, HostHandle parent) override
    {
        // Maps the native id back to its widget, so a test can tell that the canvas itself was
        // handed over and not some other window.
        s->widgetAtSetParent = QWidget::find(WId(child));
        // Logged before the answer is known, so refused attempts show up in the log too.
        s->calls << QStringLiteral("setParent %1 %2").arg(child).arg(parent);
        // Like a real host: only a window that exists can take the canvas.
        const bool exists = s->answers.isEmpty() ? s->alive : s->answers.first();
        // The next scripted answer was only looked at, not taken: an attempt to plant must not use
        // up one of the answers meant for isWindow.
        return parent != 0 && exists && s->plantable;
    }
    bool getClientRect(HostHandle window, HostRect *rect) override
    {
        s->calls << QStringLiteral("getClientRect %1").arg(window);
        // On failure the caller's rectangle stays untouched.
        if (s->rectReadable)
            *rect = s->rect;
        return s->rectReadable;
    }
    HostHandle rootWindow() override { return s->root; }
    bool isDesktop(HostHandle window) override { return window != 0 && window == s->desktop; }
    bool watch(HostHandle window, std::function<void(const HostRect &)> resized,
               std::function<void()> destroyed) override
    {
        s->calls << QStringLiteral("watch %1").arg(window);
        // A refusal drops both handlers, so an empty destroyed in the script means that no watch
        // was accepted.
        if (!s->watchable)
            return false;
        s->resized = std::move(resized);
        s->destroyed = std::move(destroyed);
        return true;
    }

private:
    QSharedPointer<HostScript> s;
};

// Records instead of ending the event loop or blocking the thread, and which
// timers have ticked.
class TestPreview : public QtPreview
{
public:
    // While the base constructor runs, virtual calls do not reach the overrides below, so ends and
    // sleeps hold only what happens after construction.
    TestPreview(const QString &handleText, const QSharedPointer<HostScript> &script)
        : QtPreview(handleText, nullptr, std::make_unique<FakeHost>(script))
    {}
    TestPreview(HostHandle host, Host kind, const QSharedPointer<HostScript> &script)
        : QtPreview(host, kind, nullptr, std::make_unique<FakeHost>(script))
    {}

    QVector<int> ends;
    QVector<int> sleeps;
    // Sorted by timer id, so last() is the tick count of the timer with the highest id, not of the
    // latest tick.
    QMap<int, int> ticks; // timer id -> ticks

protected:
    // The run goes on after this, so a timer that finds the host gone reports again on each tick
    // and the list keeps growing.
    void endRun(int status) override { ends << status; }
    // Returns at once; the tests check how many waits were asked for and how long, without
    // spending that time.
    void sleepMs(int ms) override { sleeps << ms; }
    void timerEvent(QTimerEvent *event) override
    {
        // Counted before the base class handles the tick, so even a tick that ends the run is in
        // the map.
        ++ticks[event->timerId()];
        QtPreview::timerEvent(event);
    }
};

} // namespace

class TestPreviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void parsesHandle_data();
    void parsesHandle();
    void plantsItselfInHost();
    void unreadableClientRectUsesSizeHint();
    void waitsBoundedForHost_data();
    void waitsBoundedForHost();
    void endsWhenHostGoesOnEitherTimer();
    void inputNeitherEndsNorHidesPointer();
    void productionLayerOffscreenHasNoHost();
    void lateHostIsPlantedBeforeShowing();
    void unusableHostShowsNothingAndFails_data();
    void unusableHostShowsNothingAndFails();
    void desktopIsNoPane_data();
    void desktopIsNoPane();
    void boundedSize_data();
    void boundedSize();
    void xscreensaverFollowsHostSize();
    void watchedHostIsNeverAsked_data();
    void watchedHostIsNeverAsked();
    void xscreensaverTakesCommandLine_data();
    void xscreensaverTakesCommandLine();
};

// Needed for the tables below that carry the host kind in a column.
Q_DECLARE_METATYPE(QtPreview::Host)

void TestPreviewWindow::parsesHandle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("handle");

    QTest::newRow("decimal") << "4194305" << quint64(4194305);
    QTest::newRow("zero") << "0" << quint64(0);
    QTest::newRow("leading zeros") << "007" << quint64(7);
    // The largest 64-bit number still parses; the next row is one higher and gives 0 instead of
    // wrapping round or sticking at the maximum.
    QTest::newRow("largest") << "18446744073709551615" << quint64(18446744073709551615ull);
    QTest::newRow("overflowing 20 digits") << "18446744073709551616" << quint64(0);
    // Only decimal is read here, although XScreenSaver's window id may be written in hexadecimal.
    QTest::newRow("hex") << "0x400001" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    QTest::newRow("negative") << "-5" << quint64(0);
    QTest::newRow("plus sign") << "+5" << quint64(5);
    QTest::newRow("surrounding blanks") << " 42\t" << quint64(42);
    QTest::newRow("inner space") << "4 2" << quint64(0);
    // Digits in Unicode's sense, but not ASCII ones, so they make no number.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0664\u0662") << quint64(0);
    QTest::newRow("fullwidth digits") << QString::fromUtf8("\uff14\uff12") << quint64(0);
}

void TestPreviewWindow::parsesHandle()
{
    QFETCH(QString, text);
    QFETCH(quint64, handle);
    // Where HostHandle is narrower than 64 bits, the largest row no longer fits and has to give 0
    // as well.
    if (handle > std::numeric_limits<HostHandle>::max())
        handle = 0;
    QCOMPARE(quint64(QtPreview::parseHandle(text)), handle);

    // The constructor must arrive at the same handle as the static parser.
    TestPreview preview(text, QSharedPointer<HostScript>::create());
    QCOMPARE(quint64(preview.getHostWindow()), handle);
}

void TestPreviewWindow::plantsItselfInHost()
{
    auto script = QSharedPointer<HostScript>::create();
    // Filled just before the inner block ends; comparing it with the script afterwards shows what
    // the destructor asked of the host.
    QStringList log;
    {
        TestPreview preview(QStringLiteral("4194305"), script);

        // The canvas's own native window went to the host, then the size was read.
        QCOMPARE(script->widgetAtSetParent, &preview);
        // Comparing the whole log fixes the order as well: the canvas is planted first, then the
        // size is read, and nothing else is logged.
        QCOMPARE(script->calls,
                 QStringList({QStringLiteral("setParent %1 4194305").arg(preview.winId()),
                              QStringLiteral("getClientRect 4194305")}));
        QVERIFY(preview.testAttribute(Qt::WA_WState_Created));
        QVERIFY(preview.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(preview.pos(), QPoint(0, 0));
        QCOMPARE(preview.size(), QSize(320, 200));
        QVERIFY(!preview.isVisible());
        // The constructor plants without asking whether the host exists; isWindow is first used
        // once the preview is shown.
        QCOMPARE(script->isWindowCalls, 0);

        // Later host sizes are not followed.
        script->rect = HostRect{0, 0, 640, 480};
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // Lets several checks pass after the host grew, so a preview that followed the size would
        // have had its chance to do so.
        QTRY_VERIFY(script->isWindowCalls > 2);
        QCOMPARE(preview.size(), QSize(320, 200));
        log = script->calls;
    }
    // Nothing is asked of the host when the preview goes.
    QCOMPARE(script->calls, log);
}

void TestPreviewWindow::unreadableClientRectUsesSizeHint()
{
    auto script = QSharedPointer<HostScript>::create();
    script->rectReadable = false;
    TestPreview preview(QStringLiteral("77"), script);
    // The cast reaches the public sizeHint of QWidget; the call is virtual, so QtPreview's own
    // hint still answers.
    QCOMPARE(preview.size(), static_cast<QWidget &>(preview).sizeHint());
    QCOMPARE(preview.pos(), QPoint(0, 0));
}

void TestPreviewWindow::waitsBoundedForHost_data()
{
    QTest::addColumn<QString>("handleText");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("alive");
    QTest::addColumn<int>("sleeps");
    QTest::addColumn<bool>("hostFound");

    QTest::newRow("host there at once") << "77" << QList<bool>{} << true << 0 << true;
    QTest::newRow("host appears on the third test")
        << "77" << QList<bool>{false, false} << true << 2 << true;
    // Four refusals and four sleeps, then the fifth test says yes. The row below fails that fifth
    // test too and sleeps no fifth time, so the wait is bounded at five tests.
    QTest::newRow("host appears on the last test")
        << "77" << QList<bool>{false, false, false, false} << true << 4 << true;
    QTest::newRow("host never appears") << "77" << QList<bool>{} << false << 4 << false;
    // alive is true here, yet handle 0 never names a window, so the preview gives up without
    // sleeping.
    QTest::newRow("handle zero: nothing to wait for") << "0" << QList<bool>{} << true << 0 << false;
}

void TestPreviewWindow::waitsBoundedForHost()
{
    QFETCH(QString, handleText);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, alive);
    QFETCH(int, sleeps);
    QFETCH(bool, hostFound);

    auto script = QSharedPointer<HostScript>::create();
    script->answers = answers;
    script->alive = alive;
    TestPreview preview(handleText, script);
    preview.show();

    // Round brackets make a list of as many steps as the row expects, each hostWaitStepMs long;
    // braces would make a list of those two numbers.
    QCOMPARE(preview.sleeps, QVector<int>(sleeps, QtPreview::hostWaitStepMs));
    // A failure is queued: the show handler runs before the event loop does.
    QVERIFY(preview.ends.isEmpty());
    // With this attribute Qt treats the widget as shown but puts nothing on the screen, which is
    // how a preview without a host stays unseen.
    QCOMPARE(preview.testAttribute(Qt::WA_DontShowOnScreen), !hostFound);
    if (hostFound) {
        // The wait itself takes sleeps + 1 questions at least, so going past sleeps + 3 needs
        // further ones from the running preview.
        QTRY_VERIFY(script->isWindowCalls > sleeps + 3);
        QVERIFY(preview.ends.isEmpty());
    } else {
        QTRY_VERIFY(!preview.ends.isEmpty());
        // A preview that never had a host never reports success.
        QTRY_VERIFY(preview.ends.size() > 2);
        // The expected list takes its length from the recorded one, as the number of reports
        // depends on timing; what counts is that each of them is a failure.
        QCOMPARE(preview.ends, QVector<int>(preview.ends.size(), EXIT_FAILURE));
    }
}

void TestPreviewWindow::endsWhenHostGoesOnEitherTimer()
{
    auto script = QSharedPointer<HostScript>::create();
    TestPreview preview(QStringLiteral("77"), script);
    preview.show();

    // The frame timer and the one-second check timer both tick.
    QTRY_COMPARE_WITH_TIMEOUT(preview.ticks.size(), 2, 5000);
    // Both timers have ticked with the host alive, so neither may have ended the run.
    QVERIFY(preview.ends.isEmpty());

    script->alive = false;
    // The ids come from the real ticks seen above. Each timer is tried alone with a hand-made
    // event, and no event loop runs in between, so exactly one status must be recorded per event.
    for (const int id : preview.ticks.keys()) {
        preview.ends.clear();
        QTimerEvent tick(id);
        QCoreApplication::sendEvent(&preview, &tick);
        QCOMPARE(preview.ends, QVector<int>{EXIT_SUCCESS});
    }
    // And so do the running timers.
    preview.ends.clear();
    // first() is enough here, because the timers may have reported more than once by the time the
    // wait notices.
    QTRY_VERIFY(!preview.ends.isEmpty());
    QCOMPARE(preview.ends.first(), EXIT_SUCCESS);
}

void TestPreviewWindow::inputNeitherEndsNorHidesPointer()
{
    auto script = QSharedPointer<HostScript>::create();
    TestPreview preview(QStringLiteral("77"), script);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    // Fifteen positions one pixel apart, 14 pixels along each axis in all, so that a reaction to
    // the sum of small moves would show as well.
    for (int i = 0; i < 15; ++i)
        QTest::mouseMove(&preview, QPoint(10 + i, 10 + i));
    QTest::mouseClick(&preview, Qt::LeftButton);
    QTest::mouseClick(&preview, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(&preview, Qt::Key_Space);
    QTest::keyClick(&preview, Qt::Key_Escape);

    // Taken after the input, so the wait covers at least three later checks and an ending that was
    // merely queued would arrive before the list is examined.
    const int checked = script->isWindowCalls;
    QTRY_VERIFY(script->isWindowCalls > checked + 2);
    QVERIFY(preview.ends.isEmpty());
    QCOMPARE(preview.cursor().shape(), Qt::ArrowCursor);
    // The arrow shape alone could also have been set on purpose; without this attribute the canvas
    // has no cursor of its own.
    QVERIFY(!preview.testAttribute(Qt::WA_SetCursor));
}

void TestPreviewWindow::productionLayerOffscreenHasNoHost()
{
    // Without foreign windows no handle names a window, so the rectangle
    // cannot be read either.
    const std::unique_ptr<HostWindowApi> api = HostWindowApi::create();
    // Four different values, so that a failed read that wrote into the rectangle would show: right
    // must still be 3.
    HostRect rect{1, 2, 3, 4};
    QVERIFY(!api->isWindow(77));
    QVERIFY(!api->getClientRect(77, &rect));
    QCOMPARE(rect.right, 3);

    // A plain QtPreview with the real layer. The handle is kept although no window answers to it,
    // and the size falls back to the hint.
    QtPreview preview(QStringLiteral("77"), nullptr);
    QCOMPARE(quint64(preview.getHostWindow()), quint64(77));
    QCOMPARE(preview.size(), static_cast<QWidget &>(preview).sizeHint());
}

void TestPreviewWindow::lateHostIsPlantedBeforeShowing()
{
    auto script = QSharedPointer<HostScript>::create();
    // The constructor's attempt to plant sees the first false without taking it. Showing then
    // takes both and gets a yes on the third question, so the second attempt succeeds.
    script->answers = {false, false};
    TestPreview preview(QStringLiteral("77"), script);
    preview.show();

    // The first attempt found no window; the second came once the host was
    // there, before the canvas went on screen.
    const QString plant = QStringLiteral("setParent %1 77").arg(preview.winId());
    QCOMPARE(script->calls.count(plant), 2);
    // The size is read again after the late planting, because the constructor had no host to
    // measure.
    QCOMPARE(script->calls.last(), QStringLiteral("getClientRect 77"));
    QVERIFY(!preview.testAttribute(Qt::WA_DontShowOnScreen));
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Showing uses three questions, so more than five means that the timers found the host alive
    // too.
    QTRY_VERIFY(script->isWindowCalls > 5);
    QVERIFY(preview.ends.isEmpty());
}

void TestPreviewWindow::desktopIsNoPane_data()
{
    QTest::addColumn<QtPreview::Host>("kind");
    QTest::addColumn<bool>("planted");
    QTest::newRow("Windows preview") << QtPreview::Host::WindowsPreview << false;
    // XScreenSaver's --root asks for the desktop on purpose.
    QTest::newRow("XScreenSaver") << QtPreview::Host::XScreenSaver << true;
}

// The desktop exists for ever: a preview planted there would never end. The
// Windows preview never plants itself there, and fails at once.
void TestPreviewWindow::desktopIsNoPane()
{
    QFETCH(QtPreview::Host, kind);
    QFETCH(bool, planted);
    auto script = QSharedPointer<HostScript>::create();
    // The same number as the preview's handle, so the fake calls this host the desktop while
    // isWindow still says yes.
    script->desktop = 77;
    TestPreview preview(77, kind, script);
    preview.show();

    // The log also holds refused attempts, so an empty filter result means that planting was not
    // even tried.
    QCOMPARE(!script->calls.filter(QStringLiteral("setParent")).isEmpty(), planted);
    // Waiting helps only against a host that does not exist yet; the desktop does.
    QVERIFY(preview.sleeps.isEmpty());
    if (planted)
        return;
    QVERIFY(preview.testAttribute(Qt::WA_DontShowOnScreen));
    QTRY_VERIFY(!preview.ends.isEmpty());
    QCOMPARE(preview.ends.first(), EXIT_FAILURE);
}

void TestPreviewWindow::unusableHostShowsNothingAndFails_data()
{
    QTest::addColumn<QtPreview::Host>("kind");
    QTest::newRow("Windows preview") << QtPreview::Host::WindowsPreview;
    QTest::newRow("XScreenSaver") << QtPreview::Host::XScreenSaver;
}

void TestPreviewWindow::unusableHostShowsNothingAndFails()
{
    QFETCH(QtPreview::Host, kind);
    // A window that exists yet cannot hold the canvas (input only, another
    // screen): no wait, nothing on screen, and the run fails.
    auto script = QSharedPointer<HostScript>::create();
    // isWindow says yes while setParent says no, which sets this case apart from a host that is
    // merely late.
    script->plantable = false;
    TestPreview preview(77, kind, script);
    preview.show();

    QVERIFY(preview.sleeps.isEmpty());
    QVERIFY(preview.testAttribute(Qt::WA_DontShowOnScreen));
    QTRY_VERIFY(!preview.ends.isEmpty());
    // Leaves time for further reports, so that a later success status would be caught as well.
    QTest::qWait(100);
    QCOMPARE(preview.ends, QVector<int>(preview.ends.size(), EXIT_FAILURE));
}

void TestPreviewWindow::boundedSize_data()
{
    QTest::addColumn<QSize>("host");
    QTest::addColumn<QSize>("canvas");
    // Qt's offscreen platform has one screen of 800x600.
    QTest::newRow("pane") << QSize(320, 200) << QSize(320, 200);
    QTest::newRow("screen sized") << QSize(800, 600) << QSize(800, 600);
    // Each side is bounded by itself: 5000 becomes 800 while 100 stays, so the proportions are not
    // kept.
    QTest::newRow("wider than the screen") << QSize(5000, 100) << QSize(800, 100);
    QTest::newRow("largest X window") << QSize(32767, 32767) << QSize(800, 600);
    // A readable but empty rectangle is taken as it is; the size hint stands in only for one that
    // cannot be read.
    QTest::newRow("empty") << QSize(0, 0) << QSize(0, 0);
}

void TestPreviewWindow::boundedSize()
{
    QFETCH(QSize, host);
    QFETCH(QSize, canvas);
    // The expected sizes hold only for this screen, so on another platform the test stops here
    // with a clear reason.
    QCOMPARE(QGuiApplication::primaryScreen()->virtualSize(), QSize(800, 600));
    QCOMPARE(QtPreview::boundedSize(host), canvas);

    auto script = QSharedPointer<HostScript>::create();
    // The same size again, this time through the constructor, which has to apply the bound to what
    // the host reports.
    script->rect = HostRect{0, 0, host.width(), host.height()};
    TestPreview preview(QStringLiteral("77"), script);
    QCOMPARE(preview.size(), canvas);
}

void TestPreviewWindow::xscreensaverFollowsHostSize()
{
    auto script = QSharedPointer<HostScript>::create();
    TestPreview preview(77, QtPreview::Host::XScreenSaver, script);
    QVERIFY(preview.followsHostSize());
    QCOMPARE(preview.size(), QSize(320, 200));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    // The fake refuses to watch by default, so the new size can only be found by asking again;
    // hence the waiting comparison.
    script->rect = HostRect{0, 0, 500, 300};
    QTRY_COMPARE(preview.size(), QSize(500, 300));
    script->rect = HostRect{0, 0, 32767, 32767};
    QTRY_COMPARE(preview.size(), QSize(800, 600));
    // Shrinking after the bounded size shows that the canvas follows the host in both directions.
    script->rect = HostRect{0, 0, 64, 48};
    QTRY_COMPARE(preview.size(), QSize(64, 48));
    QVERIFY(preview.ends.isEmpty());

    script->alive = false;
    QTRY_VERIFY(!preview.ends.isEmpty());
    QCOMPARE(preview.ends.first(), EXIT_SUCCESS);
}

void TestPreviewWindow::watchedHostIsNeverAsked_data()
{
    QTest::addColumn<QtPreview::Host>("kind");
    QTest::addColumn<bool>("watched");
    QTest::newRow("XScreenSaver") << QtPreview::Host::XScreenSaver << true;
    // The Windows preview keeps its checks, notices or not.
    QTest::newRow("Windows preview") << QtPreview::Host::WindowsPreview << false;
}

// Where the layer sends notices, XScreenSaver's window is followed through
// them alone: no question to the window system on any tick.
void TestPreviewWindow::watchedHostIsNeverAsked()
{
    QFETCH(QtPreview::Host, kind);
    QFETCH(bool, watched);
    auto script = QSharedPointer<HostScript>::create();
    script->watchable = true;
    TestPreview preview(77, kind, script);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Only an accepted watch fills the handler. With the Windows preview it stays empty although
    // the layer would accept, because watch is not called.
    QCOMPARE(bool(script->destroyed), watched);
    QCOMPARE(script->calls.contains(QStringLiteral("watch 77")), watched);

    // Baselines taken once the window is up, so the questions asked while planting and showing do
    // not count against the ticks.
    const int asked = script->isWindowCalls;
    const int rects = script->calls.count(QStringLiteral("getClientRect 77"));
    // Both timers tick a few times.
    QTRY_VERIFY_WITH_TIMEOUT(preview.ticks.size() == 2 && preview.ticks.last() > 1, 5000);
    // Cuts both ways: the watched host must not be asked once more, and the Windows preview must
    // have gone on asking.
    QCOMPARE(script->isWindowCalls > asked, !watched);
    if (!watched)
        return;
    QCOMPARE(script->calls.count(QStringLiteral("getClientRect 77")), rects);

    // Called directly, as the layer would on a notice. The new size must be there when the handler
    // returns, without waiting for a tick.
    script->resized(HostRect{0, 0, 200, 100});
    QCOMPARE(preview.size(), QSize(200, 100));
    QVERIFY(preview.ends.isEmpty());
    script->destroyed();
    // Exactly one status, and at once: no event loop has run since the notice.
    QCOMPARE(preview.ends, QVector<int>{EXIT_SUCCESS});
}

void TestPreviewWindow::xscreensaverTakesCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<quint64>("host");
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("count");

    QTest::newRow("root, window from the environment")
        << QStringList{"--root"} << "0x40000F" << quint64(0x40000F) << 0 << 5;
    // With no window named anywhere, the layer's rootWindow supplies the host, here the scripted
    // 0x2A.
    QTest::newRow("root, no environment: the root window")
        << QStringList{"-root"} << "" << quint64(0x2A) << 0 << 5;
    // The id on the command line is decimal and the environment's is hexadecimal, so the row
    // covers both spellings.
    QTest::newRow("window id wins over the environment")
        << QStringList{"--root", "--count", "9", "--window-id", "4194305"} << "0x40000F"
        << quint64(4194305) << 0 << 9;
    // Two problems, the id and the count. A bad id does not fall back to the environment's window
    // but leaves handle 0, and the refused 1001 leaves the default of 5.
    QTest::newRow("unusable window id: no host")
        << QStringList{"--window-id", "0xZZ", "--count", "1001"} << "0x40000F" << quint64(0) << 2
        << 5;
}

void TestPreviewWindow::xscreensaverTakesCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(quint64, host);
    QFETCH(int, problems);
    QFETCH(int, count);

    auto script = QSharedPointer<HostScript>::create();
    script->root = 0x2A;
    QStringList found;
    // The factory makes a plain QtPreview, without the recording overrides, so the test looks only
    // at the finished construction and never shows the window.
    std::unique_ptr<QtPreview> preview =
        QtPreview::forXScreenSaver(QStringList{"orbelune"} + arguments,
                                   std::make_unique<FakeHost>(script), environment, &found);
    QCOMPARE(quint64(preview->getHostWindow()), host);
    QCOMPARE(found.size(), problems);
    // No settings file beside the test: the default count unless overridden.
    QCOMPARE(preview->count, count);
    QVERIFY(preview->followsHostSize());
    QVERIFY(preview->windowFlags().testFlag(Qt::WindowTransparentForInput));
    QVERIFY(!preview->isVisible());
}

// Widgets need an application object, which this macro creates before the tests run.
QTEST_MAIN(TestPreviewWindow)
#include "tst_preview.moc"
