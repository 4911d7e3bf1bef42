#pragma once

#include "foundation/db/DbConnection.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include <QFile>
#include <QString>

#include <functional>
#include <memory>

namespace bench_message {

// A user database at `path` made from the templates' schema (TOVANE_SOURCE_DIR), filled by `fill`
// while it is still plain (raw inserts are fastest there), then keyed as a login keys it; answers
// the queue over the keyed file.
inline std::shared_ptr<ZqEncryptoDatabaseQueue> keyedUserDatabase(const QString& path,
                                                                   const std::function<void(DbConnection&)>& fill = {})
{
    {
        QFile schema(QStringLiteral(TOVANE_SOURCE_DIR "/resources/db/user.sql"));
        (void)schema.open(QIODevice::ReadOnly);
        DbConnection plain(path);
        (void)plain.open();
        (void)plain.executeStatements(QString::fromUtf8(schema.readAll()));
        if (fill)
            fill(plain);
    }
    (void)SqliteDBEncryptManager::encryptExistDatabase(path, SqliteDBEncryptManager::databasePassphrase());
    return ZqEncryptoDatabaseQueue::databaseQueueWithPath(path);
}

} // namespace bench_message
