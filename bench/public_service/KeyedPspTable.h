#pragma once

// A keyed (SQLCipher) copy of the user database template with `rows` public-service messages in
// `pspmsg`, filled by prepared inserts in one transaction, and a PublicSrvDao on its queue.
#include "public_service/db/PublicSrvDao.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <sqlite3.h>

namespace bench_psp {

struct PspRow {
    QString gid;
    QString content;
    qint64 time;
    bool read;
};

class KeyedPspTable {
public:
    // `row(i)` for i in 1..rows; `extraSql` runs after the fill (an index of the baseline).
    KeyedPspTable(int rows, const std::function<PspRow(int)>& row, const char* extraSql = nullptr)
    {
        const QString path = m_dir.filePath(QStringLiteral("user.db"));
        QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/user.db"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        (void)SqliteDBEncryptManager::encryptExistDatabase(path, SqliteDBEncryptManager::databasePassphrase());
        m_queue = ZqEncryptoDatabaseQueue::databaseQueueWithPath(path);
        const auto queue = m_queue;
        m_dao = std::make_unique<PublicSrvDao>([queue] { return queue; });
        m_queue->inDatabase([&](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(handle,
                               "INSERT INTO pspmsg (msgid, gid, psptype, acktype, time, type, content, ack, read, "
                               "subtype, isplayed, sendstatus, decodemsg) VALUES (?,?,0,0,?,0,?,1,?,1,0,1,'')",
                               -1, &insert, nullptr);
            for (int i = 1; i <= rows; ++i) {
                const PspRow made = row(i);
                const QByteArray gid = made.gid.toUtf8();
                const QByteArray content = made.content.toUtf8();
                sqlite3_bind_int64(insert, 1, i);
                sqlite3_bind_text(insert, 2, gid.constData(), static_cast<int>(gid.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert, 3, made.time);
                sqlite3_bind_text(insert, 4, content.constData(), static_cast<int>(content.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(insert, 5, made.read ? 1 : 0);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
            if (extraSql)
                sqlite3_exec(handle, extraSql, nullptr, nullptr, nullptr);
        });
    }

    PublicSrvDao& dao() { return *m_dao; }
    ZqEncryptoDatabaseQueue& queue() { return *m_queue; }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<ZqEncryptoDatabaseQueue> m_queue;
    std::unique_ptr<PublicSrvDao> m_dao;
};

} // namespace bench_psp
