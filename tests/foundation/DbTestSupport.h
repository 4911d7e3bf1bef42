#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Helpers of the database tests: files made and read around the code under test.
namespace dbtest {

// Makes a plain database at the path with a table `notes` holding the given texts.
void makePlainDatabase(const QString& path, const QStringList& notes = {QStringLiteral("first"), QStringLiteral("second")});

// Writes a copy of the database at `source` (plain when `sourcePassphrase` is empty, else
// encrypted in the current layout) to `target`, encrypted with `passphrase` in pages of
// `cipherPageSize` bytes, by SQLCipher alone.
void exportEncrypted(const QString& source, const QByteArray& sourcePassphrase, const QString& target,
                     const QByteArray& passphrase, int cipherPageSize);

// Makes an encrypted database at the path with a table `notes`, in the layout files were
// encrypted with before (SQLCipher's former default, pages of 1,024 bytes).
void makeLegacyEncryptedDatabase(const QString& path, const QByteArray& passphrase,
                                 const QStringList& notes = {QStringLiteral("first"), QStringLiteral("second")});

// The texts of table `notes`, read on a connection of its own (keyed when a passphrase is
// given, with pages of the given size); empty when the file cannot be read that way.
QStringList readNotes(const QString& path, const QByteArray& passphrase = {}, int cipherPageSize = 4096);

// Whether the file reads as a plain SQLite database.
bool readsPlain(const QString& path);

// The file's first 16 bytes: "SQLite format 3\0" on a plain database, random on an encrypted one.
QByteArray header(const QString& path);

} // namespace dbtest
