#include "foundation_sdk/db/ZEBDBEncryptManager.h"

#include "foundation/db/SqliteDBEncryptManager.h"

#include "foundation_sdk/log/ZEBLog.h"

bool ZEBDBEncryptManager::databaseEncryptedAlreadyWithPath(const QString& path, platform::Error* error)
{
    return SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(path, error);
}

bool ZEBDBEncryptManager::databaseEncryptedAlreadyWithDatabase(DbConnection* database, platform::Error* error)
{
    return SqliteDBEncryptManager::databaseEncryptedAlreadyWithDatabase(database, error);
}

bool ZEBDBEncryptManager::encryptExistDatabase(const QString& path, const QString& key)
{
    const platform::Status converted = SqliteDBEncryptManager::encryptExistDatabase(path, key.toUtf8());
    if (!converted)
        ZEB_LOG_ERROR(u"encrypting %@ failed: %@", path, converted.error().localizedDescription());
    return converted.ok();
}

bool ZEBDBEncryptManager::pragmaKey(const QString& key, DbConnection* database)
{
    return !key.isNull() && SqliteDBEncryptManager::pragmaKey(key.toUtf8(), database);
}

QString ZEBDBEncryptManager::encryptedDatabaseTemporaryPath(const QString& path)
{
    return SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(path);
}

bool ZEBDBEncryptManager::cleanEncryptedDatabaseTemporaryPath(const QString& path)
{
    return SqliteDBEncryptManager::cleanEncryptedDatabaseTemporaryPath(path);
}
