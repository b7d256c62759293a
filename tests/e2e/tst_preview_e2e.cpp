#include "hostwindow.h"
#include "xsession.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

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

} // namespace

void TestPreviewE2E::drawsInsideHostKeepsSizeEndsWithHost()
{
    XSession x;
    QVERIFY(x.isRunning());
    const QRect pane(100, 80, 320, 200);
    HostWindow host(x, pane);
    QVERIFY(host.id() != 0);

    AppUnderTest app(x);
    // The host's destruction at the end takes the canvas's window with it.
    app.allowXErrors();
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

    AppUnderTest app(x);
    // The host's destruction at the end takes the canvas's window with it.
    app.allowXErrors();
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

QTEST_GUILESS_MAIN(TestPreviewE2E)
#include "tst_preview_e2e.moc"
