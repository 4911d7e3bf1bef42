#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

class DbConnection;

// Tells encrypted database files from plain ones, converts a plain file into an encrypted one
// in place, rekeys one, and keys connections. The user database of every user is encrypted with
// the store key (StoreKeys); the social database and the template copies are plain.
class SqliteDBEncryptManager {
public:
    // Succeeds on a plain (or new) file, where it leaves the table behind; fails with SQLite's
    // "not a database" (26) on an encrypted file read without its key.
    static inline const QString kProbeStatement =
        QStringLiteral("CREATE TABLE IF NOT EXISTS testencrypto (column1 integer)");
    static inline const QString kErrorDomain = QStringLiteral("SqliteDBEncryptManager.domain");

    // The configured passphrase: the one every store was made with before stores had a key of
    // their installation's own, which now only opens such stores to rekey them (StoreKeys).
    // A setting (Settings.plist's "DatabasePassphrase") whose default is the value the stored
    // files were made with (used character for character, not decoded). Thread-safe.
    static QByteArray databasePassphrase();
    static void setDatabasePassphrase(const QByteArray& passphrase);

    // Whether the file is encrypted: true only when a plain read fails with "not a database".
    // Opening creates a missing file (and the probe table in it). False with `error` set when
    // the file cannot be opened or the probe fails for another reason (locked, read-only).
    static bool databaseEncryptedAlreadyWithPath(const QString& path, platform::Error* error = nullptr);
    // The same on an open connection; without one, false with an error of kErrorDomain, code 0.
    static bool databaseEncryptedAlreadyWithDatabase(DbConnection* db, platform::Error* error = nullptr);

    // The layout of an encrypted file: pages of 4,096 bytes, as the plain files have. SQLCipher
    // encrypts and authenticates page by page at a fixed cost per page, so its former default of
    // 1,024 bytes made every write, and every read that misses the page cache, four times as
    // many cipher calls. The key derivation, the cipher and the HMAC are SQLCipher's defaults.
    static constexpr int kCipherPageSize = 4096;
    // The page size of files encrypted before: they keep opening and are converted once.
    static constexpr int kLegacyCipherPageSize = 1024;

    // Converts a plain database file into an encrypted one in place. The encrypted copy is
    // written beside it and replaces it only once complete (atomic rename); on any failure the
    // plain file stays as it was and the partial copy is removed. The file is replaced only
    // while no other connection has it open: one of this process, one that holds its
    // write-ahead log or one that wrote meanwhile makes the conversion fail.
    static platform::Status encryptExistDatabase(const QString& path, const QByteArray& passphrase);
    // Rewrites an encrypted file of the legacy layout in the current one, the same way and under
    // the same conditions; a file already in the current layout is left alone. A wrong
    // passphrase fails with "not a database" (26) and leaves the file as it was.
    static platform::Status upgradeLegacyEncryptedDatabase(const QString& path, const QByteArray& passphrase);

    // Rewrites an encrypted file under `newPassphrase`, the same way and under the same
    // conditions: the copy is exported under the new key and renamed over the file, so a crash
    // leaves the file under one key or the other, whole. A wrong `passphrase` fails with "not a
    // database" (26) and leaves the file as it was.
    static platform::Status rekeyDatabase(const QString& path, const QByteArray& passphrase,
                                          const QByteArray& newPassphrase);

    // Keys an open connection; false when either is missing or keying fails.
    static bool pragmaKey(const QByteArray& passphrase, DbConnection* db);

    // The conversion's temporary copy: "<folder>/<name>_encrypte.<extension>".
    static QString encryptedDatabaseTemporaryPath(const QString& path);
    // True when nothing is at the path or it was removed.
    static bool cleanEncryptedDatabaseTemporaryPath(const QString& path);
    // Removes every leftover temporary copy under the folder, at any depth.
    static void clearEncryptedDatabaseTemporary(const QString& folder);

    // Per-user marks of an encrypted user database, kept in the user defaults: a dictionary
    // under "UserDatabaseEncryptedKey" with one Boolean per user ("UserDatabaseEncrypted_<uid>").
    static inline const QString kUserDatabaseEncryptedKey = QStringLiteral("UserDatabaseEncryptedKey");
    // The dictionary; nothing when absent.
    static std::optional<QVariantMap> dictionaryFromUserDaults();
    // Sets the user's mark, keeping every other user's, and writes the defaults out.
    static void writeUserDatabaseEncrypted(bool encrypted, std::int64_t uid);
    // The user's mark; false when never written.
    static bool userDatabaseEncryptedAlready(std::int64_t uid);
};
