// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "inieditor.h"
#include "inifile.h"
#include "qtbubbles.h"

#include "lockedpath.h"
#include "settingslocation.h"

#include <QtTest>

#include <unistd.h>

// The four settings in Orbelune.ini: what the canvas reads from a file and
// what it writes back.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before all tests and init() before each data row. A slot
    // named x_data() fills the table whose columns x() fetches by name, so a renamed column must
    // change in both. The tests run in the order declared here.
    void initTestCase();
    void init();
    void load_data();
    void load();
    void save_data();
    void save();
    void saveKeepsHandMadeEntries();
    void unreadableFileGivesNeutralValues();
    void colorSurvivesUnchangedSave_data();
    void colorSurvivesUnchangedSave();
    void encodedFileKeepsItsEncoding_data();
    void encodedFileKeepsItsEncoding();
    void undecodableTextIsEditedInPlace_data();
    void undecodableTextIsEditedInPlace();
    void editorChangesOnlyItsLines_data();
    void editorChangesOnlyItsLines();
    void locationRule_data();
    void locationRule();
    void firstSaveMovesToUserFile();
    void packagedProgramTakesSystemDefaults();
    void noWritablePlaceTouchesNothing();
    void staleLockIsTakenOver_data();
    void staleLockIsTakenOver();

private:
    // Holds the files of the tests that use path. QTemporaryDir deletes the folder when the test
    // object is destroyed.
    QTemporaryDir dir;
    // Set anew by init() for each data row; there is no file at it until the test or the canvas
    // writes one.
    QString path;
};

// addColumn() and QFETCH carry the cells through Qt's meta-type system, so a column's type has to
// be known to it.
Q_DECLARE_METATYPE(QColor)
Q_DECLARE_METATYPE(IniFile::Encoding)

void TestSettingsFile::initTestCase()
{
    QVERIFY(dir.isValid());
    // The canvas reads the file beside the executable first: there must be none.
    QVERIFY2(!QFile::exists(QCoreApplication::applicationDirPath() + "/Orbelune.ini"),
             "remove the stray Orbelune.ini beside the test");
}

// Gives each data row a path of its own, made from its tag.
void TestSettingsFile::init()
{
    // In hex any tag makes a usable file name, whatever blanks, slashes or brackets it has: "Mode
    // -1" becomes 4d6f6465202d31.ini. Hex doubles the length, so a tag beyond some 120 characters
    // would pass the 255 bytes that file systems commonly allow for a name. A test without rows
    // has no tag and gets just ".ini".
    path = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).toUtf8().toHex() + ".ini");
    // Rows of different tests may share a tag, and with it the path: "transparent" occurs in
    // save_data() and in colorSurvivesUnchangedSave_data(). Without this the second would start
    // from the first one's file.
    QFile::remove(path);
}

// Replaces whatever the file held, byte for byte and without text translation, so CRLF and UTF-16
// arrive as given. The folder must exist already: opening fails otherwise and the result is false.
static bool writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == qint64(text.size());
}

// A file that cannot be opened gives a marker text instead of an empty array, so a comparison
// tells a missing file from an empty one and shows it in the failure message.
static QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Each row pairs a file's bytes with the four values the canvas must hold after loading them. A
// text that does not convert gives the neutral value of its type: false, 0 or no colour.
void TestSettingsFile::load_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("color"); // invalid: no colour

    const QColor none;
    const QColor grey(128, 128, 128);
    // For the rows with a file: exists is true in all of them.
    auto row = [](const char *tag, const QByteArray &ini, bool contour, int count, int mode,
                  const QColor &color) {
        QTest::newRow(tag) << true << ini << contour << count << mode << color;
    };
    // Defaults (true, 5, 0, grey) belong to a missing file alone. Once a file exists, a key
    // missing from it reads as neutral, as the next two rows show: an empty file gives a count of
    // 0, not 5.
    QTest::newRow("no file: defaults") << false << QByteArray() << true << 5 << 0 << grey;
    row("empty file", "", false, 0, 0, none);
    row("only Count=12", "Count=12\n", false, 12, 0, none);
    row("all four", "[General]\nContour=true\nCount=7\nMode=13\nColor=#102030\n", true, 7, 13,
        QColor(0x10, 0x20, 0x30));
    row("CRLF line ends", "[General]\r\nContour=true\r\nCount=3\r\nColor=blue\r\n", true, 3, 0,
        QColor(0, 0, 255));

    // The outcome is that of QVariant::toBool() on a text: "false" in any case, "0" and the empty
    // text are false, everything else is true. That is why "no" and "off" switch the rim on.
    row("Contour FALSE", "Contour=FALSE\n", false, 0, 0, none);
    row("Contour 0", "Contour=0\n", false, 0, 0, none);
    row("Contour empty", "Contour=\n", false, 0, 0, none);
    row("Contour no", "Contour=no\n", true, 0, 0, none);
    row("Contour off", "Contour=off\n", true, 0, 0, none);
    row("Contour 1", "Contour=1\n", true, 0, 0, none);
    row("Contour yes", "Contour=yes\n", true, 0, 0, none);

    // The whole text must be a decimal int. 2147483647 is taken, one more overflows and gives 0
    // rather than a clamped value; a fraction or a hex prefix gives 0 too. Negative numbers come
    // through unchanged.
    row("Count abc", "Count=abc\n", false, 0, 0, none);
    row("Count -3", "Count=-3\n", false, -3, 0, none);
    row("Count INT_MAX", "Count=2147483647\n", false, 2147483647, 0, none);
    row("Count one above INT_MAX", "Count=2147483648\n", false, 0, 0, none);
    row("Count 99999999999999", "Count=99999999999999\n", false, 0, 0, none);
    row("Count fraction", "Count=2.5\n", false, 0, 0, none);
    // QSettings splits an unquoted value at its commas into a list, and a list of two has no int
    // value. The colour list below fails in the same way.
    row("Count list", "Count=1,2\n", false, 0, 0, none);
    row("Count hex", "Count=0x10\n", false, 0, 0, none);

    // Loading does not check the range of a mode: the number is kept as written, so that a later
    // save can write the same number back.
    row("Mode 999", "Mode=999\n", false, 0, 999, none);
    row("Mode -1", "Mode=-1\n", false, 0, -1, none);

    row("Color red", "Color=red\n", false, 0, 0, QColor(255, 0, 0));
    row("Color steelblue", "Color=steelblue\n", false, 0, 0, QColor(70, 130, 180));
    // Three digits are doubled one by one: F80 becomes ff, 88, 00, which is 255, 136, 0.
    row("Color #F80", "Color=#F80\n", false, 0, 0, QColor(255, 136, 0));
    // With eight digits the alpha comes first, as QColor reads #AARRGGBB: 80 is an alpha of 128
    // and ff0000 the red. The QColor constructor takes alpha last.
    row("Color with alpha", "Color=#80ff0000\n", false, 0, 0, QColor(255, 0, 0, 128));
    // Nine digits are three per channel and twelve are four; of each, the high eight bits remain:
    // fff, 000, fff gives 255, 0, 255.
    row("Color 9 digits", "Color=#fff000fff\n", false, 0, 0, QColor(255, 0, 255));
    row("Color 12 digits", "Color=#ffff00000000\n", false, 0, 0, QColor(255, 0, 0));
    // A valid colour with an alpha of 0, not to be confused with the invalid colour of the rows
    // below.
    row("Color transparent", "Color=transparent\n", false, 0, 0, QColor(0, 0, 0, 0));
    row("Color garbage", "Color=garbage\n", false, 0, 0, none);
    row("Color 5 digits", "Color=#12345\n", false, 0, 0, none);
    row("Color empty", "Color=\n", false, 0, 0, none);
    row("Color list", "Color=10, 20, 30\n", false, 0, 0, none);

    // Keys before any section and keys under [General] are the same group to QSettings, so both
    // spellings must load alike.
    row("keys under [General]", "[General]\nCount=12\nMode=3\n", false, 12, 3, none);
    row("key of another section", "[Other]\nCount=12\nContour=true\n", false, 0, 0, none);
    row("key in other case", "count=12\nCONTOUR=true\n", false, 0, 0, none);
    // Lines that do not parse must not cost the others their values: Count=4 is still found among
    // an unclosed section, a line without a key, one without an equals sign and bytes that are no
    // text.
    row("broken lines", "[General\n=5\nCount\nCount=4\n\x01\x02=\xff\n", false, 4, 0, none);
}

// Loads one row's file into a fresh canvas and compares all four settings, then checks that the
// disk is as it was.
void TestSettingsFile::load()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, ini);
    QFETCH(bool, contour);
    QFETCH(int, count);
    QFETCH(int, mode);
    QFETCH(QColor, color);
    if (exists)
        QVERIFY(writeFile(path, ini));

    QtBubbles canvas;
    canvas.iniPath = path;
    canvas.loadSettings();
    QCOMPARE(canvas.contour, contour);
    QCOMPARE(canvas.count, count);
    QCOMPARE(canvas.mode, mode);
    // Validity is compared on its own because an invalid QColor has the rgba() of opaque black:
    // the numbers alone would take black for no colour.
    QCOMPARE(canvas.color.isValid(), color.isValid());
    if (color.isValid())
        QCOMPARE(canvas.color.rgba(), color.rgba());
    // Reading never writes.
    if (exists)
        QCOMPARE(readFile(path), ini);
    else
        QVERIFY(!QFile::exists(path));
}

// An empty text in the last column stands for "no file expected"; save() branches on it.
void TestSettingsFile::save_data()
{
    QTest::addColumn<bool>("contour");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QByteArray>("text");

    // Nothing changed: no file is made.
    QTest::newRow("defaults") << true << 5 << 0 << QColor(Qt::darkGray) << QByteArray();
    // With no file to start from, one changed setting writes all four, the unchanged ones with
    // their defaults, in alphabetical order of the keys.
    QTest::newRow("one change, the rest defaults")
        << true << 5 << 2 << QColor(Qt::darkGray)
        << QByteArray("[General]\nColor=#808080\nContour=true\nCount=5\nMode=2\n");
    // There is no spelling for an invalid colour, so it is stored as black. It therefore reads
    // back as a valid colour, which save() allows for in its last comparisons.
    QTest::newRow("invalid colour")
        << false << 12 << 0 << QColor()
        << QByteArray("[General]\nColor=#000000\nContour=false\nCount=12\nMode=0\n");
    // A colour that is not opaque is written with eight digits, alpha first; opaque ones get six.
    QTest::newRow("alpha kept")
        << true << 1 << 3 << QColor(255, 0, 0, 128)
        << QByteArray("[General]\nColor=#80ff0000\nContour=true\nCount=1\nMode=3\n");
    QTest::newRow("transparent")
        << true << 1 << 3 << QColor(Qt::transparent)
        << QByteArray("[General]\nColor=#00000000\nContour=true\nCount=1\nMode=3\n");
    QTest::newRow("out of range kept")
        << false << -3 << 999 << QColor(255, 136, 0)
        << QByteArray("[General]\nColor=#ff8800\nContour=false\nCount=-3\nMode=999\n");
    // The lowest int is written as a difference because 2147483648 does not fit an int: its
    // negation would have a wider type, and the cell must be exactly an int to match its column.
    QTest::newRow("extremes") << false << 2147483647 << -2147483647 - 1 << QColor(1, 2, 3)
                              << QByteArray(
                                     "[General]\nColor=#010203\nContour=false\nCount=2147483647\n"
                                     "Mode=-2147483648\n");
}

// Sets the row's values on a canvas that has loaded, saves, and compares the file's bytes; a
// second canvas then reads the file back.
void TestSettingsFile::save()
{
    QFETCH(bool, contour);
    QFETCH(int, count);
    QFETCH(int, mode);
    QFETCH(QColor, color);
    QFETCH(QByteArray, text);

    QtBubbles canvas;
    canvas.iniPath = path;
    // Loading comes first, here from a missing file, so the canvas has the defaults as the state
    // its changes are judged against. The "defaults" row sets the same values again and must count
    // as unchanged.
    canvas.loadSettings();
    canvas.contour = contour;
    canvas.count = count;
    canvas.mode = mode;
    canvas.color = color;
    canvas.saveSettings();
    if (text.isEmpty()) {
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(readFile(path), text);
    // Saving leaves the canvas alone.
    QCOMPARE(canvas.count, count);
    QCOMPARE(canvas.color, color);

    // And what was written reads back as written.
    QtBubbles again;
    again.iniPath = path;
    again.loadSettings();
    QCOMPARE(again.contour, contour);
    QCOMPARE(again.count, count);
    QCOMPARE(again.mode, mode);
    // name() leaves out validity and alpha: an invalid colour and the black stored for it both
    // give #000000. The full value, alpha included, is compared only where the colour was valid.
    QCOMPARE(again.color.name(), color.name());
    if (color.isValid())
        QCOMPARE(again.color.rgba(), color.rgba());
}

// The file lacks Contour and Color and has a key and a section the canvas does not know. An
// unchanged save must leave every byte, and a changed one may add just its own line.
void TestSettingsFile::saveKeepsHandMadeEntries()
{
    const QByteArray handMade = "[General]\nCount=12\nMine=hand made\n\n[Other]\nkey=value\n";
    QVERIFY(writeFile(path, handMade));
    QtBubbles canvas;
    canvas.iniPath = path;
    canvas.loadSettings();
    // An empty path in the outcome means that nothing was written.
    QCOMPARE(canvas.saveSettings().path, QString());
    QCOMPARE(readFile(path), handMade);
    // Only the change is added: missing keys stay missing, and read the same.
    canvas.mode = 3;
    // Mode goes to the end of [General], before the blank line and the next section; there it
    // would belong to [Other].
    canvas.saveSettings();
    QCOMPARE(readFile(path), QByteArray("[General]\nCount=12\nMine=hand made\nMode=3\n\n"
                                        "[Other]\nkey=value\n"));
}

// Shares the path ".ini" with saveKeepsHandMadeEntries(), which has no rows either. The folder
// made here outlives the test, as QFile::remove() in init() deletes files only, so this test has
// to stay the later of the two.
void TestSettingsFile::unreadableFileGivesNeutralValues()
{
    // A directory where the file should be: it exists, but yields no values.
    QVERIFY(QDir().mkpath(path));
    QtBubbles canvas;
    canvas.iniPath = path;
    // The parent folder does not exist yet: the save below has to create it along with the file.
    canvas.userIniPath = dir.filePath("unreadable-user/Orbelune.ini");
    canvas.loadSettings();
    QCOMPARE(canvas.contour, false);
    QCOMPARE(canvas.count, 0);
    QCOMPARE(canvas.mode, 0);
    QVERIFY(!canvas.color.isValid());
    // The canvas remembers which file it could not read, so the neutral values it shows are not
    // taken for the user's settings when it saves.
    QCOMPARE(canvas.unreadPath(), path);
    // Closed without a change: nothing is written anywhere.
    QCOMPARE(canvas.saveSettings().path, QString());
    QVERIFY(!QFileInfo::exists(canvas.userIniPath));
    // It cannot be written either: a change goes to the user's own file, and
    // what was not read takes the defaults, not the values shown.
    canvas.mode = 2;
    // The canvas shows a count of 0 and no rim, yet the new file gets Count=5 and Contour=true: of
    // the values in memory, only the changed mode is written.
    QCOMPARE(canvas.saveSettings().path, canvas.userIniPath);
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(readFile(canvas.userIniPath),
             QByteArray("[General]\nColor=#808080\nContour=true\nCount=5\nMode=2\n"));
}

// Spellings that would not survive being parsed and written anew: a name would turn into digits,
// capital digits into small ones, and #ffff0000, being opaque, would lose its alpha digits.
void TestSettingsFile::colorSurvivesUnchangedSave_data()
{
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("transparent") << QByteArray("transparent");
    QTest::newRow("clear red") << QByteArray("#00ff0000");
    QTest::newRow("half red") << QByteArray("#80ff0000");
    QTest::newRow("almost opaque") << QByteArray("#FEFF0000");
    QTest::newRow("opaque with alpha digits") << QByteArray("#ffff0000");
    QTest::newRow("opaque") << QByteArray("#ff0000");
    QTest::newRow("name") << QByteArray("steelblue");
    // Not a colour at all, so the canvas loads an invalid one; the text must stay in the file even
    // so, at its full length.
    QTest::newRow("1000 characters") << QByteArray(1000, 'c');
}

// A dialog opened and closed with another change loads and saves: the colour
// the user wrote stays as written, and comes back as the same colour.
void TestSettingsFile::colorSurvivesUnchangedSave()
{
    QFETCH(QByteArray, stored);
    QVERIFY(writeFile(path, "[General]\nColor=" + stored + "\nContour=true\nCount=5\nMode=0\n"));

    QtBubbles canvas;
    canvas.iniPath = path;
    canvas.loadSettings();
    const QRgb loaded = canvas.color.rgba();
    // Some setting has to change, or the save would write nothing and the test would pass without
    // trying the colour line.
    canvas.mode = 1;
    canvas.saveSettings();
    QCOMPARE(readFile(path), "[General]\nColor=" + stored + "\nContour=true\nCount=5\nMode=1\n");

    QtBubbles again;
    again.iniPath = path;
    again.loadSettings();
    QCOMPARE(again.color.rgba(), loaded);
}

// One text in four encodings. The euro sign and the accented letters take different bytes in each,
// so a file rewritten in another encoding cannot match.
void TestSettingsFile::encodedFileKeepsItsEncoding_data()
{
    QTest::addColumn<IniFile::Encoding>("encoding");
    QTest::addColumn<QString>("text");

    // As Notepad saves it: CRLF, comments, a hand-made key beyond Latin-1.
    const QString notepad = QStringLiteral("; Orbelune\r\n[General]\r\nColor=#80102030\r\n"
                                           "Contour=false\r\nCount=7\r\nMode=13\r\n"
                                           "Note=gr\u00fc\u00dfe \u20ac\r\n");
    QTest::newRow("UTF-16 LE") << IniFile::Encoding::Utf16Le << notepad;
    QTest::newRow("UTF-16 BE") << IniFile::Encoding::Utf16Be << notepad;
    QTest::newRow("UTF-8 with mark") << IniFile::Encoding::Utf8Bom << notepad;
    QTest::newRow("UTF-8") << IniFile::Encoding::Plain << notepad;
}

void TestSettingsFile::encodedFileKeepsItsEncoding()
{
    QFETCH(IniFile::Encoding, encoding);
    QFETCH(QString, text);
    QVERIFY(writeFile(path, IniFile::encode(text, encoding)));

    QtBubbles canvas;
    canvas.iniPath = path;
    canvas.loadSettings();
    QCOMPARE(canvas.contour, false);
    QCOMPARE(canvas.count, 7);
    QCOMPARE(canvas.mode, 13);
    // The file's #80102030 has alpha first, the constructor has it last.
    QCOMPARE(canvas.color, QColor(0x10, 0x20, 0x30, 0x80));

    // Saved with one change: the same encoding, and only that line changed;
    // the comment and the line ends stay.
    canvas.count = 8;
    canvas.saveSettings();
    const QByteArray bytes = readFile(path);
    // The expected bytes are the original text with one digit replaced, encoded the same way, so a
    // lost byte order mark, comment or CRLF would show up here.
    QCOMPARE(bytes, IniFile::encode(QString(text).replace("Count=7", "Count=8"), encoding));

    // Saved again without a change, the file stays byte for byte.
    canvas.saveSettings();
    // After the first save the canvas must count 8 as the stored value: otherwise it would still
    // see a change and write again.
    QCOMPARE(readFile(path), bytes);
}

void TestSettingsFile::undecodableTextIsEditedInPlace_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved"); // after Count=9

    // The two texts differ in a single digit, so each row's expected bytes are its input with that
    // digit changed and the odd part untouched.
    const QString text = QStringLiteral("[General]\r\nCount=7\r\n");
    const QString changed = QStringLiteral("[General]\r\nCount=9\r\n");
    const auto utf16 = [](const QString &t) {
        return IniFile::encode(t, IniFile::Encoding::Utf16Le);
    };
    // UTF-16 text has an even number of bytes: the mark and 20 characters make 42. The added byte
    // makes 43, and the last one belongs to no character.
    QTest::newRow("odd byte at the end") << utf16(text) + 'x' << utf16(changed) + 'x';
    // A lone high surrogate in a value.
    const QByteArray lone = utf16(QStringLiteral("Note=a")).mid(2) + QByteArray("\x00\xd8", 2);
    // The two bytes are U+D800 in little-endian order, a high surrogate with no low one after it;
    // their length is given because the first is zero. mid(2) cuts the byte order mark off the
    // added line, as the text before it already has one.
    QTest::newRow("lone surrogate") << utf16(text) + lone << utf16(changed) + lone;
    // The byte e9 is an accented e in Latin-1. In UTF-8 it would open a sequence of three bytes,
    // and the line feed after it cannot continue one.
    QTest::newRow("UTF-8 mark, bytes beyond UTF-8")
        << QByteArray("\xef\xbb\xbf[General]\nCount=7\nNote=caf\xe9\n")
        << QByteArray("\xef\xbb\xbf[General]\nCount=9\nNote=caf\xe9\n");
    // QSettings loses characters beyond the Basic Multilingual Plane: its
    // writer could not keep them.
    const QString emoji = QStringLiteral("; my note \U0001F600\r\nNote=\U0001F600\r\n");
    // The emoji come before the value to change. Each takes two UTF-16 units or four UTF-8 bytes,
    // so a position counted in whole characters would miss the digit.
    QTest::newRow("UTF-16, emoji") << utf16(emoji + text) << utf16(emoji + changed);
    QTest::newRow("UTF-8, emoji") << IniFile::encode(emoji + text, IniFile::Encoding::Plain)
                                  << IniFile::encode(emoji + changed, IniFile::Encoding::Plain);
}

// What does not decode cleanly, or could not be written back by QSettings,
// is edited where it stands: only the changed value's bytes change.
void TestSettingsFile::undecodableTextIsEditedInPlace()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    QVERIFY(writeFile(path, bytes));

    QtBubbles canvas;
    canvas.iniPath = path;
    canvas.loadSettings();
    QCOMPARE(canvas.count, 7);
    canvas.count = 9;
    // An empty problem means that the save succeeded.
    QCOMPARE(canvas.saveSettings().problem, QString());
    QCOMPARE(readFile(path), saved);
    QtBubbles again;
    again.iniPath = path;
    again.loadSettings();
    QCOMPARE(again.count, 9);
}

// The rules for placing an edit: an existing value is replaced where it stands, a missing key gets
// a line of its own in the top-level group, and all other characters stay.
void TestSettingsFile::editorChangesOnlyItsLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("changes"); // Key=text, in order
    QTest::addColumn<bool>("anyCase");        // keys that differ in case are one
    QTest::addColumn<QString>("newLine");
    QTest::addColumn<QString>("edited");

    const QStringList mode{"Mode=7"};
    const QString lf = QStringLiteral("\n");
    // The usual case: keys compared with case, and a line feed as the line end for a text that has
    // none to copy.
    const auto row = [&](const char *tag, const QString &text, const QStringList &changes,
                         const QString &edited) {
        QTest::newRow(tag) << text << changes << false << lf << edited;
    };
    row("value replaced", "[General]\nCount=3\nMode=1\n", mode, "[General]\nCount=3\nMode=7\n");
    // In a value an unquoted semicolon starts a comment, so the value ends before the blank in
    // front of it.
    row("comments and blank lines stay", "; a\n# b\n\n[General]\nMode=1 ; why\n\n", mode,
        "; a\n# b\n\n[General]\nMode=7 ; why\n\n");
    row("blanks around the value stay", "  Mode =  1 \t\n", mode, "  Mode =  7 \t\n");
    row("empty value", "Mode=\nCount=1\n", mode, "Mode=7\nCount=1\n");
    row("CRLF", "[General]\r\nMode=1\r\nCount=2\r\n", mode, "[General]\r\nMode=7\r\nCount=2\r\n");
    row("added after the last top-level key", "[General]\r\nCount=3\r\n\r\n[Other]\r\nx=1\r\n",
        mode, "[General]\r\nCount=3\r\nMode=7\r\n\r\n[Other]\r\nx=1\r\n");
    // B=2 ends in a bare line feed while its neighbours have CRLF. The new line copies the one
    // directly before it, not the majority.
    row("added with the line end of the line before", "A=1\r\nB=2\n[X]\r\n", mode,
        "A=1\r\nB=2\nMode=7\n[X]\r\n");
    // The last line has no line end to copy, so the CRLF used earlier in the text is taken instead
    // of the line feed passed in; the text still ends without one.
    row("added after a last line without line end", "[General]\r\nCount=3", mode,
        "[General]\r\nCount=3\r\nMode=7");
    // The section name counts in any case, so [general] is the top-level group. Mode under [Other]
    // is a different key and stays 1.
    row("added after a [General] without keys", "; c\n[general]\n\n[Other]\nMode=1\n", mode,
        "; c\n[general]\nMode=7\n\n[Other]\nMode=1\n");
    // Without a [General] section the line has to stand before the first section header, or it
    // would become a key of [Other].
    row("added before the first section", "; c\r\n[Other]\r\nMode=1\r\n", mode,
        "; c\r\nMode=7\r\n[Other]\r\nMode=1\r\n");
    // QSettings writes the percent sign to tell a group really named General from the top-level
    // keys, so the Mode in there is not the one to change.
    row("[%General] is a group of its own", "[%General]\nMode=1\n", mode,
        "Mode=7\n[%General]\nMode=1\n");
    row("odd section stays", "[a/a/]\nk=1\n[General]\nCount=1\n", mode,
        "[a/a/]\nk=1\n[General]\nCount=1\nMode=7\n");
    // The top-level lines and [General] are one group in which the later entry wins: changing
    // Mode=1 would have no effect on what is read. The one in [X] is later still but belongs to
    // another group.
    row("the last of duplicates", "Mode=1\n[General]\nMode=2\n[X]\nMode=3\n", mode,
        "Mode=1\n[General]\nMode=7\n[X]\nMode=3\n");
    // %64 is the escape for d, so this key is Mode. It is matched in its decoded form and kept in
    // its written one.
    row("escaped key", "Mo%64e=1\n", mode, "Mo%64e=7\n");
    row("key in another case is another key", "mode=1\n", mode, "mode=1\nMode=7\n");
    // When case does not count, both lines are the same key and the last one is again the one to
    // change, keeping its spelling.
    QTest::newRow("key in another case, one key")
        << QString("mode=1\nMODE=2\n") << mode << true << lf << QString("mode=1\nMODE=7\n");
    // A backslash at the line end carries the value on into the next line, so both lines are
    // replaced; a leftover "2" would be a broken line.
    row("continued value", "Mode=1\\\n2\nCount=3\n", mode, "Mode=7\nCount=3\n");
    // Inside quotes neither the semicolon nor the equals sign ends anything: the value runs to the
    // closing quote, and the comment after it stays.
    row("quoted value with = and ;", "Mode=\"a;b=c\" ; note\n", mode, "Mode=7 ; note\n");
    row("a key in a comment is no key", "; Mode=1\nCount=2\n", mode, "; Mode=1\nCount=2\nMode=7\n");
    row("Latin-1 and emoji stay", "; gr\u00fc\u00dfe \U0001F600\nMode=1\nNote=\u00fc\n", mode,
        "; gr\u00fc\u00dfe \U0001F600\nMode=7\nNote=\u00fc\n");
    // Present keys keep their place in the text, whatever the order of the changes; the missing
    // one is added after the last key.
    row("several", "[General]\nColor=red\nMode=1\n", {"Mode=7", "Color=#ff8800", "Count=5"},
        "[General]\nColor=#ff8800\nMode=7\nCount=5\n");
    // A last line that would swallow what follows it: the new line goes before.
    row("open quote at the end", "Count=1\nNote=a\"b\n", mode, "Count=1\nMode=7\nNote=a\"b\n");
    // A line added after this one would be read as the rest of the note.
    row("continuation at the end", "Note=a\\\n", mode, "Mode=7\nNote=a\\\n");
    row("empty text", "", mode, "Mode=7\n");
    QTest::newRow("empty text, Windows")
        << QString() << mode << false << QString("\r\n") << QString("Mode=7\r\n");
}

void TestSettingsFile::editorChangesOnlyItsLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, changes);
    QFETCH(bool, anyCase);
    QFETCH(QString, newLine);
    QFETCH(QString, edited);

    QList<IniEditor::Value> values;
    // Split at the first equals sign only: section('=', 1) returns everything after it, so a new
    // value may contain more of them.
    for (const QString &change : changes)
        values.append({change.section('=', 0, 0), change.section('=', 1)});
    const QString result =
        IniEditor::edited(text, values, anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive, newLine);
    QCOMPARE(result, edited);

    // QSettings reads the new values from it: the line changed is the one it reads.
    if (anyCase)
        return; // this platform's QSettings tells case apart
    QVERIFY(writeFile(path, result.toUtf8()));
    QSettings settings(path, QSettings::IniFormat);
    // The file was just written as UTF-8; without a codec QSettings in Qt 5 would read the bytes
    // beyond ASCII as Latin-1.
    settings.setIniCodec("UTF-8");
    for (const IniEditor::Value &value : qAsConst(values))
        QCOMPARE(settings.value(value.key).toString(), value.text);
}

namespace {

// Lists files and folders, hidden ones too, so that a forgotten probe or lock file shows up when
// two listings are compared. Sorted because QDirIterator promises no order. The listing has names
// only: a changed content would not be noticed.
QStringList filesUnder(const QString &path)
{
    QStringList found;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

} // namespace

void TestSettingsFile::locationRule_data()
{
    QTest::addColumn<QString>("beside"); // none, file, folder (in its place)
    QTest::addColumn<QString>("locked"); // nothing, folder, file
    QTest::addColumn<bool>("userFile");
    QTest::addColumn<QString>("read"); // beside or user
    QTest::addColumn<QString>("write");

    QTest::newRow("portable, no file") << "none"
                                       << "nothing" << false << "beside"
                                       << "beside";
    QTest::newRow("portable, own file") << "file"
                                        << "nothing" << false << "beside"
                                        << "beside";
    // A user file from an earlier install stays unused while the folder is writable.
    QTest::newRow("portable, user file too") << "file"
                                             << "nothing" << true << "beside"
                                             << "beside";
    // Reading and writing may name different files: the user's file does not exist yet, so reading
    // stays with the path beside the program even though nothing is there either.
    QTest::newRow("installed, nothing saved") << "none"
                                              << "folder" << false << "beside"
                                              << "user";
    QTest::newRow("installed, administrator's file") << "file"
                                                     << "folder" << false << "beside"
                                                     << "user";
    QTest::newRow("installed, user has saved") << "file"
                                               << "folder" << true << "user"
                                               << "user";
    // Here the folder is writable and only the file is not, so looking at the folder alone would
    // give the wrong place.
    QTest::newRow("file that cannot be written") << "file"
                                                 << "file" << true << "user"
                                                 << "user";
    QTest::newRow("folder in the file's place") << "folder"
                                                << "nothing" << true << "user"
                                                << "user";
}

// The file beside the executable while it can be written there; otherwise the
// user's own, which is read once it exists.
void TestSettingsFile::locationRule()
{
    QFETCH(QString, beside);
    QFETCH(QString, locked);
    QFETCH(bool, userFile);
    QFETCH(QString, read);
    QFETCH(QString, write);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = root.filePath("program");
    const QString besidePath = program + "/Orbelune.ini";
    const QString userPath = root.filePath("config/orbelune/Orbelune.ini");
    // The rows' names for what lies beside the program, what is locked and
    // which file is taken.
    const QStringList besideKinds{"none", "file", "folder"};
    // Turns the row's word into the path to lock; the empty one means no lock.
    const QHash<QString, QString> lockable{
        {"nothing", QString()}, {"folder", program}, {"file", besidePath}};
    const QHash<QString, QString> files{{"beside", besidePath}, {"user", userPath}};
    // A misspelt word would otherwise pass in silence: value() returns an empty string for an
    // unknown key, and an unknown lock, for one, would simply lock nothing. These checks name the
    // word instead.
    QVERIFY2(besideKinds.contains(beside), qPrintable("nothing beside named " + beside));
    QVERIFY2(lockable.contains(locked), qPrintable("nothing to lock named " + locked));
    QVERIFY2(files.contains(read), qPrintable("no file named " + read));
    QVERIFY2(files.contains(write), qPrintable("no file named " + write));

    QVERIFY(QDir().mkpath(program));
    if (beside == "file")
        QVERIFY(writeFile(besidePath, "[General]\nCount=1\n"));
    if (beside == "folder")
        QVERIFY(QDir().mkpath(besidePath));
    if (userFile) {
        QVERIFY(QDir().mkpath(QFileInfo(userPath).path()));
        QVERIFY(writeFile(userPath, "[General]\nCount=2\n"));
    }
    // Declared after root, so it is destroyed first, while the folder it refers to still exists.
    QScopedPointer<LockedPath> lock;
    if (!lockable.value(locked).isEmpty())
        lock.reset(new LockedPath(lockable.value(locked)));
    // Taken once the lock is in place, so the comparison at the end covers the two decisions
    // alone.
    const QStringList before = filesUnder(root.path());

    QCOMPARE(SettingsLocation::forReading(besidePath, userPath), files.value(read));
    QCOMPARE(SettingsLocation::forWriting(besidePath, userPath), files.value(write));
    // Without a user folder there is only the one file.
    QCOMPARE(SettingsLocation::forReading(besidePath, QString()), besidePath);
    QCOMPARE(SettingsLocation::forWriting(besidePath, QString()), besidePath);
    // Deciding leaves nothing behind.
    QCOMPARE(filesUnder(root.path()), before);
}

// The administrator's file gives the start values; the first save makes the
// user's own file, which is read from then on; the administrator's stays.
void TestSettingsFile::firstSaveMovesToUserFile()
{
    QTemporaryDir root;
    const QString program = root.filePath("program");
    QVERIFY(QDir().mkpath(program));
    const QByteArray admin = "[General]\nColor=#0000ff\nContour=false\nCount=3\nMode=2\n";
    QVERIFY(writeFile(program + "/Orbelune.ini", admin));
    // Only after the administrator's file is written, since nothing can be created in the folder
    // from here on.
    const LockedPath lock(program);

    QtBubbles canvas;
    canvas.iniPath = program + "/Orbelune.ini";
    canvas.userIniPath = root.filePath("home/.config/orbelune/Orbelune.ini");
    canvas.loadSettings();
    QCOMPARE(canvas.count, 3);
    // The loaded values are the state to compare with, wherever they came from: differing from the
    // built-in defaults is no change.
    QVERIFY(!canvas.settingsChanged());
    canvas.mode = 7;
    QVERIFY(canvas.settingsChanged());
    const QtBubbles::SaveOutcome saved = canvas.saveSettings();
    QCOMPARE(saved.path, canvas.userIniPath);
    QCOMPARE(saved.problem, QString());
    // The user's file starts out from the administrator's values, not from the defaults: blue, no
    // rim and a count of 3 are carried over, and only the mode is new.
    QCOMPARE(readFile(canvas.userIniPath),
             QByteArray("[General]\nColor=#0000ff\nContour=false\nCount=3\nMode=7\n"));
    QCOMPARE(readFile(canvas.iniPath), admin);

    QtBubbles again;
    again.iniPath = canvas.iniPath;
    again.userIniPath = canvas.userIniPath;
    again.loadSettings();
    QCOMPARE(again.mode, 7);
    // The second canvas has the same two paths and now finds the user's file, so the mode is 7 and
    // nothing is left to save.
    QVERIFY(!again.settingsChanged());
}

// A packaged program never writes beside itself nor into the system's
// folders, even as root who could: the administrator's defaults come from
// $XDG_CONFIG_DIRS/orbelune, every user's changes go to their own file.
void TestSettingsFile::packagedProgramTakesSystemDefaults()
{
    // The comparison goes by whole path components: /usr and what lies below it are packaged,
    // while /usrlocal/bin merely begins with the same letters.
    QVERIFY(SettingsLocation::isPackaged("/usr/libexec/xscreensaver"));
    QVERIFY(SettingsLocation::isPackaged("/usr"));
    QVERIFY(!SettingsLocation::isPackaged("/usrlocal/bin"));
    QVERIFY(!SettingsLocation::isPackaged("/opt/orbelune"));
    QVERIFY(!SettingsLocation::isPackaged("/home/me/Orbelune"));

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString first = root.filePath("xdg1");
    const QString second = root.filePath("xdg2");
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", (first + ':' + second).toLocal8Bit());
    // Neither folder has a file yet, so the first in the list is named. Once the second has one,
    // the search goes past the empty first.
    QCOMPARE(SettingsLocation::systemDefaults(), first + "/orbelune/Orbelune.ini");
    QVERIFY(QDir().mkpath(second + "/orbelune"));
    const QByteArray admin = "[General]\nColor=#0000ff\nCount=3\n";
    QVERIFY(writeFile(second + "/orbelune/Orbelune.ini", admin));
    // Asked while the variable still has the test's value and compared after the old one is back,
    // so a mismatch there does not leave the test's folders set.
    const QString defaults = SettingsLocation::systemDefaults();
    qputenv("XDG_CONFIG_DIRS", oldDirs);
    QCOMPARE(defaults, second + "/orbelune/Orbelune.ini");

    // Writable as it is here (as for root), and still only read.
    const QString user = root.filePath("home/.config/orbelune/Orbelune.ini");
    // The last argument marks the first path as read-only. It settles the matter without trying
    // the folder, which is writable here.
    QCOMPARE(SettingsLocation::forReading(defaults, user, true), defaults);
    QCOMPARE(SettingsLocation::forWriting(defaults, user, true), user);
    QtBubbles canvas;
    canvas.iniPath = defaults;
    canvas.iniReadOnly = true;
    canvas.userIniPath = user;
    canvas.loadSettings();
    QCOMPARE(canvas.count, 3);
    // Loaded and saved without a change, the defaults do not produce a user file.
    QCOMPARE(canvas.saveSettings().path, QString());
    canvas.mode = 4;
    QCOMPARE(canvas.saveSettings().path, user);
    QCOMPARE(readFile(defaults), admin);
    // The administrator's file has no Contour, and the user's copy does not gain one: it is that
    // text with the one new line.
    QCOMPARE(readFile(user), QByteArray("[General]\nColor=#0000ff\nCount=3\nMode=4\n"));
    // The same question as above with another answer, because the user's file exists now.
    QCOMPARE(SettingsLocation::forReading(defaults, user, true), user);
}

// Both ways out are shut: the program's folder is locked, and the user's folder cannot be made
// because a file has its name.
void TestSettingsFile::noWritablePlaceTouchesNothing()
{
    QTemporaryDir root;
    const QString program = root.filePath("program");
    QVERIFY(QDir().mkpath(program));
    // A file where the user's settings folder would be made.
    QVERIFY(writeFile(root.filePath("config"), "not a folder"));
    const LockedPath lock(program);
    const QStringList before = filesUnder(root.path());

    QtBubbles canvas;
    canvas.iniPath = program + "/Orbelune.ini";
    canvas.userIniPath = root.filePath("config/orbelune/Orbelune.ini");
    canvas.loadSettings();
    canvas.mode = 7;
    const QtBubbles::SaveOutcome saved = canvas.saveSettings();
    // The outcome names the file that was meant even though the save failed; the failure itself is
    // in problem, which must point at the path in the way.
    QCOMPARE(saved.path, canvas.userIniPath);
    QVERIFY2(saved.problem.contains(QDir::toNativeSeparators(root.filePath("config"))),
             qPrintable(saved.problem));
    // Not even part of the user's folder path or a temporary file may be left behind.
    QCOMPARE(filesUnder(root.path()), before);
}

void TestSettingsFile::staleLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<IniFile::Encoding>("encoding");

    // What QLockFile writes: a process id, an application and a host name.
    const QByteArray otherHost = "4242\nOrbelune\nanother-machine\n";
    // Has no process id to look up, so nothing shows whether an owner is alive.
    QTest::newRow("no lock at all, plain") << QByteArray("garbage") << IniFile::Encoding::Plain;
    QTest::newRow("empty, plain") << QByteArray() << IniFile::Encoding::Plain;
    // Well formed, but process 4242 of another host cannot be checked from here, so QLockFile by
    // itself goes by the file's age alone.
    QTest::newRow("another machine's, plain") << otherHost << IniFile::Encoding::Plain;
    QTest::newRow("no lock at all, UTF-16") << QByteArray("garbage") << IniFile::Encoding::Utf16Le;
}

// A lock file nobody holds any more never holds a save up for long: QSettings
// alone would wait 30 s for such a file to age.
void TestSettingsFile::staleLockIsTakenOver()
{
    QFETCH(QByteArray, lock);
    QFETCH(IniFile::Encoding, encoding);
    QVERIFY(writeFile(path, IniFile::encode(QStringLiteral("[General]\nCount=3\n"), encoding)));
    // The name QSettings gives the lock file of an INI file: the full path with .lock added. It is
    // fresh when the save meets it, so its age does not mark it as stale.
    QFile lockFile(path + ".lock");
    QVERIFY(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(lock);
    // Closed before the save, so the content is on disk and the test itself holds nothing open.
    lockFile.close();

    QtBubbles canvas;
    canvas.iniPath = path;
    canvas.loadSettings();
    canvas.count = 4;
    // A monotonic clock where the system has one, so setting the system time during the test does
    // not distort the measurement.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(canvas.saveSettings().problem, QString());
    // A bound far from both: a take-over costs about two seconds at most.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QtBubbles again;
    again.iniPath = path;
    again.loadSettings();
    QCOMPARE(again.count, 4);
    // The save must have taken the lock over and released it, not just written past it; otherwise
    // the next save would meet the same file.
    QVERIFY(!QFile::exists(path + ".lock"));
}

// Creates the QApplication that a widget such as the canvas needs before it can be constructed; a
// main function without an application object would not do.
QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
