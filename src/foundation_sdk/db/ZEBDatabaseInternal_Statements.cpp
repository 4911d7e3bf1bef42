// The statements: the builder's state compiled into one SQL text with its bound values, run on
// the file, and the parts it used reset.
#include "foundation_sdk/db/ZEBDatabaseInternal.h"

#include "foundation_sdk/log/ZEBLog.h"

#include "platform/SoftAssert.h"

#include <algorithm>

namespace {

bool lessIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

QStringList keysIgnoringCase(const QMap<QString, QVariant>& map)
{
    QStringList keys = map.keys();
    std::stable_sort(keys.begin(), keys.end(), lessIgnoringCase);
    return keys;
}

QString orderText(const QList<ZEBDatabaseInternal::Order>& orders)
{
    QStringList parts;
    for (const ZEBDatabaseInternal::Order& order : orders)
        parts.append(order.direction.isEmpty() ? order.column : order.column + u' ' + order.direction);
    return parts.join(QStringLiteral(", "));
}

// A default in a CREATE TABLE: DDL binds nothing, and defaults come from code.
QString defaultLiteral(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral(" DEFAULT NULL");
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong
        || type == QMetaType::Double || type == QMetaType::Bool)
        return QStringLiteral(" DEFAULT ") + (type == QMetaType::Bool ? QString::number(int(value.toBool())) : value.toString());
    QString text = value.toString();
    text.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral(" DEFAULT '") + text + u'\'';
}

} // namespace

void ZEBDatabaseInternal::appendConditions(Statement& statement, const QString& wherePrefix) const
{
    if (m_where.isEmpty() && m_like.isEmpty())
        return;
    statement.sql += wherePrefix;
    for (const Condition& condition : m_where) {
        statement.sql += u' ' + condition.text + u' ';
        statement.values += condition.values;
    }
    if (!m_like.isEmpty()) {
        if (!m_where.isEmpty())
            statement.sql += QStringLiteral(" AND ");
        for (const Condition& condition : m_like) {
            statement.sql += u' ' + condition.text + u' ';
            statement.values += condition.values;
        }
    }
}

QString ZEBDatabaseInternal::internalCompileCreate(const QString& table) const
{
    QList<QVariantMap> fields = m_field;
    std::stable_sort(fields.begin(), fields.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return lessIgnoringCase(a.value(QStringLiteral("name")).toString(), b.value(QStringLiteral("name")).toString());
    });
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 ( ").arg(table);
    QStringList unionKey;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QVariantMap& field = fields[i];
        const QString name = field.value(QStringLiteral("name")).toString();
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += u'\n' + name;
        const QString type = field.value(QStringLiteral("type")).toString();
        if (!type.isEmpty())
            sql += u' ' + type;
        if (const quint64 size = field.value(QStringLiteral("size")).toULongLong())
            sql += u'(' + QString::number(size) + u')';
        const bool inUnion = field.contains(QStringLiteral("primaryKeyUnion"));
        if (field.contains(QStringLiteral("primaryKey")) && !inUnion)
            sql += QStringLiteral(" PRIMARY KEY");
        else if (inUnion)
            unionKey.append(name);
        if (field.contains(QStringLiteral("autoIncrement")))
            sql += QStringLiteral(" AUTOINCREMENT");
        if (field.contains(QStringLiteral("unique")))
            sql += QStringLiteral(" UNIQUE");
        if (field.contains(QStringLiteral("notNull")))
            sql += QStringLiteral(" NOT NULL");
        if (field.contains(QStringLiteral("default")))
            sql += defaultLiteral(field.value(QStringLiteral("default")));
    }
    if (!unionKey.isEmpty())
        sql += QStringLiteral(" ,primary key(") + unionKey.join(u',') + u')';
    sql += QStringLiteral(" )\n");
    return sql;
}

QString ZEBDatabaseInternal::internalCompileIndex(const QString& table) const
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS idx_%1_%2 ON %1 ( ").arg(table, m_index.first())
           + m_index.mid(1).join(QStringLiteral(", ")) + QStringLiteral(" )");
}

ZEBDatabaseInternal::Statement ZEBDatabaseInternal::internalCompileExist(const QString& table, const QString& alias) const
{
    return {QStringLiteral("SELECT COUNT(*) as '%1'\nFROM sqlite_master\nWHERE type ='table' AND name = ?").arg(alias),
            {table}};
}

ZEBDatabaseInternal::Statement ZEBDatabaseInternal::internalCompileSelect(const QString& head) const
{
    Statement statement;
    if (!head.isEmpty()) {
        statement.sql = head;
    } else {
        statement.sql = m_distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
        QStringList selected = m_select;
        std::stable_sort(selected.begin(), selected.end(), lessIgnoringCase);
        statement.sql += selected.isEmpty() ? QStringLiteral("*") : selected.join(QStringLiteral(", "));
    }
    statement.sql += QStringLiteral(" FROM ") + tableName();
    appendConditions(statement, QStringLiteral(" WHERE"));
    if (!m_groupby.isEmpty())
        statement.sql += QStringLiteral(" GROUP BY ") + m_groupby.join(QStringLiteral(", "));
    if (!m_having.isEmpty()) {
        statement.sql += QStringLiteral(" HAVING ");
        for (qsizetype i = 0; i < m_having.size(); ++i) {
            const Having& having = m_having[i];
            if (i > 0)
                statement.sql += having.joiner + u' ';
            if (having.value.isNull()) {
                statement.sql += having.column + QStringLiteral(" IS NULL ");
            } else {
                statement.sql += having.column + QStringLiteral(" = ? ");
                statement.values.append(having.value);
            }
        }
    }
    if (!m_orderby.isEmpty())
        statement.sql += QStringLiteral(" ORDER BY ") + orderText(m_orderby);
    if (m_limit != 0) {
        statement.sql += m_offset != 0 ? QStringLiteral(" LIMIT %1, %2").arg(m_offset).arg(m_limit)
                                       : QStringLiteral(" LIMIT %1").arg(m_limit);
    }
    return statement;
}

ZEBDatabaseInternal::Statement ZEBDatabaseInternal::internalCompileCount() const
{
    return internalCompileSelect(QStringLiteral("SELECT COUNT(*) AS numrows"));
}

ZEBDatabaseInternal::Statement ZEBDatabaseInternal::internalCompileInsert(const QString& table) const
{
    Statement statement;
    QStringList columns;
    QStringList placeholders;
    for (const QString& key : keysIgnoringCase(m_set)) {
        columns.append(u'\n' + key);
        placeholders.append(QStringLiteral("\n?"));
        statement.values.append(m_set.value(key));
    }
    statement.sql = QStringLiteral("INSERT INTO %1 (").arg(table) + columns.join(QStringLiteral(", "))
                    + QStringLiteral(") VALUES (") + placeholders.join(QStringLiteral(", ")) + u')';
    return statement;
}

ZEBDatabaseInternal::Statement ZEBDatabaseInternal::internalCompileUpdate(const QString& table) const
{
    Statement statement;
    QStringList assignments;
    for (const QString& key : keysIgnoringCase(m_set)) {
        assignments.append(u'\n' + key + QStringLiteral(" = ?"));
        statement.values.append(m_set.value(key));
    }
    statement.sql = QStringLiteral("UPDATE %1 SET ").arg(table) + assignments.join(QStringLiteral(", "));
    if (!m_where.isEmpty()) {
        statement.sql += QStringLiteral("\n WHERE");
        for (const Condition& condition : m_where) {
            statement.sql += u' ' + condition.text;
            statement.values += condition.values;
        }
    }
    if (!m_orderby.isEmpty())
        statement.sql += QStringLiteral("\n ORDER BY ") + orderText(m_orderby);
    if (m_limit != 0)
        statement.sql += QStringLiteral("\n LIMIT %1").arg(m_limit);
    return statement;
}

ZEBDatabaseInternal::Statement ZEBDatabaseInternal::internalCompileDelete(const QString& table) const
{
    Statement statement{QStringLiteral("DELETE FROM %1").arg(table), {}};
    appendConditions(statement, QStringLiteral(" WHERE "));
    if (m_limit != 0)
        statement.sql += QStringLiteral(" LIMIT %1").arg(m_limit);
    return statement;
}

bool ZEBDatabaseInternal::createTableIfNotExists()
{
    internalResetResult();
    DbConnection* db = database();
    const QString table = tableName();
    if (!db || m_field.isEmpty() || !TV_ASSERT(isIdentifier(table)))
        return false;
    const QString sql = internalCompileCreate(table);
    ZEB_LOG_DEBUG(u"create table sql: \n%@", sql);
    internalResetCreate();
    return db->executeUpdate(sql).ok();
}

bool ZEBDatabaseInternal::indexOn(const QStringList& nameAndColumns)
{
    DbConnection* db = database();
    const QString table = tableName();
    if (!db || nameAndColumns.size() < 2 || !TV_ASSERT(isIdentifier(table)))
        return false;
    for (const QString& name : nameAndColumns) {
        if (!TV_ASSERT(isIdentifier(name)))
            return false;
    }
    m_index += nameAndColumns;
    const QString sql = internalCompileIndex(table);
    ZEB_LOG_DEBUG(u"create index sql:%@", sql);
    internalResetCreate();
    return db->executeUpdate(sql).ok();
}

bool ZEBDatabaseInternal::existsTable(const QString& table)
{
    DbConnection* db = database();
    if (!db || table.isEmpty())
        return false;
    const Statement statement = internalCompileExist(table, QStringLiteral("numrows"));
    platform::Result<DbResultSet> rows = db->executeQuery(statement.sql, statement.values);
    return rows && rows.value().next() && rows.value().int64(0) != 0;
}

ZEBDatabaseInternal::Records ZEBDatabaseInternal::get()
{
    internalResetResult();
    DbConnection* db = database();
    if (!db)
        return {};
    const Statement statement = internalCompileSelect();
    internalResetSelect();
    platform::Result<DbResultSet> rows = queryCompiled(statement);
    if (rows)
        parseDBResult(rows.value(), true);
    return m_resultRecords;
}

ZEBDatabaseInternal::Records ZEBDatabaseInternal::getWithLimit(quint64 limitValue, quint64 offsetValue)
{
    if (limitValue != 0)
        limit(limitValue);
    if (offsetValue != 0)
        offset(offsetValue);
    return get();
}

quint64 ZEBDatabaseInternal::count()
{
    internalResetResult();
    if (!database())
        return 0;
    const Statement statement = internalCompileCount();
    internalResetSelect();
    platform::Result<DbStatement> prepared = preparedStatement(statement.sql);
    return prepared ? countPrepared(prepared.value(), statement.values) : 0;
}

quint64 ZEBDatabaseInternal::countPrepared(DbStatement& statement, const QVariantList& values)
{
    internalResetResult();
    platform::Result<DbResultSet> rows = statement.query(values);
    if (rows && rows.value().next())
        m_resultCount = quint64(rows.value().int64(0));
    if (rows)
        rows.value().close();
    return m_resultCount;
}

bool ZEBDatabaseInternal::runPrepared(DbStatement& statement, const QVariantList& values)
{
    internalResetResult();
    return statement.execute(values).ok();
}

bool ZEBDatabaseInternal::insert()
{
    internalResetResult();
    DbConnection* db = database();
    // Without a connection nothing is stored, which is no success; with nothing to assign
    // there is nothing to store.
    if (!db)
        return false;
    if (m_set.isEmpty())
        return true;
    if (!TV_ASSERT(isIdentifier(tableName())))
        return false;
    const Statement statement = internalCompileInsert(tableName());
    internalResetWrite();
    return runCompiled(statement).ok();
}

bool ZEBDatabaseInternal::update()
{
    internalResetResult();
    DbConnection* db = database();
    if (!db || m_set.isEmpty() || !TV_ASSERT(isIdentifier(tableName())))
        return false;
    const Statement statement = internalCompileUpdate(tableName());
    internalResetWrite();
    return runCompiled(statement).ok();
}

bool ZEBDatabaseInternal::remove()
{
    internalResetResult();
    DbConnection* db = database();
    if (!db || (m_where.isEmpty() && m_like.isEmpty()) || !TV_ASSERT(isIdentifier(tableName())))
        return false;
    const Statement statement = internalCompileDelete(tableName());
    internalResetWrite();
    return runCompiled(statement).ok();
}
