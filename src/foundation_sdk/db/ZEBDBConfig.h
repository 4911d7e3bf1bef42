#pragma once

#include <QString>

// Where a record class keeps its table: the database file, whether it must be an SQLCipher
// file and its passphrase (used only when encrypting). Each record class hands one out; the SDK
// never makes one itself.
struct ZEBDBConfig {
    QString dbPath;
    bool isNeedEncrypt = false;
    QString dbEncryptedKey;
};
