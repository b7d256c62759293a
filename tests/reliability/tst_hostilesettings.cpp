// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "inifile.h"
#include "inifileguard.h"
#include "qtbubbles.h"

#include <QtTest>

#include <sys/stat.h>

// Settings files that are not what the program writes: whatever they hold,
// loading and saving must neither crash, hang nor damage them.
class TestHostileSettings : public QObject
{
    Q_OBJECT

private slots:
    void detectsSerialisedVariants_data();
    void detectsSerialisedVariants();
    void hostileFileIsNeitherParsedNorRewritten_data();
    void hostileFileIsNeitherParsedNorRewritten();
    void harmlessSpecialFormsStillRead_data();
    void harmlessSpecialFormsStillRead();
    void oversizeFileIsNotRead();
    void nonRegularFileIsNotRead_data();
    void nonRegularFileIsNotRead();
    void missingFileIsCreatedBySave();
    void nothingWrittenThatWasNotChanged_data();
    void nothingWrittenThatWasNotChanged();

private:
    QTemporaryDir dir;
    QString ini() const { return dir.filePath(QStringLiteral("Orbelune.ini")); }
    QString userIni() const { return dir.filePath(QStringLiteral("user/Orbelune.ini")); }
    bool write(const QByteArray &text) const
    {
        QFile f(ini());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }
    QByteArray read() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // A canvas that reads the test's file instead of the one beside the binary.
    void loadFromTestFile(QtBubbles &canvas) const
    {
        canvas.iniPath = ini();
        canvas.userIniPath = userIni();
        canvas.loadSettings();
    }
    void verifyKeptAndFresh(const QtBubbles::SaveOutcome &saved, const QByteArray &old) const
    {
        QCOMPARE(saved.problem, QString());
        QCOMPARE(saved.path, ini());
        QCOMPARE(saved.kept, ini() + ".unreadable");
        QFile kept(saved.kept);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
        QVERIFY(kept.remove());
        QCOMPARE(read(), QByteArray("[General]\nColor=#808080\nContour=true\nCount=9\nMode=0\n"));
    }
    static void verifyNoValues(const QtBubbles &canvas)
    {
        QCOMPARE(canvas.contour, false);
        QCOMPARE(canvas.count, 0);
        QCOMPARE(canvas.mode, 0);
        QVERIFY(!canvas.color.isValid());
    }
};

// Bytes that make QDataStream ask for gigabytes or recurse without end, in the
// INI escaping QSettings itself writes.
static QByteArray polygonOfAQuarterBillionPoints()
{
    return "@Variant(\\0\\0\\0G\\x10\\0\\0\\0)";
}

static QByteArray listOfTwoBillionVariants()
{
    return "@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)";
}

static QByteArray listsNestedDeep(int depth)
{
    QByteArray value = "@Variant(";
    for (int i = 0; i < depth; ++i)
        value += "\\0\\0\\0\\t\\0\\0\\0\\x1";
    return value + ')';
}

void TestHostileSettings::detectsSerialisedVariants_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("variant");

    QTest::newRow("what we write") << QByteArray("[General]\nContour=true\nCount=5\nMode=0\n"
                                                 "Color=#808080\n")
                                   << false;
    QTest::newRow("byte array and geometry forms")
        << QByteArray("[General]\nA=@ByteArray(red)\nB=@Rect(1 2 3 4)\nC=@Size(1 2)\n") << false;
    QTest::newRow("lower-case variant") << QByteArray("X=@variant(\\0\\0\\0\\x2)") << false;
    QTest::newRow("escaped line break in a word")
        << QByteArray("X=@Var\\nant(\\0\\0\\0\\x2)") << false;
    QTest::newRow("plain") << QByteArray("X=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)") << true;
    QTest::newRow("date time") << QByteArray("X=@DateTime(\\0\\0\\0\\x10\\0)") << true;
    QTest::newRow("in another section")
        << QByteArray("[General]\nColor=red\n[Other]\nX=@Variant(\\0\\0\\0\\x2)") << true;
    QTest::newRow("list element") << QByteArray("X=a, @Variant(\\0\\0\\0\\x2)") << true;
    QTest::newRow("hex escaped at sign") << QByteArray("X=\\x40Variant(\\0)") << true;
    QTest::newRow("hex escape overflowing 16 bits") << QByteArray("X=\\x10040Variant(\\0)") << true;
    QTest::newRow("octal escaped at sign") << QByteArray("X=\\100Variant(\\0)") << true;
    QTest::newRow("escaped letters") << QByteArray("X=@\\x56\\x61riant\\x28\\0)") << true;
    QTest::newRow("split by quotes") << QByteArray("X=\"@Var\"\"iant(\\0)\"") << true;
    QTest::newRow("line continuation") << QByteArray("X=@Vari\\\nant(\\0)") << true;
    QTest::newRow("line continuation crlf") << QByteArray("X=@Vari\\\r\nant(\\0)") << true;
}

void TestHostileSettings::detectsSerialisedVariants()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, variant);
    QCOMPARE(IniFileGuard::holdsSerialisedVariant(text), variant);
}

void TestHostileSettings::hostileFileIsNeitherParsedNorRewritten_data()
{
    QTest::addColumn<QByteArray>("text");

    const QByteArray good = "[General]\nContour=true\nCount=7\nMode=3\nColor=red\n";
    QTest::newRow("huge polygon in a key of ours")
        << QByteArray("[General]\nColor=" + polygonOfAQuarterBillionPoints() + "\n");
    QTest::newRow("huge polygon in a foreign key")
        << good + "Extra=" + polygonOfAQuarterBillionPoints() + "\n";
    QTest::newRow("huge list in a foreign section")
        << good + "[Other]\nExtra=" + listOfTwoBillionVariants() + "\n";
    QTest::newRow("deep nesting") << good + "Extra=" + listsNestedDeep(200000) + "\n";
    QTest::newRow("escaped marker") << good + "Extra=\\x40Variant(\\0\\0\\0G\\x10\\0\\0\\0)\n";
    // Only the decoded text spells the marker.
    QTest::newRow("huge polygon in UTF-16")
        << IniFile::encode(QString::fromLatin1(good + "Extra=" + polygonOfAQuarterBillionPoints()),
                           IniFile::Encoding::Utf16Be);
}

// Each row crashes an unguarded QSettings in load or save.
void TestHostileSettings::hostileFileIsNeitherParsedNorRewritten()
{
    QFETCH(QByteArray, text);
    QVERIFY(write(text));

    QtBubbles canvas;
    loadFromTestFile(canvas);
    verifyNoValues(canvas);

    // A change is not refused: it goes into a fresh file, the rest defaults,
    // and the old file is kept beside it whole, never parsed.
    canvas.count = 9;
    verifyKeptAndFresh(canvas.saveSettings(), text);
    QVERIFY(!QFile::exists(userIni()));
}

void TestHostileSettings::harmlessSpecialFormsStillRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<int>("count");
    QTest::addColumn<QColor>("color");

    QTest::newRow("byte array colour") << QByteArray("[General]\nColor=@ByteArray(red)\nCount=4\n")
                                       << false << 4 << QColor(Qt::red);
    QTest::newRow("escaped colour")
        << QByteArray("[General]\nColor=\\x23\\x38\\x30\\x66\nContour=\"on\"\n") << true << 0
        << QColor(0x88, 0x00, 0xff);
    QTest::newRow("rect count reads as zero")
        << QByteArray("[General]\nCount=@Rect(1 2 3 4)\nColor=blue\n") << false << 0
        << QColor(Qt::blue);
}

// The guard must not turn away what QSettings reads harmlessly.
void TestHostileSettings::harmlessSpecialFormsStillRead()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, contour);
    QFETCH(int, count);
    QFETCH(QColor, color);
    QVERIFY(write(text));

    QtBubbles canvas;
    loadFromTestFile(canvas);
    QCOMPARE(canvas.contour, contour);
    QCOMPARE(canvas.count, count);
    QCOMPARE(canvas.color, color);
}

void TestHostileSettings::oversizeFileIsNotRead()
{
    QByteArray text = "[General]\nCount=7\nColor=red\n";
    const QByteArray comment = "; " + QByteArray(98, 'x') + '\n';
    while (text.size() <= IniFileGuard::maxBytes)
        text += comment;
    QVERIFY(write(text));

    QtBubbles canvas;
    loadFromTestFile(canvas);
    verifyNoValues(canvas);
    canvas.count = 9;
    verifyKeptAndFresh(canvas.saveSettings(), text);

    // Just below the bound the same keys are read.
    text.truncate(IniFileGuard::maxBytes);
    QVERIFY(write(text));
    loadFromTestFile(canvas);
    QCOMPARE(canvas.count, 7);
}

void TestHostileSettings::nonRegularFileIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << QStringLiteral("directory");
    // Opening a FIFO without a writer blocks forever.
    QTest::newRow("fifo") << QStringLiteral("fifo");
}

void TestHostileSettings::nonRegularFileIsNotRead()
{
    QFETCH(QString, kind);
    QFile::remove(ini());
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(ini()));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(ini()).constData(), 0600), 0);
    else
        QFAIL(qPrintable("no file kind named " + kind));

    QtBubbles canvas;
    loadFromTestFile(canvas);
    verifyNoValues(canvas);
    // What is in the way is no file to write: the user's own file takes the save.
    canvas.count = 4;
    const QtBubbles::SaveOutcome saved = canvas.saveSettings();
    QCOMPARE(saved.path, userIni());
    QCOMPARE(saved.problem, QString());

    const QFileInfo after(ini());
    QVERIFY(after.exists());
    QCOMPARE(after.isDir(), kind == QLatin1String("directory"));
    QVERIFY(!after.isFile());
    QtBubbles again;
    loadFromTestFile(again);
    QCOMPARE(again.count, 4);
    QVERIFY(kind == QLatin1String("directory") ? QDir().rmdir(ini()) : QFile::remove(ini()));
    QVERIFY(QDir(dir.filePath(QStringLiteral("user"))).removeRecursively());
}

void TestHostileSettings::missingFileIsCreatedBySave()
{
    QFile::remove(ini());
    QtBubbles canvas;
    canvas.iniPath = ini();
    canvas.count = 12;
    canvas.saveSettings();
    QtBubbles again;
    loadFromTestFile(again);
    QCOMPARE(again.count, 12);
}

namespace {

// Every file under a folder with its bytes (a folder as "<folder>"): what
// "untouched" means, down to the byte.
QMap<QString, QByteArray> contentsUnder(const QString &root)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        found.insert(QDir(root).relativeFilePath(path),
                     it.fileInfo().isDir()            ? QByteArray("<folder>")
                     : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                      : QByteArray("<unreadable>"));
    }
    return found;
}

} // namespace

void TestHostileSettings::nothingWrittenThatWasNotChanged_data()
{
    QTest::addColumn<QByteArray>("bytes");          // the program's file; "<folder>" for a folder
    QTest::addColumn<bool>("flocked");              // held with flock by another process throughout
    QTest::addColumn<bool>("link");                 // the file a symbolic link to target.ini
    QTest::addColumn<QByteArray>("earlier");        // an earlier kept copy; empty: none
    QTest::addColumn<bool>("change");               // the mode changed before the save
    QTest::addColumn<QByteArray>("changedProgram"); // after a change; empty: as before
    QTest::addColumn<QByteArray>("changedUser");    // the user's file then; empty: none
    QTest::addColumn<QByteArray>("kept"); // the old file kept beside after a change; empty: none

    QByteArray noise(4096, '\0');
    QRandomGenerator random(33);
    for (char &c : noise)
        c = char(random.bounded(256));
    // Notepad's "Unicode" with its mark lost.
    const QByteArray utf16NoMark =
        IniFile::encode(QStringLiteral("[General]\r\nColor=#ff00ff\r\nCount=8\r\nMode=3\r\n"),
                        IniFile::Encoding::Utf16Le)
            .mid(2);
    const QByteArray longColor(1000, 'c');
    const QByteArray handMade = "; mine\n[General]\nContour=no\nCount=2147483648\n"
                                "Mode=-2147483649\nColor=" +
                                longColor + "\n";
    const QByteArray defaultsWithMode7 =
        "[General]\nColor=#808080\nContour=true\nCount=5\nMode=7\n";
    const auto utf16 = [](const char *text) {
        return IniFile::encode(QString::fromUtf8(text), IniFile::Encoding::Utf16Le);
    };

    struct Setup
    {
        bool flocked = false;
        bool link = false;
        QByteArray earlier;
    };
    const auto rows = [&](const char *tag, const QByteArray &bytes, const QByteArray &program,
                          const QByteArray &user, const QByteArray &kept, Setup setup = {}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, unchanged").arg(tag)))
            << bytes << setup.flocked << setup.link << setup.earlier << false << QByteArray()
            << QByteArray() << kept;
        QTest::newRow(qPrintable(QStringLiteral("%1, changed").arg(tag)))
            << bytes << setup.flocked << setup.link << setup.earlier << true << program << user
            << kept;
    };
    // No text to use: a fresh file with the defaults, the old one kept beside.
    rows("binary", noise, defaultsWithMode7, QByteArray(), noise);
    rows("binary, an earlier copy kept", noise, defaultsWithMode7, QByteArray(), noise,
         {false, false, "earlier"});
    rows("UTF-16 without mark", utf16NoMark, defaultsWithMode7, QByteArray(), utf16NoMark);
    const QByteArray variant = "[General]\nColor=" + polygonOfAQuarterBillionPoints() + "\n";
    rows("serialised variant", variant, defaultsWithMode7, QByteArray(), variant);
    // No file: the change goes to the user's own, the rest from the defaults.
    rows("folder", "<folder>", QByteArray(), defaultsWithMode7, QByteArray());
    // Read: only the changed line changes, every other byte stays.
    rows("hand-made values", handMade,
         "; mine\n[General]\nContour=no\nCount=2147483648\nMode=7\nColor=" + longColor + "\n",
         QByteArray(), QByteArray());
    rows("comments", "; top\n# hash\n[General]\nCount=8 ; mine\n\nMode=3\n",
         "; top\n# hash\n[General]\nCount=8 ; mine\n\nMode=7\n", QByteArray(), QByteArray());
    rows("CRLF", "[General]\r\nColor=#ff00ff\r\nMode=3\r\n",
         "[General]\r\nColor=#ff00ff\r\nMode=7\r\n", QByteArray(), QByteArray());
    rows("Latin-1 byte",
         "[General]\nName=Gr\xfc\xdf"
         "e\nMode=3\n",
         "[General]\nName=Gr\xfc\xdf"
         "e\nMode=7\n",
         QByteArray(), QByteArray());
    rows("emoji in a comment", "; my note \xf0\x9f\x98\x80\n[General]\nMode=3\n",
         "; my note \xf0\x9f\x98\x80\n[General]\nMode=7\n", QByteArray(), QByteArray());
    rows("odd section", "[a/a/]\nk=1\n[General]\nMode=3\n", "[a/a/]\nk=1\n[General]\nMode=7\n",
         QByteArray(), QByteArray());
    // Read up to the NUL, edited whole.
    rows("NUL after a UTF-8 mark", QByteArray("\xef\xbb\xbf[General]\nMode=3\nX=a\0b\n", 26),
         QByteArray("\xef\xbb\xbf[General]\nMode=7\nX=a\0b\n", 26), QByteArray(), QByteArray());
    // QSettings reads keys under [] as top-level ones that nothing can find.
    rows("empty section", "[]\nMode=3\n", "Mode=7\n[]\nMode=3\n", QByteArray(), QByteArray());
    rows("key missing", "[General]\nCount=8\n\n[Other]\nx=1\n",
         "[General]\nCount=8\nMode=7\n\n[Other]\nx=1\n", QByteArray(), QByteArray());
    rows("UTF-16 with mark",
         utf16("; gr\xc3\xbc\xc3\x9f"
               "e\r\n[General]\r\nMode=3\r\n"),
         utf16("; gr\xc3\xbc\xc3\x9f"
               "e\r\n[General]\r\nMode=7\r\n"),
         QByteArray(), QByteArray());
    // The file a link names is edited; the link stays.
    rows("symbolic link", "[General]\nCount=8\nMode=3\n", "[General]\nCount=8\nMode=7\n",
         QByteArray(), QByteArray(), {false, true, QByteArray()});
    // A Linux lock is advisory: reading and replacing go on.
    rows("locked", "[General]\nColor=#ff00ff\nCount=8\nMode=3\n",
         "[General]\nColor=#ff00ff\nCount=8\nMode=7\n", QByteArray(), QByteArray(),
         {true, false, QByteArray()});
}

// A dialog closed without a change writes nothing and makes nothing, whatever
// file it found; one closed after a change writes only that change, and only
// where a save may write, in the file's mode; a file it cannot use it keeps.
void TestHostileSettings::nothingWrittenThatWasNotChanged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, flocked);
    QFETCH(bool, link);
    QFETCH(QByteArray, earlier);
    QFETCH(bool, change);
    QFETCH(QByteArray, changedProgram);
    QFETCH(QByteArray, changedUser);
    QFETCH(QByteArray, kept);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = root.filePath(QStringLiteral("program/Orbelune.ini"));
    const QString user = root.filePath(QStringLiteral("config/orbelune/Orbelune.ini"));
    const QString file = link ? root.filePath(QStringLiteral("program/target.ini")) : program;
    QVERIFY(QDir().mkpath(QFileInfo(program).path()));
    const auto permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
    if (bytes == "<folder>") {
        QVERIFY(QDir().mkpath(program));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        QVERIFY(f.setPermissions(permissions));
    }
    if (link)
        QVERIFY(QFile::link(QStringLiteral("target.ini"), program));
    if (!earlier.isEmpty()) {
        QFile f(program + ".unreadable");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size());
    }
    QProcess holder;
    if (flocked) {
        // flock(1) holds the lock while its command runs.
        holder.start(QStringLiteral("flock"), {program, QStringLiteral("sh"), QStringLiteral("-c"),
                                               QStringLiteral("echo held; exec sleep 60")});
        QVERIFY(holder.waitForReadyRead(10000));
    }
    const QMap<QString, QByteArray> before = contentsUnder(root.path());

    QtBubbles canvas;
    canvas.iniPath = program;
    canvas.userIniPath = user;
    canvas.loadSettings();
    // Where an unusable file is to go, before anything is saved.
    const QString keptAs =
        program + ".unreadable" + (earlier.isEmpty() ? QString() : QStringLiteral("-2"));
    QCOMPARE(canvas.unreadKeptAs(), kept.isEmpty() ? QString() : keptAs);
    if (change)
        canvas.mode = 7;
    const QtBubbles::SaveOutcome saved = canvas.saveSettings();
    if (flocked) {
        holder.kill();
        holder.waitForFinished(5000);
    }

    QMap<QString, QByteArray> expected = before;
    if (!changedProgram.isEmpty()) {
        expected.insert(QStringLiteral("program/Orbelune.ini"), changedProgram);
        if (link)
            expected.insert(QStringLiteral("program/target.ini"), changedProgram);
    }
    if (!changedUser.isEmpty()) {
        expected.insert(QStringLiteral("config"), "<folder>");
        expected.insert(QStringLiteral("config/orbelune"), "<folder>");
        expected.insert(QStringLiteral("config/orbelune/Orbelune.ini"), changedUser);
    }
    if (change && !kept.isEmpty())
        expected.insert(QDir(root.path()).relativeFilePath(keptAs), kept);
    QCOMPARE(contentsUnder(root.path()), expected);
    QCOMPARE(saved.kept, change && !kept.isEmpty() ? keptAs : QString());
    QCOMPARE(QFileInfo(program).isSymLink(), link);
    if (bytes != "<folder>")
        // The "user" bits only repeat the owner's for the process.
        QCOMPARE(QFile(file).permissions() &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 permissions);
    // Nothing kept from the user: a change that found no place says why.
    const bool written = !changedProgram.isEmpty() || !changedUser.isEmpty();
    QCOMPARE(saved.path.isEmpty(), !change);
    QCOMPARE(saved.problem.isEmpty(), !change || written);
}

QTEST_MAIN(TestHostileSettings)
#include "tst_hostilesettings.moc"
