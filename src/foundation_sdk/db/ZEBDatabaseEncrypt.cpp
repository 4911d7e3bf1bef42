#include "foundation_sdk/db/ZEBDatabaseEncrypt.h"

#include "foundation/db/SqliteDBEncryptManager.h"

#include <sqlite3.h>

ZEBDatabaseEncrypt::ZEBDatabaseEncrypt(QString path, QString key)
    : DbConnection(std::move(path))
    , m_dbEncryptedKey(std::move(key))
{
}

platform::Status ZEBDatabaseEncrypt::openWithFlags(int flags)
{
    if (platform::Status opened = open(flags); !opened)
        return opened;
    platform::Status keyed = encryptOpen(flags);
    if (!keyed)
        close();
    return keyed;
}

platform::Status ZEBDatabaseEncrypt::encryptOpen(int flags)
{
    if (executeUpdate(SqliteDBEncryptManager::kProbeStatement))
        return platform::Error::make(SqliteDBEncryptManager::kErrorDomain, SQLITE_NOTADB,
                                     QStringLiteral("the file is not encrypted"));
    if (lastErrorCode() == SQLITE_NOTADB) {
        // The failed unkeyed read would stick to the connection.
        close();
        if (platform::Status reopened = open(flags); !reopened)
            return reopened;
    }
    if (platform::Status keyed = setKey(m_dbEncryptedKey.toUtf8()); !keyed)
        return keyed;
    return useWriteAheadLog();
}
