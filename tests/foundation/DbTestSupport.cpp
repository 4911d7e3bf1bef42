#include "DbTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace dbtest {

void makePlainDatabase(const QString& path, const QStringList& notes)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (body text)", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const QString& note : notes) {
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO notes VALUES (?)", -1, &insert, nullptr), SQLITE_OK);
        const QByteArray utf8 = note.toUtf8();
        sqlite3_bind_text(insert, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
    }
    sqlite3_close(db);
}

namespace {

void keyWithPageSize(sqlite3* db, const QByteArray& passphrase, int cipherPageSize)
{
    sqlite3_key(db, passphrase.constData(), static_cast<int>(passphrase.size()));
    const QByteArray pageSize = "PRAGMA cipher_page_size = " + QByteArray::number(cipherPageSize);
    sqlite3_exec(db, pageSize.constData(), nullptr, nullptr, nullptr);
}

} // namespace

void exportEncrypted(const QString& source, const QByteArray& sourcePassphrase, const QString& target,
                     const QByteArray& passphrase, int cipherPageSize)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(source).constData(), &db), SQLITE_OK);
    if (!sourcePassphrase.isEmpty())
        keyWithPageSize(db, sourcePassphrase, 4096);
    sqlite3_stmt* attach = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS target KEY ?", -1, &attach, nullptr), SQLITE_OK);
    const QByteArray targetName = QFile::encodeName(target);
    sqlite3_bind_text(attach, 1, targetName.constData(), static_cast<int>(targetName.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(attach, 2, passphrase.constData(), static_cast<int>(passphrase.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(attach), SQLITE_DONE);
    sqlite3_finalize(attach);
    const QByteArray exportSql = "PRAGMA target.cipher_page_size = " + QByteArray::number(cipherPageSize) +
                                 "; SELECT sqlcipher_export('target'); DETACH DATABASE target;";
    EXPECT_EQ(sqlite3_exec(db, exportSql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void makeLegacyEncryptedDatabase(const QString& path, const QByteArray& passphrase, const QStringList& notes)
{
    const QString plain = path + QStringLiteral(".plain");
    makePlainDatabase(plain, notes);
    exportEncrypted(plain, {}, path, passphrase, 1024);
    QFile::remove(plain);
}

QStringList readNotes(const QString& path, const QByteArray& passphrase, int cipherPageSize)
{
    sqlite3* db = nullptr;
    QStringList notes;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        if (!passphrase.isEmpty())
            keyWithPageSize(db, passphrase, cipherPageSize);
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT body FROM notes ORDER BY rowid", -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW)
                notes.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return notes;
}

bool readsPlain(const QString& path)
{
    sqlite3* db = nullptr;
    bool plain = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        plain = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return plain;
}

QByteArray header(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(16);
}

} // namespace dbtest
