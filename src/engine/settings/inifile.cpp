// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "inifile.h"

#include "inieditor.h"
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

const char *const notPlain =
    QT_TRANSLATE_NOOP("IniFile", "it is not a plain settings file of at most 1 MB");

// The lock QSettings takes, which it takes over only when its owner has died
// or it is 30 s old: a lock file left from another machine, or one that is no
// lock at all, would keep the process alive that long. Anything older than
// this is taken over; a live save is done long before.
constexpr int staleLockMs = 1000;
// Long enough for a lock file made just now to age past that.
constexpr int lockWaitMs = 2500;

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

const QString keptSuffix = QStringLiteral(".unreadable");

QString noCopy()
{
    return QCoreApplication::translate("IniFile",
                                       "no working copy could be made in the temporary folder");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file a symbolic link names, through any chain of links, as QSaveFile
// follows it.
QString resolved(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// The text of the file's bytes, to edit, and back: lossless whatever they
// hold. Text after a UTF-8 mark or without one is UTF-8 where it decodes as
// such, else each byte one character (as QSettings reads it); UTF-16 keeps a
// last odd byte aside.
struct EditableText
{
    QString text;
    QByteArray mark;
    QByteArray tail;
    IniFile::Encoding encoding = IniFile::Encoding::Plain;
    bool latin1 = false;

    EditableText(const QByteArray &bytes, IniFile::Encoding as) : encoding(as)
    {
        const int markSize =
            as == IniFile::Encoding::Plain ? 0 : (as == IniFile::Encoding::Utf8Bom ? 3 : 2);
        mark = bytes.left(markSize);
        QByteArray body = bytes.mid(markSize);
        if (as == IniFile::Encoding::Plain || as == IniFile::Encoding::Utf8Bom) {
            // With their sizes: the QByteArray forms end at a NUL.
            text = QString::fromUtf8(body.constData(), body.size());
            latin1 = !isUtf8(body) || text.toUtf8() != body;
            if (latin1)
                text = QString::fromLatin1(body.constData(), body.size());
            return;
        }
        if (body.size() % 2) {
            tail = body.right(1);
            body.chop(1);
        }
        const bool little = as == IniFile::Encoding::Utf16Le;
        text.resize(body.size() / 2);
        for (int i = 0; i < text.size(); ++i) {
            const uchar a = uchar(body.at(2 * i));
            const uchar b = uchar(body.at(2 * i + 1));
            text[i] = QChar(little ? ushort(a | b << 8) : ushort(a << 8 | b));
        }
    }

    QByteArray bytesOf(const QString &edited) const
    {
        if (encoding == IniFile::Encoding::Plain || encoding == IniFile::Encoding::Utf8Bom)
            return mark + (latin1 ? edited.toLatin1() : edited.toUtf8());
        return IniFile::encode(edited, encoding) + tail;
    }
};

// The changes as QSettings writes them: each value's text, what it reads back
// as, QSettings' line end and whether its keys ignore case.
struct Formed
{
    QList<IniEditor::Value> values;
    QMap<QString, QVariant> readBack;
    QString newLine = QStringLiteral("\n");
    Qt::CaseSensitivity keys = Qt::CaseSensitive;
};

bool form(const QList<QPair<QString, QVariant>> &changes, Formed *formed)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString path = dir.filePath(QStringLiteral("values.ini"));
    const QString probe = QStringLiteral("CaseProbe");
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto &change : changes)
            settings.setValue(change.first, change.second);
        settings.setValue(probe, 1);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    const QByteArray bytes = readAll(path);
    if (bytes.contains("\r\n"))
        formed->newLine = QStringLiteral("\r\n");
    QMap<QString, QString> texts;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const int equals = line.indexOf('=');
        if (equals > 0)
            texts.insert(QString::fromLatin1(line.left(equals)),
                         QString::fromLatin1(line.mid(equals + 1)));
    }
    const QSettings reread(path, QSettings::IniFormat);
    if (reread.contains(probe.toLower()))
        formed->keys = Qt::CaseInsensitive;
    for (const auto &change : changes) {
        if (!texts.contains(change.first))
            return false;
        formed->values.append(IniEditor::Value{change.first, texts.value(change.first)});
        formed->readBack.insert(change.first, reread.value(change.first));
    }
    return true;
}

// The file QSettings would write with these keys: what replaces a file whose
// text could not be used or edited.
bool freshFile(const QSettings *old, const QList<QPair<QString, QVariant>> &changes,
               QByteArray *bytes)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString path = dir.filePath(QStringLiteral("fresh.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        if (old)
            for (const QString &key : old->allKeys())
                settings.setValue(key, old->value(key));
        for (const auto &change : changes)
            settings.setValue(change.first, change.second);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    *bytes = readAll(path);
    return true;
}

} // namespace

IniFile::IniFile(const QString &path) : path(path)
{
    const QFileInfo info(path);
    present = info.exists() || info.isSymLink();
    if (!IniFileGuard::isSafe(path)) {
        failure = QCoreApplication::translate("IniFile", notPlain);
        // Too big, or a value QSettings must not parse: nothing to read, but
        // a regular file all the same, that a change may set aside.
        unusable = info.isFile();
        return;
    }
    if (present) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            //: %1 is the system's reason, such as "Permission denied".
            failure = QCoreApplication::translate("IniFile", "reading it failed (%1)")
                          .arg(SettingsLocation::reasonPhrase(file.errorString()));
            return;
        }
        original = file.readAll();
    }
    encoding = encodingOf(original);
    if (encoding == Encoding::Plain && !isText(original)) {
        failure = QCoreApplication::translate("IniFile", "it holds no text");
        unusable = true;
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
    decode(bytes, encoding, &text);
    copyDir.reset(new QTemporaryDir);
    const QString copy = copyDir->filePath(QStringLiteral("Orbelune.ini"));
    if (!copyDir->isValid() || !writeFile(copy, text.toUtf8())) {
        failure = noCopy();
        return;
    }
    // Decoded, the text may now spell what the guard keeps from QSettings.
    if (!IniFileGuard::isSafe(copy)) {
        failure = QCoreApplication::translate("IniFile", notPlain);
        unusable = true;
        return;
    }
    access.reset(new QSettings(copy, QSettings::IniFormat));
    access->setIniCodec("UTF-8");
}

bool IniFile::contains(const QString &key) const
{
    return access && access->contains(key);
}

void IniFile::setValue(const QString &key, const QVariant &value)
{
    changes.append(qMakePair(key, value));
}

bool IniFile::fail(const QString &why)
{
    failure = why;
    return false;
}

bool IniFile::commit()
{
    kept.clear();
    if (changes.isEmpty())
        return true;
    // Neither read nor to be set aside (it could not be opened): left alone.
    if (!access && !unusable)
        return false;
    QByteArray bytes;
    if (present && access && editedInPlace(&bytes)) {
        if (bytes == original)
            return true;
        return write(bytes, false);
    }
    // No file yet, or one whose text could not be used or edited: QSettings'
    // own file, with what could be read of the old one.
    if (!freshFile(access.data(), changes, &bytes))
        return fail(noCopy());
    return write(bytes, present);
}

bool IniFile::editedInPlace(QByteArray *bytes) const
{
    Formed formed;
    if (!form(changes, &formed))
        return false;
    const EditableText text(original, encoding);
    if (text.bytesOf(text.text) != original)
        return false;
    *bytes = text.bytesOf(IniEditor::edited(text.text, formed.values, formed.keys, formed.newLine));

    // Read back as the next load will: the changed keys hold their new
    // values, every other key what it held.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Orbelune.ini"));
    if (!dir.isValid() || !writeFile(copy, *bytes))
        return false;
    const IniFile check(copy);
    const QSettings *now = check.settings();
    if (!now)
        return false;
    // QSettings looks a key up without its outer slashes and doubled ones: a
    // key "/Mode" (under a section []) reads as the Mode changed.
    const auto normalised = [](const QString &key) {
        return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
    };
    const auto changed = [&](const QString &key) {
        for (const auto &change : changes)
            if (normalised(key).compare(change.first, formed.keys) == 0)
                return true;
        return false;
    };
    for (const auto &change : changes)
        if (now->value(change.first) != formed.readBack.value(change.first))
            return false;
    QStringList keys = now->allKeys() + access->allKeys();
    keys.removeDuplicates();
    for (const QString &key : qAsConst(keys))
        if (!changed(key) &&
            (now->contains(key) != access->contains(key) || now->value(key) != access->value(key)))
            return false;
    return true;
}

bool IniFile::write(const QByteArray &bytes, bool replacing)
{
    // The lock QSettings takes for the same file, and its atomic replacement.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLockMs);
    if (!lock.tryLock(lockWaitMs))
        return fail(
            QCoreApplication::translate("IniFile", "its lock file is held by another program"));
    const auto writeFailed = [&](const QString &error) {
        const QString why = SettingsLocation::writeProblem(path);
        if (!why.isEmpty())
            return fail(why);
        return fail(error.isEmpty() ? QCoreApplication::translate(
                                          "IniFile", "writing it failed (is the disk full?)")
                                    : SettingsLocation::reasonPhrase(error));
    };
    // QSaveFile follows a symbolic link and replaces the file it names, in
    // that file's mode.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return writeFailed(file.errorString());
    const QString target = resolved(path);
    bool moved = false;
    if (replacing) {
        // The old file stays whole, beside, under a name no file has yet
        // (neither copy nor rename overwrites one). A copy, so that the file
        // is there throughout and replaced by the one rename; only a file
        // that cannot be copied (unreadable, or no room) is moved aside.
        kept = keptName(path);
        moved = !kept.isEmpty() && !QFile::copy(target, kept) && QFile::rename(target, kept);
        if (kept.isEmpty() || !QFileInfo::exists(kept)) {
            kept.clear();
            file.cancelWriting();
            return writeFailed(QString());
        }
    }
    if (!file.commit()) {
        if (!kept.isEmpty() && (moved ? QFile::rename(kept, target) : QFile::remove(kept)))
            kept.clear();
        return writeFailed(file.errorString());
    }
    return true;
}

QString IniFile::keptName(const QString &path)
{
    const QString target = resolved(path);
    for (int n = 1; n < 1000; ++n) {
        const QString name =
            target + keptSuffix + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            return name;
    }
    return QString();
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
