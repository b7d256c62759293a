// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// libFuzzer target for the settings path: the input becomes Orbelune.ini beside
// the binary, a canvas is built on it (which loads it), rebuilt and painted
// once at 64x48, and the settings are saved back as the dialog's teardown does:
// edited in place, the file then reads the new mode and every other key as
// before.
#include "inifile.h"
#include "inifileguard.h"
#include "qtbubbles.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QSettings>

#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{}

QString iniPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Orbelune.ini");
}

// What QSettings may hand out for a file the guard let through: nothing it
// deserialised from @Variant or @DateTime bytes.
bool plainValue(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QRect:
    case QMetaType::QSize:
    case QMetaType::QPoint:
        return true;
    case QMetaType::QVariantList:
        for (const QVariant &item : v.toList())
            if (!plainValue(item))
                return false;
        return true;
    default:
        return false;
    }
}

// Every key of the file as the canvas reads it but Mode (also spelt "/Mode",
// which QSettings looks up as Mode); none for a file it cannot read.
QMap<QString, QVariant> keysOf(const QString &path)
{
    QMap<QString, QVariant> keys;
    const IniFile file(path);
    if (const QSettings *settings = file.settings())
        for (const QString &key : settings->allKeys())
            if (key.split(QLatin1Char('/'), Qt::SkipEmptyParts) != QStringList{"Mode"})
                keys.insert(key, settings->value(key));
    return keys;
}

void checkGuardHeld(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        if (!plainValue(settings.value(key)))
            std::abort(); // the guard missed a serialised variant
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    // One application for the whole run; libFuzzer's own flags stay away from it.
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static qint64 stamp = 0;
    const QString path = iniPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
        // QSettings keeps parsed files by size and time stamp; a fresh stamp
        // makes it read every input. Flushed first, or the write would stamp
        // the file again with the current time.
        file.flush();
        file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp, Qt::UTC),
                         QFileDevice::FileModificationTime);
    }
    const bool parsed = IniFileGuard::isSafe(path);

    QtBubbles canvas;
    canvas.resize(64, 48);
    canvas.rebuildBubbles();
    QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.render(&frame);
    if (parsed)
        checkGuardHeld(path);
    // A change, as the dialog's user makes one: an unchanged canvas writes nothing.
    const QMap<QString, QVariant> keys = keysOf(path);
    canvas.mode = canvas.mode == 1 ? 2 : 1;
    const QtBubbles::SaveOutcome saved = canvas.saveSettings();
    if (!saved.problem.isEmpty())
        return 0;
    if (QtBubbles().mode != canvas.mode)
        std::abort(); // the change did not reach the file
    // Edited in place (no old file kept): nothing but the mode changed.
    if (saved.kept.isEmpty() && !keys.isEmpty() && keysOf(path) != keys)
        std::abort();
    QFile::remove(saved.kept);
    return 0;
}
