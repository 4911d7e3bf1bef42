#pragma once

#include "platform/Error.h"

#include <QString>

class DbConnection;

// The file-level steps of the SDK's encrypted databases, on the foundation's encryption
// manager: telling an encrypted file from a plain one, converting a plain file in place (the
// encrypted copy replaces it by one rename only once complete; on any failure the plain file
// stays and the copy is removed) and keying a connection. The passphrase never appears in SQL
// text or in a log. Any thread.
class ZEBDBEncryptManager {
public:
    // True when the file is encrypted. Opening creates a missing file (plain, with the probe
    // table in it).
    static bool databaseEncryptedAlreadyWithPath(const QString& path, platform::Error* error = nullptr);
    static bool databaseEncryptedAlreadyWithDatabase(DbConnection* database, platform::Error* error = nullptr);
    // Converts the plain file at the path into an SQLCipher file with the passphrase.
    static bool encryptExistDatabase(const QString& path, const QString& key);
    static bool pragmaKey(const QString& key, DbConnection* database);
    // "<folder>/<name>_encrypte.<extension>".
    static QString encryptedDatabaseTemporaryPath(const QString& path);
    static bool cleanEncryptedDatabaseTemporaryPath(const QString& path);
};
