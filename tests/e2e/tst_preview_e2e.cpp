// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "hostwindow.h"
#include "xsession.h"

#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr QRgb canvasGrey = 0x808080; // the canvas's background without a settings file

} // namespace

// The real executable in preview mode, inside a real X window of a host.
class TestPreviewE2E : public QObject
{
    Q_OBJECT

private slots:
    void drawsInsideHostKeepsSizeEndsWithHost();
    void badHandleEndsWithFailure_data();
    void badHandleEndsWithFailure();
    void hugeHostGetsScreenSizedCanvas_data();
    void hugeHostGetsScreenSizedCanvas();
    void unusableHostShowsNothing_data();
    void unusableHostShowsNothing();
    void hostDestroyedAtAnyMoment_data();
    void hostDestroyedAtAnyMoment();
};

namespace {

// The same host through the Windows preview switch and XScreenSaver's.
void addHandleForms()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("/p") << QStringLiteral("/p %1");
    QTest::newRow("--window-id") << QStringLiteral("--window-id 0x%1");
}

QStringList handleArguments(const QString &form, quint64 id)
{
    const bool hex = form.contains(QLatin1String("0x"));
    return form.arg(id, 0, hex ? 16 : 10).split(QLatin1Char(' '));
}

// Threads that keep the processor busy while they live: frames take longer,
// so more of them are on their way to the server when a window goes.
class ProcessorLoad
{
public:
    explicit ProcessorLoad(int threads)
    {
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([this] {
                while (!done.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~ProcessorLoad()
    {
        done = true;
        for (std::thread &worker : workers)
            worker.join();
    }

private:
    std::atomic<bool> done{false};
    std::vector<std::thread> workers;
};

} // namespace

void TestPreviewE2E::drawsInsideHostKeepsSizeEndsWithHost()
{
    XSession x;
    QVERIFY(x.isRunning());
    const QRect pane(100, 80, 320, 200);
    HostWindow host(x, pane);
    QVERIFY(host.id() != 0);

    // The host's destruction at the end takes the canvas's window with it,
    // and must leave stderr free of X errors all the same.
    AppUnderTest app(x);
    app.start({QStringLiteral("/p"), QString::number(host.id())});

    // One child window, at the host's client origin and exactly its size.
    QVERIFY(waitUntil(
        [&] { return childrenOf(x, host.id()) == QList<QRect>{QRect(0, 0, 320, 200)}; }, 10000));

    // The whole pane shows the canvas: grey with bubbles, none of the host's blue.
    QImage first;
    QVERIFY(waitUntil(
        [&] {
            first = x.screenshot().copy(pane);
            const double notGrey = fractionNot(first, canvasGrey);
            return fractionNot(first, hostColour) == 1.0 && notGrey > 0.002 && notGrey < 0.9;
        },
        10000));
    // And the bubbles grow.
    QVERIFY(waitUntil([&] { return x.screenshot().copy(pane) != first; }, 10000));

    // A larger host leaves the canvas at its first size; the new area stays blue.
    QVERIFY(host.resize(QSize(400, 300)));
    QImage afterResize;
    QVERIFY(waitUntil(
        [&] {
            afterResize = x.screenshot();
            return afterResize.copy(pane) != first;
        },
        10000));
    QCOMPARE(fractionNot(afterResize, hostColour, QRect(pane.right() + 1, pane.top(), 80, 300)),
             0.0);
    QCOMPARE(fractionNot(afterResize, hostColour, QRect(pane.left(), pane.bottom() + 1, 400, 100)),
             0.0);
    QCOMPARE(childrenOf(x, host.id()), QList<QRect>{QRect(0, 0, 320, 200)});
    QVERIFY(app.isRunning());

    // The host's window goes: the preview ends, successfully.
    QVERIFY(host.destroy());
    QVERIFY(app.waitForExit(5000));
    QCOMPARE(app.exitCode(), 0);
}

void TestPreviewE2E::badHandleEndsWithFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("destroyedHost");

    QTest::newRow("missing") << QStringList{QStringLiteral("/p")} << false;
    QTest::newRow("zero") << QStringList{QStringLiteral("/p"), QStringLiteral("0")} << false;
    QTest::newRow("hex") << QStringList{QStringLiteral("/p"), QStringLiteral("0x200001")} << false;
    QTest::newRow("overflowing 20 digits")
        << QStringList{QStringLiteral("/P"), QStringLiteral("99999999999999999999")} << false;
    QTest::newRow("20 digits beyond any X id")
        << QStringList{QStringLiteral("/p"), QStringLiteral("12345678901234567890")} << false;
    QTest::newRow("names no window")
        << QStringList{QStringLiteral("/p"), QStringLiteral("536870911")} << false;
    QTest::newRow("host already destroyed") << QStringList{QStringLiteral("/p")} << true;
}

void TestPreviewE2E::badHandleEndsWithFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, destroyedHost);

    XSession x;
    QVERIFY(x.isRunning());
    std::unique_ptr<HostWindow> host;
    if (destroyedHost) {
        host = std::make_unique<HostWindow>(x, QRect(0, 0, 200, 100));
        QVERIFY(host->destroy());
        arguments << QString::number(host->id());
    }

    AppUnderTest app(x);
    app.start(arguments);
    // The wait for a missing host is bounded: the end comes by itself, never
    // by a signal and never as success.
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 1);
}

void TestPreviewE2E::hugeHostGetsScreenSizedCanvas_data()
{
    addHandleForms();
}

void TestPreviewE2E::hugeHostGetsScreenSizedCanvas()
{
    QFETCH(QString, form);
    XSession x;
    QVERIFY(x.isRunning());
    // The largest window X allows: nothing beyond the screen's 1280x800 is
    // ever seen, so the canvas takes no more.
    HostWindow host(x, QRect(0, 0, 32767, 32767));
    QVERIFY(host.id() != 0);

    // The host's destruction at the end takes the canvas's window with it,
    // and must leave stderr free of X errors all the same.
    AppUnderTest app(x);
    app.start(handleArguments(form, host.id()));
    QVERIFY(waitUntil(
        [&] { return childrenOf(x, host.id()) == QList<QRect>{QRect(0, 0, 1280, 800)}; }, 20000));
    QVERIFY(app.isRunning());

    QVERIFY(host.destroy());
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
}

void TestPreviewE2E::unusableHostShowsNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("hostKind");
    for (const auto &[tag, form] :
         {std::pair<const char *, QString>{"/p", QStringLiteral("/p %1")},
          std::pair<const char *, QString>{"--window-id", QStringLiteral("--window-id 0x%1")}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, input only").arg(tag)))
            << form << QStringList{QStringLiteral("input-only")};
        QTest::newRow(qPrintable(QStringLiteral("%1, other screen").arg(tag)))
            << form << QStringList{QStringLiteral("screen"), QStringLiteral("1")};
    }
}

void TestPreviewE2E::unusableHostShowsNothing()
{
    QFETCH(QString, form);
    QFETCH(QStringList, hostKind);
    XSession x({QStringLiteral("1280x800x24"), QStringLiteral("800x600x24")});
    QVERIFY(x.isRunning());
    HostWindow host(x, QRect(0, 0, 640, 480), hostKind);
    QVERIFY(host.id() != 0);

    AppUnderTest app(x);
    app.start(handleArguments(form, host.id()));
    // No window of ours is ever mapped on either screen, and the run fails.
    bool shown = false;
    waitUntil(
        [&] {
            for (int screen = 0; screen < 2; ++screen)
                shown = shown || windowShown(x, QStringLiteral("Orbelune"), screen);
            return !app.isRunning();
        },
        20000);
    QVERIFY(!shown);
    QVERIFY(app.waitForExit(1000));
    QCOMPARE(app.exitCode(), 1);
    QVERIFY(childrenOf(x, host.id()).isEmpty());
}

void TestPreviewE2E::hostDestroyedAtAnyMoment_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QList<int>>("modes");
    // Orbelune's own renderer on every core, and Qt's raster operations on one.
    const QList<int> own{0, 13, 21};
    const QList<int> raster{24, 26, 28, 29, 31, 33, 34};
    for (const auto &[tag, form] :
         {std::pair<const char *, QString>{"/p", QStringLiteral("/p %1")},
          std::pair<const char *, QString>{"--window-id", QStringLiteral("--window-id 0x%1")}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, own renderer").arg(tag))) << form << own;
        QTest::newRow(qPrintable(QStringLiteral("%1, raster operations").arg(tag)))
            << form << raster;
    }
}

// XScreenSaver's settings program switching modes quickly: it destroys its
// preview window, makes a new one and starts the program again, and may end
// the old one with SIGTERM as well. A host destroyed while a frame is being
// painted catches that frame's put on its way: the put that did fail before,
// as raster operations at 50 bubbles spend most of their time painting. So
// most hosts here go while the picture runs, at moments spread over the
// frame period and beyond, and every fifth one early, as the program starts
// and looks for its host. The host is screen-sized, the machine loaded; 25
// hosts a row, 50 for each form. Every run ends by itself, and no X error
// reaches stderr (AppUnderTest fails the test on any, and each run is
// checked on its own).
void TestPreviewE2E::hostDestroyedAtAnyMoment()
{
    QFETCH(QString, form);
    QFETCH(QList<int>, modes);
    XSession x;
    QVERIFY(x.isRunning());
    const ProcessorLoad load(2);
    AppUnderTest app(x);
    for (int run = 0; run < 25; ++run) {
        const int mode = modes.at(run % modes.size());
        QVERIFY(app.writeIni("[General]\nCount=50\nMode=" + QByteArray::number(mode) + "\n"));
        HostWindow host(x, QRect(0, 0, 1280, 800));
        QVERIFY(host.id() != 0);
        const int before = app.standardError().size();
        app.start(handleArguments(form, host.id()));
        int waitMs = run * 8;
        if (run % 5 != 0) {
            waitUntil([&] { return !childrenOf(x, host.id()).isEmpty(); }, 20000);
            waitMs = 100 + (run % 10) * 50;
        }
        QTest::qWait(waitMs);
        // The host alone, SIGTERM just before it, or just after it.
        const int end = run % 3;
        if (end == 1)
            app.proc().terminate();
        QVERIFY(host.destroy());
        if (end == 2)
            app.proc().terminate();
        QVERIFY2(app.waitForExit(20000), qPrintable(QStringLiteral("run %1").arg(run)));
        const QByteArray errors = app.standardError().mid(before);
        QVERIFY2(!errors.contains("XCB error") && !errors.contains("X Error"),
                 qPrintable(QStringLiteral("run %1, mode %2, %3 ms: %4")
                                .arg(run)
                                .arg(mode)
                                .arg(waitMs)
                                .arg(QString::fromLocal8Bit(errors))));
    }
}

QTEST_GUILESS_MAIN(TestPreviewE2E)
#include "tst_preview_e2e.moc"
