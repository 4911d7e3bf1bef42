#include "foundation_sdk/db/ZEBDatabaseInternal.h"

#include "foundation_sdk/db/ZEBDBEncryptManager.h"
#include "foundation_sdk/db/ZEBDatabaseEncrypt.h"
#include "foundation_sdk/log/ZEBLog.h"

#include "platform/SoftAssert.h"

#include <QThread>

#include <algorithm>

#include <chrono>

namespace {

// Read-write, create, and the write-ahead-log flag the SDK's files are opened with.
constexpr int kZEBOpenFlags = 0x80006;

// Blocks of one queue never nest, and each queue runs on a thread of its own.
thread_local ZEBDatabaseInternal* t_queueBlockRunning = nullptr;

} // namespace

void ZEBDatabaseInternal::enterQueueBlock()
{
    m_queueBlockThread = QThread::currentThreadId();
    t_queueBlockRunning = this;
}

void ZEBDatabaseInternal::leaveQueueBlock()
{
    // The looked-up files may include this object itself.
    m_blockClassFiles.clear();
    t_queueBlockRunning = nullptr;
    m_queueBlockThread = nullptr;
}

ZEBDatabaseInternal* ZEBDatabaseInternal::queueBlockRunningHere()
{
    return t_queueBlockRunning;
}

bool ZEBDatabaseInternal::isUsableHere() const
{
    const Qt::HANDLE owner = m_queueBlockThread;
    return !owner || owner == QThread::currentThreadId();
}

const ZEBDBRecordClass* ZEBDatabaseInternal::tableClass() const
{
    return m_tableClass;
}

void ZEBDatabaseInternal::setTableObject(const std::shared_ptr<ZEBDBRecord>& record,
                                         const ZEBDBRecordClass* recordClass)
{
    TV_ASSERT(isUsableHere());
    m_tableObject = record;
    m_tableObjectClass = record ? recordClass : nullptr;
    m_tableClass = nullptr;
}

void ZEBDatabaseInternal::setTableClass(const ZEBDBRecordClass* recordClass)
{
    TV_ASSERT(isUsableHere());
    m_tableClass = recordClass;
    m_tableObject.reset();
    m_tableObjectClass = nullptr;
}

const ZEBDBRecordClass* ZEBDatabaseInternal::boundClass() const
{
    // A record that has gone leaves the object unbound.
    if (m_tableObjectClass && !m_tableObject.expired())
        return m_tableObjectClass;
    return m_tableClass;
}

QString ZEBDatabaseInternal::tableName() const
{
    const ZEBDBRecordClass* recordClass = boundClass();
    if (!recordClass)
        return {};
    const QString name = recordClass->tableName();
    return name.trimmed().isEmpty() ? recordClass->className() : name;
}

bool ZEBDatabaseInternal::isIdentifier(const QString& text)
{
    if (text.isEmpty() || text.front().isDigit())
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

platform::Result<DbStatement> ZEBDatabaseInternal::preparedStatement(const QString& sql)
{
    DbConnection* db = database();
    if (!db)
        return platform::Error::make(QStringLiteral("tovane.sdk.ZEBDatabaseInternal"), 0, QStringLiteral("no connection"));
    return db->cachedStatement(sql);
}

platform::Status ZEBDatabaseInternal::runCompiled(const Statement& statement)
{
    platform::Result<DbStatement> prepared = preparedStatement(statement.sql);
    if (!prepared)
        return prepared.error();
    return prepared.value().execute(statement.values);
}

platform::Result<DbResultSet> ZEBDatabaseInternal::queryCompiled(const Statement& statement)
{
    platform::Result<DbStatement> prepared = preparedStatement(statement.sql);
    if (!prepared)
        return prepared.error();
    return prepared.value().query(statement.values);
}

DbConnection* ZEBDatabaseInternal::database()
{
    // The builder and the result list are not locked: another thread's statement would mix
    // with the one being built in the queue's block.
    TV_ASSERT(isUsableHere());
    if (m_database)
        return m_database.get();
    const ZEBDBRecordClass* recordClass = boundClass();
    const std::optional<ZEBDBConfig> config = recordClass ? recordClass->databaseConfig() : std::nullopt;
    // A record class without a file has nothing to open.
    if (!TV_ASSERT(config && !config->dbPath.isEmpty()))
        return nullptr;

    std::shared_ptr<DbConnection> connection;
    platform::Status opened;
    if (config->isNeedEncrypt) {
        if (!ZEBDBEncryptManager::databaseEncryptedAlreadyWithPath(config->dbPath))
            ZEBDBEncryptManager::encryptExistDatabase(config->dbPath, config->dbEncryptedKey);
        auto encrypted = std::make_shared<ZEBDatabaseEncrypt>(config->dbPath, config->dbEncryptedKey);
        opened = encrypted->openWithFlags(kZEBOpenFlags);
        connection = encrypted;
    } else {
        connection = std::make_shared<DbConnection>(config->dbPath);
        opened = connection->open(kZEBOpenFlags);
    }
    if (!opened) {
        ZEB_LOG_ERROR(u"reopen the database failed: %@ (%@)", config->dbPath, opened.error().localizedDescription());
        return nullptr;
    }
    connection->setMaxBusyRetryTimeInterval(std::chrono::seconds(60));
    m_database = std::move(connection);
    return m_database.get();
}

bool ZEBDatabaseInternal::beginTransaction()
{
    DbConnection* db = database();
    return db && db->beginTransaction().ok();
}

bool ZEBDatabaseInternal::commit()
{
    DbConnection* db = database();
    return db && db->commit().ok();
}

bool ZEBDatabaseInternal::rollback()
{
    DbConnection* db = database();
    return db && db->rollback().ok();
}

bool ZEBDatabaseInternal::close()
{
    if (!m_database)
        return false;
    m_rowPlans.clear();
    m_database->close();
    m_database.reset();
    return true;
}

quint64 ZEBDatabaseInternal::DatabaseVersion()
{
    const QVariantList& rows = executeQuery(QStringLiteral("pragma user_version"));
    if (rows.isEmpty())
        return 0;
    const QVariantMap row = rows.first().toMap();
    return row.isEmpty() ? 0 : quint64(quint32(row.first().toLongLong()));
}

bool ZEBDatabaseInternal::setDatabaseVersion(quint32 version)
{
    // A pragma takes no bound value; the number comes from code.
    return executeUpdate(QStringLiteral("pragma user_version = %1").arg(version));
}

const QVariantList& ZEBDatabaseInternal::executeQuery(const QString& sql, const QVariantList& values)
{
    internalResetResult();
    DbConnection* db = database();
    if (!db)
        return m_resultArray;
    platform::Result<DbResultSet> rows = db->executeQuery(sql, values);
    if (rows)
        parseDBResult(rows.value(), false);
    return m_resultArray;
}

bool ZEBDatabaseInternal::executeUpdate(const QString& sql, const QVariantList& values)
{
    DbConnection* db = database();
    return db && db->executeUpdate(sql, values).ok();
}

void ZEBDatabaseInternal::parseDBResult(DbResultSet& rows, bool isToCurrentRecord)
{
    const ZEBDBRecordClass* recordClass = boundClass();
    QVariantList maps;
    while (rows.next()) {
        QVariantMap row;
        for (int column = 0; column < rows.columnCount(); ++column)
            row.insert(rows.columnName(column), rows.isNull(column) ? QVariant::fromValue(nullptr) : rows.value(column));
        maps.append(row);
    }
    rows.close();
    Records records;
    if (isToCurrentRecord) {
        // Built only once the rows are read: making a record may run statements of its own on
        // this object (its class's table), which reset the result.
        for (const QVariant& row : std::as_const(maps)) {
            platform::Error error;
            std::shared_ptr<ZEBDBRecord> record =
                recordClass ? recordClass->buildWithDictionary(row.toMap(), &error) : nullptr;
            // A row that cannot be built stands as an empty record; the rows after it still count.
            if (!record && recordClass)
                record = recordClass->makeRecord();
            records.append(std::move(record));
        }
    }
    m_resultArray = std::move(maps);
    m_resultRecords = std::move(records);
    m_resultCount = quint64(m_resultArray.size());
}
