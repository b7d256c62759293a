// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef INIFILE_H
#define INIFILE_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QScopedPointer>
#include <QString>
#include <QVariant>

class QSettings;
class QTemporaryDir;

// One load or save of the settings file. Reading goes through QSettings, in
// the file's own encoding: QSettings reads bytes as UTF-8 only after a UTF-8
// byte-order mark and otherwise as Latin-1, so a file saved as UTF-16
// (Notepad's "Unicode") or holding UTF-8 text beyond ASCII is read through a
// UTF-8 copy. Files of plain ASCII, the usual case, QSettings reads in place.
//
// A save edits the file in place (IniEditor): only the lines of the keys
// changed, every other byte as it was, in the file's encoding and line ends,
// and only when the edited file reads back as meant. A file whose text cannot
// be used (too big, binary, refused by IniFileGuard) is kept beside under a
// name of its own (keptPath()) and the change goes into a fresh file in its
// place. Written atomically, under QSettings' lock file, in the file's mode,
// through a symbolic link to the file it names.
class IniFile
{
public:
    enum class Encoding { Plain, Utf8Bom, Utf16Le, Utf16Be };

    explicit IniFile(const QString &path);
    ~IniFile();

    // The settings to read; null when the file must not be parsed (see
    // IniFileGuard), cannot be opened, holds no text or cannot be decoded
    // into a copy.
    QSettings *settings() const { return access.data(); }
    // True when the file is there but its text cannot be used: a commit
    // keeps it beside under keptPath() and writes a fresh file in its place.
    bool isUnusable() const { return unusable; }
    bool contains(const QString &key) const;
    // A change for the next commit; nothing else of the file changes.
    void setValue(const QString &key, const QVariant &value);
    // Writes the changes. False when the file was not written; problem()
    // then says why.
    bool commit();
    QString problem() const { return failure; }
    // Where the last commit kept an unusable file; empty when it kept none.
    QString keptPath() const { return kept; }

    // The first name beside the file path names (through any symbolic link)
    // that no file has yet:
    // Orbelune.ini.unreadable, then Orbelune.ini.unreadable-2 and on.
    static QString keptName(const QString &path);
    static Encoding encodingOf(const QByteArray &bytes);
    // The text of bytes in that encoding, mark dropped; false when it would
    // not come back as the same bytes.
    static bool decode(const QByteArray &bytes, Encoding encoding, QString *text);
    static QByteArray encode(const QString &text, Encoding encoding);

private:
    void openCopy(const QByteArray &bytes);
    bool fail(const QString &why);
    bool editedInPlace(QByteArray *bytes) const;
    bool write(const QByteArray &bytes, bool replacing);

    QString path;
    bool present = false;
    bool unusable = false;
    Encoding encoding = Encoding::Plain;
    QByteArray original;
    QString failure;
    QString kept;
    QList<QPair<QString, QVariant>> changes;
    QScopedPointer<QTemporaryDir> copyDir;
    QScopedPointer<QSettings> access;
};

#endif // INIFILE_H
