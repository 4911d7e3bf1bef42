#include "foundation/kvdb/KeyValueDao.h"

#include "platform/Log.h"

#include <map>

namespace {

// Text form of a stored value, as the table keeps values.
QString kvValueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

bool kvSkipsValue(const QVariant& value)
{
    return !value.isValid() || value.isNull()
           || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QVariant kvOwnerValue(std::uint64_t owner)
{
    return QVariant::fromValue<qulonglong>(owner);
}

std::uint64_t kvOwnerFrom(const DbResultSet& row, int column)
{
    return static_cast<std::uint64_t>(row.int64(column));
}

} // namespace

KeyValueDao::~KeyValueDao() = default;

QStringList KeyValueDao::dbUpdate(std::int64_t /*localVersion*/)
{
    return {};
}

QString KeyValueDao::quoted(const QString& name)
{
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

bool KeyValueDao::withDatabase(const DbQueue::Block& block)
{
    const auto databaseQueue = queue();
    if (!databaseQueue) {
        LOG_ERROR(u"no database queue for table %@", table());
        return false;
    }
    databaseQueue->inDatabase(block);
    return true;
}

bool KeyValueDao::addRecords(const QVariantMap& records, std::uint64_t owner)
{
    return writeRecords(records, owner, u"addRecord:%@");
}

bool KeyValueDao::addRecord(const QVariant& value, const QString& key, std::uint64_t owner)
{
    return addRecords({{key, value}}, owner);
}

bool KeyValueDao::updateRecords(const QVariantMap& records, std::uint64_t owner)
{
    return writeRecords(records, owner, u"updateRecord:%@");
}

bool KeyValueDao::updateRecord(const QVariant& value, const QString& key, std::uint64_t owner)
{
    return updateRecords({{key, value}}, owner);
}

bool KeyValueDao::writeRecords(const QVariantMap& records, std::uint64_t owner, const char16_t* logFormat)
{
    QVariantList values; // owner, key and value of each row written, in key order
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (!kvSkipsValue(it.value()))
            values << kvOwnerValue(owner) << it.key() << kvValueText(it.value());
    }
    const QString insert = QStringLiteral("REPLACE INTO %1(%2, %3, %4) values ")
                               .arg(quoted(table()), quoted(identification()), quoted(key()), quoted(value()));
    const auto statementFor = [&](DbConnection& db, qsizetype rows) {
        QStringList placeholders(rows, QStringLiteral("(?, ?, ?)"));
        return db.prepare(insert + placeholders.join(QStringLiteral(", ")));
    };
    bool result = true;
    const bool ran = withDatabase([&](DbConnection& db) {
        // A savepoint nests inside a transaction the caller may hold on this queue; on its own
        // it is a transaction of its own.
        if (platform::Status began = db.executeUpdate(QStringLiteral("SAVEPOINT key_value_write")); !began) {
            LOG_ERROR(logFormat, began.error().localizedDescription());
            result = false;
            return;
        }
        // Many rows per statement: a REPLACE saves each page it changes into the statement's
        // journal, which on an encrypted file means encrypting the page, once per statement.
        // Row by row that was several page encryptions per record. 333 rows of three values are
        // the most one statement may bind (SQLite's limit of 999 values).
        constexpr qsizetype kRowsPerStatement = 333;
        std::map<qsizetype, DbStatement> statements; // by rows, each prepared once
        const auto execute = [&](const QVariantList& rows) -> platform::Status {
            const qsizetype count = rows.size() / 3;
            auto it = statements.find(count);
            if (it == statements.end()) {
                platform::Result<DbStatement> statement = statementFor(db, count);
                if (!statement)
                    return statement.error();
                it = statements.emplace(count, statement.value()).first;
            }
            return it->second.execute(rows);
        };
        for (qsizetype first = 0; first < values.size(); first += 3 * kRowsPerStatement) {
            const QVariantList batch = values.mid(first, 3 * kRowsPerStatement);
            if (execute(batch))
                continue;
            // A failed statement changed nothing: write its records one by one, so that only
            // the record that fails is missing, as when every record had its own statement.
            for (qsizetype row = 0; row < batch.size(); row += 3) {
                if (platform::Status written = execute(batch.mid(row, 3)); !written) {
                    result = false;
                    LOG_ERROR(logFormat, written.error().localizedDescription());
                }
            }
        }
        // Kept also after a failed statement: the rows of the statements that succeeded stay.
        if (platform::Status released = db.executeUpdate(QStringLiteral("RELEASE key_value_write")); !released) {
            result = false;
            LOG_ERROR(logFormat, released.error().localizedDescription());
            (void)db.executeUpdate(QStringLiteral("ROLLBACK TO key_value_write"));
            (void)db.executeUpdate(QStringLiteral("RELEASE key_value_write"));
        }
    });
    return ran && result;
}

bool KeyValueDao::removeRecordForKey(const std::optional<QString>& key, std::uint64_t owner)
{
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(quoted(table()), quoted(identification()));
    QVariantList values{kvOwnerValue(owner)};
    if (key) {
        sql += QStringLiteral(" AND %1=?").arg(quoted(this->key()));
        values.append(*key);
    }
    bool removed = false;
    const bool ran = withDatabase([&](DbConnection& db) {
        const platform::Status status = db.executeUpdate(sql, values);
        if (!status)
            LOG_ERROR(u"removeRecord:%@", status.error().localizedDescription());
        removed = status.ok();
    });
    return ran && removed;
}

bool KeyValueDao::removeRecordForIdentification(std::uint64_t owner)
{
    return removeRecordForKey(std::nullopt, owner);
}

std::optional<QVariantMap> KeyValueDao::recordsForKey(const std::optional<QString>& key, std::uint64_t owner)
{
    QString sql = QStringLiteral("SELECT %1,%2 from %3 where %4=?")
                      .arg(quoted(this->key()), quoted(value()), quoted(table()), quoted(identification()));
    QVariantList values{kvOwnerValue(owner)};
    if (key) {
        sql += QStringLiteral(" AND %1=?").arg(quoted(this->key()));
        values.append(*key);
    }
    QVariantMap records;
    withDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows) {
            LOG_ERROR(u"recordsForKey:%@", rows.error().localizedDescription());
            return;
        }
        DbResultSet& row = rows.value();
        while (row.next()) {
            if (!row.isNull(0) && !row.isNull(1))
                records.insert(row.text(0), row.value(1));
        }
        if (!row.status())
            LOG_ERROR(u"recordsForKey:%@", row.status().error().localizedDescription());
    });
    if (records.isEmpty())
        return std::nullopt;
    return records;
}

std::optional<QVariantMap> KeyValueDao::recordsForIdentification(std::uint64_t owner)
{
    return recordsForKey(std::nullopt, owner);
}

QList<KeyValueDao::OwnerRecords> KeyValueDao::allRecords()
{
    const QString sql = QStringLiteral("SELECT %1,%2,%3 from %4 ORDER BY %1")
                            .arg(quoted(identification()), quoted(key()), quoted(value()), quoted(table()));
    QList<OwnerRecords> all;
    withDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql);
        if (!rows) {
            LOG_ERROR(u"allRecords:%@", rows.error().localizedDescription());
            return;
        }
        DbResultSet& row = rows.value();
        while (row.next()) {
            const std::uint64_t owner = kvOwnerFrom(row, 0);
            if (all.isEmpty() || all.constLast().first != owner)
                all.append(OwnerRecords(owner, QVariantMap()));
            if (!row.isNull(1) && !row.isNull(2))
                all.last().second.insert(row.text(1), row.value(2));
        }
        if (!row.status())
            LOG_ERROR(u"allRecords:%@", row.status().error().localizedDescription());
    });
    return all;
}

QList<std::uint64_t> KeyValueDao::allIdentification()
{
    const QString sql = QStringLiteral("SELECT DISTINCT %1 from %2").arg(quoted(identification()), quoted(table()));
    QList<std::uint64_t> owners;
    withDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql);
        if (!rows) {
            LOG_ERROR(u"allIdentification:%@", rows.error().localizedDescription());
            return;
        }
        DbResultSet& row = rows.value();
        while (row.next()) {
            if (!row.isNull(0))
                owners.append(kvOwnerFrom(row, 0));
        }
    });
    return owners;
}
