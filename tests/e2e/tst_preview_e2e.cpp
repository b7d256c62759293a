#include "xsession.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

constexpr QRgb hostColour = 0x0000ff;
constexpr QRgb canvasGrey = 0x808080; // the canvas's background without a settings file

// The host's preview pane: a plain X window made by the helper program, which
// resizes or destroys it on command.
class HostWindow
{
public:
    HostWindow(const XSession &x, const QRect &geometry)
    {
        process.setProcessEnvironment(x.environment());
        process.start(QStringLiteral(TESTHOST),
                      {QString::number(geometry.x()), QString::number(geometry.y()),
                       QString::number(geometry.width()), QString::number(geometry.height()),
                       QString::number(hostColour, 16)});
        wid = readLine().toULongLong();
    }
    ~HostWindow()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }

    quint64 id() const { return wid; }
    bool resize(const QSize &size)
    {
        return command(QStringLiteral("resize %1 %2").arg(size.width()).arg(size.height()));
    }
    bool destroy() { return command(QStringLiteral("destroy")); }

private:
    bool command(const QString &text)
    {
        process.write(text.toLatin1() + '\n');
        return readLine() == "ok";
    }
    QByteArray readLine()
    {
        QDeadlineTimer deadline(10000);
        while (!process.canReadLine() && !deadline.hasExpired())
            process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        return process.readLine().trimmed();
    }

    QProcess process;
    quint64 wid = 0;
};

// Geometries of a window's children, relative to it.
QList<QRect> childrenOf(const XSession &x, quint64 window)
{
    QByteArray out;
    x.run(QStringLiteral("xwininfo"),
          {QStringLiteral("-id"), QString::number(window), QStringLiteral("-children")}, &out);
    // e.g.:      0x400006 "Orbelune": ("Orbelune" "Orbelune")  320x200+0+0  +100+80
    static const QRegularExpression line(QStringLiteral(
        "^\\s+0x[0-9a-f]+ .*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s+\\+-?\\d+\\+-?\\d+\\s*$"));
    QList<QRect> children;
    for (const QString &text : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            children << QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                              m.captured(2).toInt());
    }
    return children;
}

} // namespace

// The real executable in preview mode, inside a real X window of a host.
class TestPreviewE2E : public QObject
{
    Q_OBJECT

private slots:
    void drawsInsideHostKeepsSizeEndsWithHost();
    void badHandleEndsWithFailure_data();
    void badHandleEndsWithFailure();
};

void TestPreviewE2E::drawsInsideHostKeepsSizeEndsWithHost()
{
    XSession x;
    QVERIFY(x.isRunning());
    const QRect pane(100, 80, 320, 200);
    HostWindow host(x, pane);
    QVERIFY(host.id() != 0);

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

QTEST_GUILESS_MAIN(TestPreviewE2E)
#include "tst_preview_e2e.moc"
