// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef INIFILE_H
#define INIFILE_H

#include <QByteArray>
#include <QMap>
#include <QScopedPointer>
#include <QString>
#include <QVariant>

class QSettings;
class QTemporaryDir;

// One load or save of the settings file through QSettings, in the file's own
// encoding. QSettings reads bytes as UTF-8 only after a UTF-8 byte-order mark
// and otherwise as Latin-1; a file saved as UTF-16 (Notepad's "Unicode") would
// read as no values and be rewritten as escaped garbage. A file with a
// byte-order mark, or with UTF-8 text beyond ASCII, is therefore read and
// updated through a UTF-8 copy and written back in its encoding, with its
// mark, and only when the copy QSettings wrote reads back as meant. Files of
// plain ASCII, the usual case, are read and written by QSettings in place.
class IniFile
{
public:
    enum class Encoding { Plain, Utf8Bom, Utf16Le, Utf16Be };

    explicit IniFile(const QString &path);
    ~IniFile();

    // The settings to read or change; null when the file must not be parsed
    // (see IniFileGuard), cannot be opened, holds no text or cannot be decoded
    // into a copy.
    QSettings *settings() const { return access.data(); }
    // False when a file is there but its text could not be had: then
    // settings() is null and problem() says why. A missing file reads as
    // nothing, and fine.
    bool wasRead() const { return access || !present; }
    // Writes the changes to the file, in its encoding; a file whose text does
    // not survive a round trip through UTF-8 is never written. False when the
    // file was not written; problem() then says why.
    bool commit();
    QString problem() const { return failure; }

    static Encoding encodingOf(const QByteArray &bytes);
    // The text of bytes in that encoding, mark dropped; false when it would
    // not come back as the same bytes.
    static bool decode(const QByteArray &bytes, Encoding encoding, QString *text);
    static QByteArray encode(const QString &text, Encoding encoding);

private:
    void openCopy(const QByteArray &bytes);
    bool fail(const QString &why);
    static bool readsAs(const QString &copy, const QMap<QString, QVariant> &intended);

    QString path;
    bool present = false;
    Encoding encoding = Encoding::Plain;
    QByteArray original;
    bool writable = false;
    QString failure;
    QScopedPointer<QTemporaryDir> copyDir;
    QScopedPointer<QSettings> access;
};

#endif // INIFILE_H
