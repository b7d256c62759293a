// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// Draws Orbelune's bubbles at the six icon sizes and writes them as one .ico:
// the 256 px image as PNG, the others as 32-bit DIBs with an AND mask, which
// is what the Windows shell and older loaders both understand.

#include "iconart.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <vector>

namespace {

const int sizes[] = {256, 128, 64, 48, 32, 16};

void putU8(QByteArray &out, int v)
{
    out.append(char(v & 0xff));
}
void putU16(QByteArray &out, quint32 v)
{
    putU8(out, int(v));
    putU8(out, int(v >> 8));
}
void putU32(QByteArray &out, quint32 v)
{
    putU16(out, v & 0xffff);
    putU16(out, v >> 16);
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// BITMAPINFOHEADER, colour rows bottom-up as BGRA (straight alpha), then the
// 1-bit AND mask, also bottom-up with rows padded to 32 bits. The header's
// height counts both halves.
QByteArray dib(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    putU32(out, 40); // header size
    putU32(out, w);
    putU32(out, 2 * h); // colour + mask
    putU16(out, 1);     // planes
    putU16(out, 32);    // bits per pixel
    putU32(out, 0);     // uncompressed (BI_RGB)
    putU32(out, quint32(w * h * 4 + maskStride * h));
    putU32(out, 0); // pixels per metre x, y
    putU32(out, 0);
    putU32(out, 0); // palette entries used, important
    putU32(out, 0);

    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            putU8(out, qBlue(row[x]));
            putU8(out, qGreen(row[x]));
            putU8(out, qRed(row[x]));
            putU8(out, qAlpha(row[x]));
        }
    }
    // A set mask bit marks a transparent pixel for loaders that ignore alpha.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray bits(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        out.append(bits);
    }
    return out;
}

QByteArray ico()
{
    std::vector<QByteArray> images;
    for (int size : sizes) {
        const QImage image = renderIcon(size);
        images.push_back(size == 256 ? png(image) : dib(image));
    }

    const int count = int(images.size());
    QByteArray out;
    putU16(out, 0); // reserved
    putU16(out, 1); // icon, not cursor
    putU16(out, quint32(count));
    quint32 offset = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        const int size = sizes[i];
        putU8(out, size == 256 ? 0 : size); // 0 means 256
        putU8(out, size == 256 ? 0 : size);
        putU8(out, 0);  // no palette
        putU8(out, 0);  // reserved
        putU16(out, 1); // planes
        putU16(out, 32);
        putU32(out, quint32(images[i].size()));
        putU32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        out.append(image);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.ico>\n", argv[0]);
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = ico();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
