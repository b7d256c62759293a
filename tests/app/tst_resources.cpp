// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "iconart.h"

#include "orbelune_version.h"

#include "checks.h"

#include <QtTest>

#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// The Windows resources: the committed icon file, and the .rc compiled with
// MinGW's windres into a .res whose records are read back here byte by byte.

namespace {

const int iconSizes[] = {256, 128, 64, 48, 32, 16};

// Little-endian reads that refuse to run past the end.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes, int pos = 0) : bytes(bytes), pos(pos) {}
    bool ok() const { return good; }
    int offset() const { return pos; }
    void seek(int to)
    {
        if (to < 0 || to > bytes.size())
            good = false;
        else
            pos = to;
    }
    void align4(int base) { seek(base + ((pos - base + 3) & ~3)); }
    quint32 u8() { return take(1); }
    quint32 u16() { return take(2); }
    quint32 u32() { return take(4); }
    QByteArray bytesAt(int from, qint64 length) const
    {
        if (from < 0 || length < 0 || from + length > bytes.size())
            return QByteArray();
        return bytes.mid(from, int(length));
    }
    // A NUL-terminated UTF-16 string.
    QString wstring()
    {
        QString s;
        while (good) {
            const quint32 c = u16();
            if (c == 0 || !good)
                break;
            s.append(QChar(ushort(c)));
        }
        return s;
    }

private:
    quint32 take(int n)
    {
        if (!good || pos + n > bytes.size()) {
            good = false;
            return 0;
        }
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | uchar(bytes[pos + i]);
        pos += n;
        return v;
    }

    const QByteArray &bytes;
    int pos;
    bool good = true;
};

struct IconImage
{
    int size = 0; // 0 in a directory entry means 256
    quint32 planes = 0;
    quint32 bitCount = 0;
    quint32 bytesInRes = 0;
    QByteArray data;
};

bool parseIco(const QByteArray &file, QVector<IconImage> *images)
{
    Reader r(file);
    if (r.u16() != 0 || r.u16() != 1)
        return false;
    const quint32 count = r.u16();
    for (quint32 i = 0; i < count && r.ok(); ++i) {
        IconImage image;
        image.size = int(r.u8());
        r.u8(); // height, same as width for our square images
        r.u8(); // palette size
        r.u8();
        image.planes = r.u16();
        image.bitCount = r.u16();
        image.bytesInRes = r.u32();
        image.data = r.bytesAt(int(r.u32()), image.bytesInRes);
        if (image.size == 0)
            image.size = 256;
        if (image.data.isEmpty())
            return false;
        images->append(image);
    }
    return r.ok();
}

struct Resource
{
    QVariant type; // int for an ordinal, QString for a name
    QVariant name;
    quint32 language = 0;
    QByteArray data;
};

// Strict: a name "1" is not the ordinal 1.
bool sameId(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() && a == b;
}

QVariant readId(Reader &r)
{
    Reader peek = r;
    if (peek.u16() == 0xffff) {
        r.u16();
        return int(r.u16());
    }
    return r.wstring();
}

// A .res file is a run of records, each a header (sizes, type, name, flags,
// language) and its data, every part aligned to four bytes.
bool parseRes(const QByteArray &file, QVector<Resource> *resources)
{
    int pos = 0;
    while (pos < file.size()) {
        Reader r(file, pos);
        const quint32 dataSize = r.u32();
        const quint32 headerSize = r.u32();
        Resource res;
        res.type = readId(r);
        res.name = readId(r);
        r.align4(pos);
        r.u32(); // data version
        r.u16(); // memory flags
        res.language = r.u16();
        if (!r.ok() || headerSize < 32 ||
            quint64(pos) + headerSize + dataSize > quint64(file.size()))
            return false;
        res.data = file.mid(pos + int(headerSize), int(dataSize));
        // The file opens with an empty record that only marks the format.
        if (!(dataSize == 0 && sameId(res.type, 0)))
            resources->append(res);
        pos = (pos + int(headerSize) + int(dataSize) + 3) & ~3;
    }
    return true;
}

const Resource *findResource(const QVector<Resource> &all, int type, const QVariant &name)
{
    for (const Resource &res : all)
        if (sameId(res.type, type) && sameId(res.name, name))
            return &res;
    return nullptr;
}

// One node of a version record: length, value length, type, key, value,
// children; each aligned to four bytes from the start of the record.
struct VersionNode
{
    QString key;
    quint32 type = 0; // 1 for text
    QByteArray value;
    QVector<VersionNode> children;

    const VersionNode *child(const QString &name) const
    {
        for (const VersionNode &c : children)
            if (c.key == name)
                return &c;
        return nullptr;
    }
    QString text() const
    {
        QString s;
        Reader r(value);
        while (r.offset() < value.size()) {
            const quint32 c = r.u16();
            if (c == 0 || !r.ok())
                break;
            s.append(QChar(ushort(c)));
        }
        return s;
    }
};

bool parseVersionNode(const QByteArray &data, int pos, VersionNode *node, int depth = 0)
{
    Reader r(data, pos);
    const quint32 length = r.u16();
    const quint32 valueLength = r.u16();
    node->type = r.u16();
    node->key = r.wstring();
    r.align4(0);
    const int end = pos + int(length);
    if (!r.ok() || length < 6 || end > data.size() || depth > 4)
        return false;
    const int valueBytes = int(node->type == 1 ? valueLength * 2 : valueLength);
    if (r.offset() + valueBytes > end)
        return false;
    node->value = data.mid(r.offset(), valueBytes);
    r.seek(r.offset() + valueBytes);
    r.align4(0);
    while (r.ok() && r.offset() < end) {
        VersionNode child;
        if (!parseVersionNode(data, r.offset(), &child, depth + 1))
            return false;
        const int childEnd = r.offset() + int(Reader(data, r.offset()).u16());
        node->children.append(child);
        r.seek(childEnd);
        r.align4(0);
    }
    return r.ok();
}

// Checks a 32-bit DIB entry: header fields, size, and an AND mask that marks
// exactly the fully transparent pixels.
bool verifyDib(const QByteArray &dib, int size)
{
    return passes([&] {
        Reader r(dib);
        QCOMPARE(r.u32(), 40u); // BITMAPINFOHEADER
        QCOMPARE(int(r.u32()), size);
        QCOMPARE(int(r.u32()), 2 * size); // colour and mask halves
        QCOMPARE(r.u16(), 1u);
        QCOMPARE(r.u16(), 32u);
        QCOMPARE(r.u32(), 0u); // uncompressed
        const int maskStride = ((size + 31) / 32) * 4;
        QCOMPARE(dib.size(), 40 + size * size * 4 + maskStride * size);

        int transparent = 0;
        for (int row = 0; row < size; ++row) {
            for (int x = 0; x < size; ++x) {
                const int alpha = uchar(dib[40 + (row * size + x) * 4 + 3]);
                const uchar maskByte = uchar(dib[40 + size * size * 4 + row * maskStride + x / 8]);
                const bool masked = maskByte & (0x80 >> (x % 8));
                if (masked != (alpha == 0))
                    QFAIL(qPrintable(
                        QStringLiteral("mask disagrees with alpha at %1,%2").arg(x).arg(row)));
                transparent += masked;
            }
        }
        // Round discs on a clear ground: some of each.
        QVERIFY(transparent > 0 && transparent < size * size);
    });
}

// Share of pixels where some channel, alpha included, is off by more than a
// rounding step; a mean would hide a recoloured disc.
double shareDiffering(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += qAbs(qRed(p) - qRed(q)) > 8 || qAbs(qGreen(p) - qGreen(q)) > 8 ||
                     qAbs(qBlue(p) - qBlue(q)) > 8 || qAbs(qAlpha(p) - qAlpha(q)) > 8;
        }
    return double(count) / (a.width() * a.height());
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconFile_data();
    void iconFile();
    void iconGroup();
    void versionStrings_data();
    void versionStrings();
    void versionRecord();

private:
    QString appDir = QStringLiteral(ORBELUNE_APP_DIR);
    QVector<IconImage> icoImages;
    QVector<Resource> resources;
};

void TestResources::initTestCase()
{
    QFile ico(appDir + QStringLiteral("/orbelune.ico"));
    QVERIFY2(ico.open(QIODevice::ReadOnly), qPrintable(ico.fileName()));
    QVERIFY(parseIco(ico.readAll(), &icoImages));
    QVERIFY(!icoImages.isEmpty());

    // Missing windres is a broken machine, not a reason to skip: deps.sh installs it.
    const QString windres =
        QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-windres"));
    QVERIFY2(!windres.isEmpty(), "x86_64-w64-mingw32-windres not found; run scripts/deps.sh");
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString resPath = out.filePath(QStringLiteral("orbelune.res"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(windres, {QStringLiteral("-I"), QStringLiteral(ORBELUNE_GENERATED_DIR),
                      QStringLiteral("-i"), appDir + QStringLiteral("/orbelune.rc"),
                      QStringLiteral("-O"), QStringLiteral("res"), QStringLiteral("-o"), resPath});
    QVERIFY2(p.waitForFinished(60000), "windres did not finish");
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());

    QFile res(resPath);
    QVERIFY(res.open(QIODevice::ReadOnly));
    QVERIFY(parseRes(res.readAll(), &resources));
}

void TestResources::iconFile_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    int i = 0;
    for (int size : iconSizes)
        QTest::addRow("%d px", size) << i++ << size;
}

// Each image of the .ico as the shell and Qt's own decoder see it.
void TestResources::iconFile()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QCOMPARE(icoImages.size(), 6);
    const IconImage &image = icoImages[index];
    QCOMPARE(image.size, size);
    QCOMPARE(image.planes, 1u);
    QCOMPARE(image.bitCount, 32u);

    QImage decoded;
    if (size == 256) {
        // PNG with 8-bit RGBA (IHDR bit depth 8, colour type 6).
        QVERIFY(image.data.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(image.data.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(int(image.data[24]), 8);
        QCOMPARE(int(image.data[25]), 6);
        QVERIFY(decoded.loadFromData(image.data, "PNG"));
    } else {
        if (!verifyDib(image.data, size))
            return;
        QImageReader reader(appDir + QStringLiteral("/orbelune.ico"), "ico");
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QVERIFY(reader.jumpToImage(index));
        QVERIFY(reader.read(&decoded));
    }
    QCOMPARE(decoded.size(), QSize(size, size));
    QVERIFY(decoded.hasAlphaChannel());

    // The artwork as the generator draws it now: catches rows stored top-down,
    // red and blue swapped, or an icon file left behind after the artwork changed.
    const double off =
        shareDiffering(decoded.convertToFormat(QImage::Format_ARGB32), renderIcon(size));
    QVERIFY2(off <= 0.01, qPrintable(QStringLiteral("%1% of the pixels differ").arg(off * 100)));
}

// IDI_ICON1 in the compiled resources: a group of six 32-bit images, each
// pointing at an RT_ICON record that holds the .ico's image unchanged.
void TestResources::iconGroup()
{
    const Resource *group = findResource(resources, 14, QStringLiteral("IDI_ICON1"));
    QVERIFY2(group, "no RT_GROUP_ICON named IDI_ICON1");
    Reader r(group->data);
    QCOMPARE(r.u16(), 0u);
    QCOMPARE(r.u16(), 1u);
    QCOMPARE(r.u16(), 6u);
    for (int i = 0; i < 6; ++i) {
        const int width = int(r.u8());
        const int height = int(r.u8());
        r.u8();
        r.u8();
        const quint32 planes = r.u16();
        const quint32 bitCount = r.u16();
        const quint32 bytesInRes = r.u32();
        const int id = int(r.u16());
        QVERIFY(r.ok());
        QCOMPARE(width == 0 ? 256 : width, iconSizes[i]);
        QCOMPARE(height, width);
        QCOMPARE(planes, 1u);
        QCOMPARE(bitCount, 32u);

        const Resource *icon = findResource(resources, 3, id);
        QVERIFY2(icon, qPrintable(QStringLiteral("no RT_ICON %1").arg(id)));
        QCOMPARE(icon->language, group->language);
        QCOMPARE(quint32(icon->data.size()), bytesInRes);
        QVERIFY(i < icoImages.size());
        QVERIFY(icon->data == icoImages[i].data);
    }
    QCOMPARE(r.offset(), group->data.size());
}

void TestResources::versionStrings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("FileVersion") << "FileVersion" << ORBELUNE_VERSION_QUAD_TEXT;
    QTest::newRow("ProductVersion") << "ProductVersion" << ORBELUNE_VERSION;
    QTest::newRow("ProductName") << "ProductName"
                                 << "Orbelune";
    QTest::newRow("OriginalFilename") << "OriginalFilename"
                                      << "Orbelune.scr";
    // Present but empty, so Explorer lists the row without made-up text.
    QTest::newRow("CompanyName") << "CompanyName"
                                 << "";
    QTest::newRow("FileDescription") << "FileDescription"
                                     << "";
    QTest::newRow("InternalName") << "InternalName"
                                  << "";
    QTest::newRow("LegalCopyright") << "LegalCopyright"
                                    << "";
}

void TestResources::versionStrings()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const Resource *res = findResource(resources, 16, 1);
    QVERIFY2(res, "no RT_VERSION record");
    VersionNode root;
    QVERIFY(parseVersionNode(res->data, 0, &root));
    const VersionNode *info = root.child(QStringLiteral("StringFileInfo"));
    QVERIFY(info);
    QCOMPARE(info->children.size(), 1);
    const VersionNode *field = info->children.first().child(key);
    QVERIFY2(field, qPrintable(key + QStringLiteral(" missing")));
    QCOMPARE(field->type, 1u);
    QCOMPARE(field->text(), value);
}

// The fixed part, no stray non-empty strings, and a translation entry that
// names the string table, or Windows shows none of it.
void TestResources::versionRecord()
{
    const Resource *res = findResource(resources, 16, 1);
    QVERIFY2(res, "no RT_VERSION record");
    VersionNode root;
    QVERIFY(parseVersionNode(res->data, 0, &root));
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
    QCOMPARE(root.value.size(), 52);

    Reader fixed(root.value);
    QCOMPARE(fixed.u32(), 0xfeef04bdu); // signature
    fixed.u32();                        // structure version
    // File and product version, each as two words of two 16-bit parts.
    const quint16 quad[] = {ORBELUNE_VERSION_QUAD};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(fixed.u32(), quint32(quad[0]) << 16 | quad[1]);
        QCOMPARE(fixed.u32(), quint32(quad[2]) << 16 | quad[3]);
    }
    fixed.u32();                     // flags mask
    QCOMPARE(fixed.u32(), 0u);       // flags: not debug, not pre-release
    QCOMPARE(fixed.u32(), 0x40004u); // 32-bit Windows NT
    QCOMPARE(fixed.u32(), 1u);       // application

    const VersionNode *info = root.child(QStringLiteral("StringFileInfo"));
    QVERIFY(info && info->children.size() == 1);
    const VersionNode &table = info->children.first();
    const QStringList named = {QStringLiteral("FileVersion"), QStringLiteral("ProductVersion"),
                               QStringLiteral("ProductName"), QStringLiteral("OriginalFilename")};
    for (const VersionNode &field : table.children)
        if (!named.contains(field.key))
            QVERIFY2(field.text().isEmpty(), qPrintable(field.key));

    const VersionNode *var = root.child(QStringLiteral("VarFileInfo"));
    QVERIFY(var);
    const VersionNode *translation = var->child(QStringLiteral("Translation"));
    QVERIFY(translation);
    QCOMPARE(translation->value.size(), 4);
    Reader t(translation->value);
    const quint32 language = t.u16();
    const quint32 codePage = t.u16();
    QCOMPARE(table.key.toLower(), QStringLiteral("%1%2")
                                      .arg(language, 4, 16, QLatin1Char('0'))
                                      .arg(codePage, 4, 16, QLatin1Char('0')));
    QCOMPARE(codePage, 1200u); // Unicode
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
