// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "inifile.h"
#include "xsession.h"
#include "xwindows.h"

#include <QtTest>

// Settings files as users write them, through the real executable: the
// dialog opened and closed without a change keeps what they hold, a change
// changes only its own line, and the saver shows what they say.
class TestSettingsRoundTripE2E : public QObject
{
    Q_OBJECT

private slots:
    void unchangedDialogKeepsFile_data();
    void unchangedDialogKeepsFile();
    void changeEditsOnlyItsLine_data();
    void changeEditsOnlyItsLine();
    void saverShowsTranslucentGroundOverBlack_data();
    void saverShowsTranslucentGroundOverBlack();
};

Q_DECLARE_METATYPE(IniFile::Encoding)

namespace {
// Share of pixels in area further than 2 per channel from colour.
double fractionFar(const QImage &image, QRgb colour, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    qint64 far = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            far += qAbs(qRed(p) - qRed(colour)) > 2 || qAbs(qGreen(p) - qGreen(colour)) > 2 ||
                   qAbs(qBlue(p) - qBlue(colour)) > 2;
        }
    }
    return r.isEmpty() ? 1.0 : double(far) / (qint64(r.width()) * r.height());
}
} // namespace

void TestSettingsRoundTripE2E::unchangedDialogKeepsFile_data()
{
    QTest::addColumn<IniFile::Encoding>("encoding");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QRgb>("preview"); // the dialog's preview ground

    const auto plain = IniFile::Encoding::Plain;
    QTest::newRow("transparent") << plain << "transparent" << qRgb(0, 0, 0);
    QTest::newRow("clear red") << plain << "#00ff0000" << qRgb(0, 0, 0);
    QTest::newRow("half red") << plain << "#80ff0000" << qRgb(128, 0, 0);
    QTest::newRow("opaque") << plain << "#123456" << qRgb(0x12, 0x34, 0x56);
    QTest::newRow("UTF-16 LE") << IniFile::Encoding::Utf16Le << "#123456" << qRgb(0x12, 0x34, 0x56);
    QTest::newRow("UTF-16 BE, half red")
        << IniFile::Encoding::Utf16Be << "#80ff0000" << qRgb(128, 0, 0);
    QTest::newRow("UTF-8 with mark")
        << IniFile::Encoding::Utf8Bom << "#123456" << qRgb(0x12, 0x34, 0x56);
}

void TestSettingsRoundTripE2E::unchangedDialogKeepsFile()
{
    QFETCH(IniFile::Encoding, encoding);
    QFETCH(QString, color);
    QFETCH(QRgb, preview);

    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    const QString text = "[General]\r\nColor=" + color +
                         "\r\nContour=false\r\nCount=7\r\nMode=3\r\nNote=gr\u00fc\u00dfe\r\n";
    QVERIFY(app.writeIni(IniFile::encode(text, encoding)));
    app.start({});

    XSession::Window dialog;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &dialog,
                               [&] { return app.isRunning(); }));
    // The preview shows the stored ground, so the values were read.
    QVERIFY(waitUntil(
        [&] {
            // The dialog centres itself once shown: look where it is now.
            const QList<XSession::Window> now = x.windowsNamed(QStringLiteral("Settings"));
            if (now.size() == 1)
                dialog = now.first();
            const QRect frame(dialog.absolute, dialog.geometry.size());
            return fractionFar(x.screenshot(), preview, frame) < 0.8;
        },
        30000));
    QVERIFY(pressKeyIn(x, dialog.id, QStringLiteral("Escape")));
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.exitCode(), 0);

    // Nothing changed: the file stays as it was, byte for byte.
    QCOMPARE(app.readIni(), IniFile::encode(text, encoding));
}

void TestSettingsRoundTripE2E::changeEditsOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("link");        // Orbelune.ini a symbolic link to target.ini
    QTest::addColumn<bool>("change");      // the mode typed as 7 before closing
    QTest::addColumn<QByteArray>("after"); // the file after; empty: as before
    QTest::addColumn<QByteArray>("kept");  // Orbelune.ini.unreadable after; empty: none

    const auto rows = [](const char *tag, const QByteArray &bytes, const QByteArray &mode7,
                         bool link = false) {
        QTest::newRow(qPrintable(QStringLiteral("%1, unchanged").arg(tag)))
            << bytes << link << false << QByteArray() << QByteArray();
        QTest::newRow(qPrintable(QStringLiteral("%1, changed").arg(tag)))
            << bytes << link << true << mode7 << QByteArray();
    };
    rows("comments", "; mine\n# also mine\n\n[General]\nMode=4\nColor=red ; red\n",
         "; mine\n# also mine\n\n[General]\nMode=7\nColor=red ; red\n");
    rows("CRLF", "[General]\r\nColor=red\r\nMode=4\r\n", "[General]\r\nColor=red\r\nMode=7\r\n");
    rows("Latin-1 byte",
         "[General]\nName=Gr\xfc\xdf"
         "e\nMode=4\n",
         "[General]\nName=Gr\xfc\xdf"
         "e\nMode=7\n");
    rows("emoji in a comment", "; my note \xf0\x9f\x98\x80\n[General]\nMode=4\n",
         "; my note \xf0\x9f\x98\x80\n[General]\nMode=7\n");
    rows("odd section", "[a/a/]\nk=1\n[General]\nMode=4\n", "[a/a/]\nk=1\n[General]\nMode=7\n");
    rows("UTF-16",
         IniFile::encode(QStringLiteral("; gr\u00fc\u00dfe\r\n[General]\r\nMode=4\r\n"),
                         IniFile::Encoding::Utf16Le),
         IniFile::encode(QStringLiteral("; gr\u00fc\u00dfe\r\n[General]\r\nMode=7\r\n"),
                         IniFile::Encoding::Utf16Le));
    rows("symbolic link", "[General]\nCount=3\nMode=4\n", "[General]\nCount=3\nMode=7\n", true);

    // No text to use: a change goes into a fresh file, the old one kept.
    QByteArray noise(4096, '\0');
    QRandomGenerator random(41);
    for (char &c : noise)
        c = char(random.bounded(256));
    QTest::newRow("binary, unchanged") << noise << false << false << QByteArray() << QByteArray();
    QTest::newRow("binary, changed")
        << noise << false << true
        << QByteArray("[General]\nColor=#808080\nContour=true\nCount=5\nMode=7\n") << noise;
}

// Every byte the user did not change stays: comments, line ends, encoding,
// sections QSettings would rewrite, the link to the file.
void TestSettingsRoundTripE2E::changeEditsOnlyItsLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, link);
    QFETCH(bool, change);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, kept);

    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    const QString target = QDir(app.directory()).filePath(QStringLiteral("target.ini"));
    if (link) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        QVERIFY(QFile::link(QStringLiteral("target.ini"), app.iniPath()));
    } else {
        QVERIFY(app.writeIni(bytes));
    }
    app.start({});

    XSession::Window dialog;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &dialog,
                               [&] { return app.isRunning(); }));
    if (change) {
        QVERIFY(pressKeyIn(x, dialog.id, QStringLiteral("Tab")));
        QVERIFY(x.xdotool({QStringLiteral("type"), QStringLiteral("7")}));
    }
    QVERIFY(pressKeyIn(x, dialog.id, QStringLiteral("Escape")));
    if (!kept.isEmpty()) {
        XSession::Window box;
        QVERIFY(waitForShownWindow(x, QStringLiteral("Settings saved"), &box,
                                   [&] { return app.isRunning(); }));
        QVERIFY(pressKeyIn(x, box.id, QStringLiteral("Return")));
    }
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.exitCode(), 0);

    QCOMPARE(app.readIni(), after.isEmpty() ? bytes : after);
    QCOMPARE(QFileInfo(app.iniPath()).isSymLink(), link);
    QStringList expected{QStringLiteral("Orbelune.ini")};
    if (link)
        expected << QStringLiteral("target.ini");
    if (!kept.isEmpty()) {
        expected << QStringLiteral("Orbelune.ini.unreadable");
        QFile f(app.iniPath() + QStringLiteral(".unreadable"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kept);
    }
    // No lock, temporary or other file left beside it.
    QCOMPARE(QDir(app.directory())
                 .entryList({QStringLiteral("Orbelune.ini*"), QStringLiteral("target*"),
                             QStringLiteral(".*")},
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name),
             expected);
}

void TestSettingsRoundTripE2E::saverShowsTranslucentGroundOverBlack_data()
{
    QTest::addColumn<IniFile::Encoding>("encoding");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QRgb>("ground");

    const auto plain = IniFile::Encoding::Plain;
    QTest::newRow("transparent") << plain << "transparent" << qRgb(0, 0, 0);
    QTest::newRow("clear red") << plain << "#00ff0000" << qRgb(0, 0, 0);
    QTest::newRow("half red") << plain << "#80ff0000" << qRgb(128, 0, 0);
    QTest::newRow("half white") << plain << "#80ffffff" << qRgb(128, 128, 128);
    // What the saver showed as black with no bubbles.
    QTest::newRow("UTF-16 LE, opaque")
        << IniFile::Encoding::Utf16Le << "#123456" << qRgb(0x12, 0x34, 0x56);
}

// A ground that is not opaque lies over black, as on a screen switched off,
// never over the desktop or a window-system grey.
void TestSettingsRoundTripE2E::saverShowsTranslucentGroundOverBlack()
{
    QFETCH(IniFile::Encoding, encoding);
    QFETCH(QString, color);
    QFETCH(QRgb, ground);

    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QVERIFY(
        app.writeIni(IniFile::encode("[General]\r\nColor=" + color + "\r\nCount=3\r\n", encoding)));
    app.start({QStringLiteral("/s")});

    // The ground everywhere but under three bubbles.
    double far = 1.0;
    QVERIFY2(waitUntil(
                 [&] {
                     far = fractionFar(x.screenshot(), ground, QRect(0, 0, 1280, 800));
                     return far > 0.0005 && far < 0.6;
                 },
                 30000),
             qPrintable(QStringLiteral("%1 of the screen is not the ground").arg(far)));

    XSession::Window window;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Orbelune"), &window,
                               [&] { return app.isRunning(); }));
    QVERIFY(pressKeyIn(x, window.id, QStringLiteral("Escape")));
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestSettingsRoundTripE2E)
#include "tst_settingsroundtrip_e2e.moc"
