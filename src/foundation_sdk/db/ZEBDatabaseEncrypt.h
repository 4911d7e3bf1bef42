#pragma once

#include "foundation/db/DbConnection.h"

#include <QString>

// A connection to an SQLCipher file whose opening also keys it and runs it in write-ahead-log
// mode with normal synchronisation. A file readable without a key is refused: where the
// configuration asks for encryption, a plain file is never used. Hold it in a shared_ptr made
// as this type (the connection class has no virtual destructor).
class ZEBDatabaseEncrypt final : public DbConnection {
public:
    ZEBDatabaseEncrypt(QString path, QString key);

    const QString& dbEncryptedKey() const { return m_dbEncryptedKey; }

    // The connection's opening, then encryptOpen().
    platform::Status openWithFlags(int flags);
    // Refuses a plain file, reopens after the unkeyed probe's "not a database", keys, switches
    // to write-ahead logging.
    platform::Status encryptOpen(int flags);

private:
    const QString m_dbEncryptedKey;
};
