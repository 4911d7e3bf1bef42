#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Helpers of the database tests: files made and read around the code under test.
namespace dbtest {

// Makes a plain database at the path with a table `notes` holding the given texts.
void makePlainDatabase(const QString& path, const QStringList& notes = {QStringLiteral("first"), QStringLiteral("second")});

// The texts of table `notes`, read on a connection of its own (keyed when a passphrase is
// given); empty when the file cannot be read that way.
QStringList readNotes(const QString& path, const QByteArray& passphrase = {});

// Whether the file reads as a plain SQLite database.
bool readsPlain(const QString& path);

// The file's first 16 bytes: "SQLite format 3\0" on a plain database, random on an encrypted one.
QByteArray header(const QString& path);

} // namespace dbtest
