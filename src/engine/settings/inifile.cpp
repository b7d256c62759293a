// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "inifile.h"

#include "inifileguard.h"
#include "settingslocation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>

#include <algorithm>

namespace {

const QByteArray utf8Mark("\xef\xbb\xbf");
const QByteArray utf16LeMark("\xff\xfe");
const QByteArray utf16BeMark("\xfe\xff");

bool isUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

const char *const notRewritable =
    QT_TRANSLATE_NOOP("IniFile", "its text could not be written back as it reads");
const char *const notPlain =
    QT_TRANSLATE_NOOP("IniFile", "it is not a plain settings file of at most 1 MB");

// QSettings waits until it holds the lock, and takes a lock file over only
// when its owner has died or it is 30 s old: a lock file left from another
// machine, or one that is no lock at all, kept the process alive that long.
// Anything older than this is taken over; a live save is done long before.
constexpr int staleLockMs = 1000;
// Long enough for a lock file made just now to age past that.
constexpr int lockWaitMs = 2500;

// Takes a stale lock file away, so that the next lock is had at once.
void clearStaleLock(const QString &lockPath)
{
    QLockFile lock(lockPath);
    lock.setStaleLockTime(staleLockMs);
    if (lock.tryLock(lockWaitMs))
        lock.unlock();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// No text in a one-byte encoding holds a NUL: such bytes are a program's
// data, or UTF-16 that lost its mark, and QSettings would read them as
// garbage keys and write them back escaped.
bool isText(const QByteArray &bytes)
{
    return !bytes.contains('\0');
}

} // namespace

IniFile::IniFile(const QString &path) : path(path)
{
    const QFileInfo info(path);
    present = info.exists() || info.isSymLink();
    if (!IniFileGuard::isSafe(path)) {
        failure = QCoreApplication::translate("IniFile", notPlain);
        return;
    }
    if (present) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            //: %1 is the system's reason, such as "Permission denied".
            failure = QCoreApplication::translate("IniFile", "reading it failed (%1)")
                          .arg(file.errorString());
            return;
        }
        original = file.readAll();
    }
    encoding = encodingOf(original);
    if (encoding == Encoding::Plain && !isText(original)) {
        failure = QCoreApplication::translate("IniFile", "it holds no text");
        return;
    }
    // Text beyond ASCII that is UTF-8 (what Notepad saves today) goes through
    // the copy too; bytes that are not UTF-8 keep QSettings' Latin-1 reading.
    if (encoding != Encoding::Plain || (!isAscii(original) && isUtf8(original))) {
        openCopy(original);
        return;
    }
    access.reset(new QSettings(path, QSettings::IniFormat));
}

IniFile::~IniFile() = default;

void IniFile::openCopy(const QByteArray &bytes)
{
    QString text;
    // QSettings loses characters beyond the Basic Multilingual Plane both ways.
    writable = decode(bytes, encoding, &text) &&
               std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
    copyDir.reset(new QTemporaryDir);
    const QString copy = copyDir->filePath(QStringLiteral("Orbelune.ini"));
    QFile file(copy);
    const QByteArray utf8 = text.toUtf8();
    if (!copyDir->isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(utf8) != utf8.size()) {
        failure = QCoreApplication::translate(
            "IniFile", "no working copy could be made in the temporary folder");
        return;
    }
    file.close();
    // Decoded, the text may now spell what the guard keeps from QSettings.
    if (!IniFileGuard::isSafe(copy)) {
        failure = QCoreApplication::translate("IniFile", notPlain);
        return;
    }
    access.reset(new QSettings(copy, QSettings::IniFormat));
    access->setIniCodec("UTF-8");
}

bool IniFile::fail(const QString &why)
{
    failure = why;
    return false;
}

bool IniFile::commit()
{
    if (!access)
        return false;
    if (!copyDir) {
        clearStaleLock(path + QStringLiteral(".lock"));
        access->sync();
        switch (access->status()) {
        case QSettings::NoError:
            return true;
        case QSettings::FormatError:
            return fail(QCoreApplication::translate("IniFile", notRewritable));
        case QSettings::AccessError:
            break;
        }
        // QSettings does not say why; look at what stands in the way.
        const QString why = SettingsLocation::writeProblem(path);
        return fail(why.isEmpty() ? QCoreApplication::translate(
                                        "IniFile", "writing it failed (is the disk full?)")
                                  : why);
    }
    if (!writable)
        return fail(QCoreApplication::translate("IniFile", notRewritable));
    QMap<QString, QVariant> intended;
    for (const QString &key : access->allKeys())
        intended.insert(key, access->value(key));
    access->sync();
    if (access->status() != QSettings::NoError || !readsAs(access->fileName(), intended))
        return fail(QCoreApplication::translate("IniFile", notRewritable));
    QString text;
    if (!decode(readAll(access->fileName()), Encoding::Plain, &text))
        return fail(QCoreApplication::translate("IniFile", notRewritable));
    const QByteArray bytes = encode(text, encoding);
    if (bytes == original)
        return true;
    // The lock QSettings takes for the same file, and its atomic replacement.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLockMs);
    if (!lock.tryLock(lockWaitMs))
        return fail(
            QCoreApplication::translate("IniFile", "its lock file is held by another program"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(file.errorString());
    return true;
}

bool IniFile::readsAs(const QString &copy, const QMap<QString, QVariant> &intended)
{
    // Whatever QSettings cannot carry must not reach the file: what it wrote
    // must read back as meant.
    QSettings written(copy, QSettings::IniFormat);
    written.setIniCodec("UTF-8");
    QMap<QString, QVariant> found;
    for (const QString &key : written.allKeys())
        found.insert(key, written.value(key));
    return found == intended;
}

IniFile::Encoding IniFile::encodingOf(const QByteArray &bytes)
{
    if (bytes.startsWith(utf8Mark))
        return Encoding::Utf8Bom;
    if (bytes.startsWith(utf16LeMark))
        return Encoding::Utf16Le;
    if (bytes.startsWith(utf16BeMark))
        return Encoding::Utf16Be;
    return Encoding::Plain;
}

bool IniFile::decode(const QByteArray &bytes, Encoding encoding, QString *text)
{
    switch (encoding) {
    case Encoding::Plain:
        *text = QString::fromUtf8(bytes);
        return isUtf8(bytes);
    case Encoding::Utf8Bom:
        return decode(bytes.mid(utf8Mark.size()), Encoding::Plain, text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        break;
    }
    const bool little = encoding == Encoding::Utf16Le;
    const int units = (bytes.size() - 2) / 2;
    text->resize(units);
    for (int i = 0; i < units; ++i) {
        const uchar a = uchar(bytes.at(2 + 2 * i));
        const uchar b = uchar(bytes.at(3 + 2 * i));
        (*text)[i] = QChar(little ? ushort(a | b << 8) : ushort(a << 8 | b));
    }
    // An odd byte or a lone surrogate would not survive the UTF-8 copy.
    return bytes.size() % 2 == 0 && QString::fromUtf8(text->toUtf8()) == *text;
}

QByteArray IniFile::encode(const QString &text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Plain:
        return text.toUtf8();
    case Encoding::Utf8Bom:
        return utf8Mark + text.toUtf8();
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        break;
    }
    const bool little = encoding == Encoding::Utf16Le;
    QByteArray bytes = little ? utf16LeMark : utf16BeMark;
    bytes.reserve(2 + 2 * text.size());
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff);
        const char high = char(c.unicode() >> 8);
        bytes.append(little ? low : high);
        bytes.append(little ? high : low);
    }
    return bytes;
}
