#include "foundation_sdk/record/detail/ZEBDBRowPlan.h"

#include "foundation_sdk/category/ZEBStringHelper.h"
#include "foundation_sdk/record/ZEBDBRecord.h"
#include "foundation_sdk/record/ZEBDBRecordMeta.h"

#include "foundation/db/DbConnection.h"

#include "platform/SoftAssert.h"

#include <QDateTime>

#include <algorithm>

namespace {

// The columns, case-folded and in order, for comparing sets of SQL names.
QStringList foldedSet(QStringList columns)
{
    for (QString& column : columns)
        column = column.toCaseFolded();
    columns.sort();
    return columns;
}

// Whether an insert into the table is refused for uniqueness exactly when the look-up by the
// key columns finds a row, and changes nothing when refused: the table's primary key is made
// of exactly these columns, and so is every unique index it has (the key's own, or a UNIQUE
// written on the key's column), in the columns' own collation. A table made by an older
// release may declare no key or another one. A collation written into the table could make
// the key's equality differ from the look-up's, a conflict clause would replace or skip the
// row rather than refuse it, and a trigger would run for a save that turns out an update:
// such a table counts as not declaring the key.
bool keyRefusesTakenRows(DbConnection& connection, const QString& table, const QStringList& keyColumns)
{
    platform::Result<DbResultSet> declarations = connection.executeQuery(
        QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE AND type IN ('table', 'trigger')"),
        {table});
    if (!declarations)
        return false;
    int tables = 0;
    while (declarations.value().next()) {
        const QString sql = declarations.value().text(1);
        if (declarations.value().text(0) != QLatin1String("table") || sql.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive)
            || sql.contains(QLatin1String("CONFLICT"), Qt::CaseInsensitive))
            return false;
        ++tables;
    }
    if (tables != 1 || !declarations.value().status().ok())
        return false;

    const QStringList key = foldedSet(keyColumns);
    platform::Result<DbResultSet> columns = connection.executeQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    if (!columns)
        return false;
    QStringList primary;
    while (columns.value().next()) {
        if (columns.value().int64(5) > 0) // the column's place in the primary key, from 1
            primary.append(columns.value().text(1));
    }
    if (!columns.value().status().ok() || foldedSet(primary) != key)
        return false;

    platform::Result<DbResultSet> indexes = connection.executeQuery(QStringLiteral("PRAGMA index_list(%1)").arg(table));
    if (!indexes)
        return false;
    QStringList uniqueIndexes;
    while (indexes.value().next()) {
        if (indexes.value().int64(2) != 0) // unique
            uniqueIndexes.append(indexes.value().text(1));
    }
    if (!indexes.value().status().ok())
        return false;
    for (const QString& index : std::as_const(uniqueIndexes)) {
        // The index's key columns (an expression has no name) in their collations; a pragma
        // takes no bound values, so the name stands as a quoted literal.
        QString quoted = index;
        quoted.replace(u'\'', QLatin1String("''"));
        platform::Result<DbResultSet> parts =
            connection.executeQuery(QStringLiteral("PRAGMA index_xinfo('%1')").arg(quoted));
        if (!parts)
            return false;
        QStringList names;
        while (parts.value().next()) {
            if (parts.value().int64(5) == 0) // a column the index carries, not one of its key
                continue;
            if (parts.value().text(4).compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
                return false;
            names.append(parts.value().text(2));
        }
        if (!parts.value().status().ok() || foldedSet(names) != key)
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<ZEBDBRowPlan> ZEBDBRowPlan::of(const ZEBDBRecordMeta& meta, ZEBDatabaseInternal& db)
{
    if (std::shared_ptr<ZEBDBRowPlan> plan = db.rowPlans().value(meta.className()))
        return plan;
    auto plan = std::make_shared<ZEBDBRowPlan>(meta, db);
    db.rowPlans().insert(meta.className(), plan);
    return plan;
}

ZEBDBRowPlan::ZEBDBRowPlan(const ZEBDBRecordMeta& meta, ZEBDatabaseInternal& db)
    : m_table(meta.resolvedTableName())
    , m_tableUsable(ZEBDatabaseInternal::isIdentifier(m_table))
    , m_keyColumns(meta.recordPrimaryKeys())
    , m_keyColumnsUsable(std::all_of(m_keyColumns.cbegin(), m_keyColumns.cend(), ZEBDatabaseInternal::isIdentifier))
{
    const QString marks = meta.className() + u'.';
    const QVariantMap& autoIncrement = db.usingAutoIncrement();
    // A record's values are read by the property's place among the declared ones (the first of
    // a name, as a look-up by name finds); an entry the class added without declaring it has none.
    QHash<QString, qsizetype> declared;
    const auto& properties = meta.description().properties;
    for (qsizetype i = properties.size() - 1; i >= 0; --i)
        declared.insert(properties[i].first, i); // the first of a name is inserted last
    QHash<QString, size_t> columnOfField;
    // The entries in the mapping's order, the order the builder's assignments were made in.
    for (const QVariantMap& entry : db.properties().value(meta.className())) {
        const QString property = entry.value(QStringLiteral("name")).toString();
        const QString field = entry.value(QStringLiteral("field")).toString();
        auto found = columnOfField.constFind(field);
        if (found == columnOfField.constEnd()) {
            found = columnOfField.insert(field, m_columns.size());
            m_columns.push_back({field, {}, m_keyColumns.contains(field)});
        }
        // The auto-increment mark is looked up under the property and the column name alike.
        m_columns[found.value()].properties.push_back(
            {declared.value(property, -1), ZEBDBPropertyKind(entry.value(QStringLiteral("type")).toInt()),
             autoIncrement.value(marks + property).toBool() || autoIncrement.value(marks + field).toBool()});
    }
    for (const QString& column : std::as_const(m_keyColumns))
        m_keyProperties.append(declared.value(meta.propertyNameByTableFielName(column), -1));
    m_insertCarriesKey = m_tableUsable && m_keyColumnsUsable && insertCarriesKey();
}

std::optional<ZEBDBRowPlan::Values> ZEBDBRowPlan::keyValues(const ZEBDBRecord& record) const
{
    // A key column that may not stand in SQL would leave the condition out, and a delete or an
    // update would then reach every row.
    if (m_keyColumns.isEmpty() || !TV_ASSERT(m_keyColumnsUsable))
        return std::nullopt;
    // Every key column takes part: a union key's first column alone would match every row that
    // shares it.
    Values values;
    for (const qsizetype property : m_keyProperties) {
        QVariant value = record.valueOfDeclaredProperty(property);
        if (!value.isValid() || value.isNull())
            return std::nullopt;
        const int type = value.typeId();
        const bool isText = type == QMetaType::QString;
        if (isText && zeb_stringIsEmpty(value.toString()))
            return std::nullopt;
        if (!isText && type != QMetaType::QDateTime && qint32(value.toLongLong()) < 0)
            return std::nullopt;
        values.append(std::move(value));
    }
    return values;
}

QVariant ZEBDBRowPlan::columnValue(const ZEBDBRecord& record, const Column& column, Write write) const
{
    QVariant stored;
    for (const Property& property : column.properties) {
        if (write == Write::Insert && property.autoIncrement)
            continue;
        QVariant value = record.valueOfDeclaredProperty(property.declared);
        if (!value.isValid() || value.isNull())
            continue;
        // A date is stored as its description.
        if (property.kind == ZEBDBPropertyKind::Date && value.typeId() == QMetaType::QDateTime)
            value = zeb_dbDateText(value.toDateTime());
        stored = std::move(value);
    }
    return stored;
}

bool ZEBDBRowPlan::collectValues(const ZEBDBRecord& record, Write write, Values& values, Presence& present) const
{
    values.resize(qsizetype(m_columns.size()));
    present.resize(qsizetype(m_columns.size()));
    bool any = false;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns[i];
        values[qsizetype(i)] = write == Write::Update && column.isKey ? QVariant() : columnValue(record, column, write);
        present[qsizetype(i)] = values[qsizetype(i)].isValid() ? '1' : '0';
        any = any || values[qsizetype(i)].isValid();
    }
    return any;
}

ZEBDBRowPlan::Compiled ZEBDBRowPlan::compile(ZEBDatabaseInternal& db, bool keyed,
                                             const std::function<ZEBDatabaseInternal::Statement()>& steps) const
{
    // Each value stands as its index, so the compiled statement's values tell the order its "?"
    // take the values in, whatever order the builder writes the columns in.
    const ZEBDatabaseInternal::Statement statement = db.compileAside([&] {
        if (keyed) {
            for (qsizetype k = 0; k < m_keyColumns.size(); ++k)
                db.where(m_keyColumns[k], int(m_columns.size()) + int(k));
        }
        return steps();
    });
    Compiled compiled;
    compiled.sql = statement.sql;
    compiled.valueIndexes.reserve(statement.values.size());
    for (const QVariant& index : statement.values)
        compiled.valueIndexes.append(index.toInt());
    return compiled;
}

DbStatement* ZEBDBRowPlan::bind(ZEBDatabaseInternal& db, Compiled& compiled, Values&& columnValues,
                                Values&& keyValues)
{
    if (!compiled.prepared) {
        platform::Result<DbStatement> prepared = db.preparedStatement(compiled.sql);
        if (!prepared)
            return nullptr;
        compiled.prepared = prepared.value();
    }
    m_values.clear();
    const auto columns = qsizetype(m_columns.size());
    for (const int index : std::as_const(compiled.valueIndexes))
        m_values.append(std::move(index < columns ? columnValues[index] : keyValues[index - columns]));
    return &*compiled.prepared;
}

ZEBDBRowPlan::Compiled& ZEBDBRowPlan::writeText(ZEBDatabaseInternal& db, Write write, const Presence& present)
{
    QHash<QByteArray, Compiled>& texts = write == Write::Insert ? m_inserts : m_updates;
    if (const auto it = texts.find(QByteArray::fromRawData(present.constData(), present.size())); it != texts.end())
        return *it;
    const auto assignPresent = [&] {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (present[qsizetype(i)] == '1')
                db.set(m_columns[i].field, int(i));
        }
    };
    Compiled compiled = write == Write::Insert ? compile(db, false,
                                                         [&] {
                                                             assignPresent();
                                                             return db.internalCompileInsert(m_table);
                                                         })
                                               : compile(db, true, [&] {
                                                     assignPresent();
                                                     return db.internalCompileUpdate(m_table);
                                                 });
    return *texts.insert(QByteArray(present.constData(), present.size()), std::move(compiled));
}

bool ZEBDBRowPlan::exists(const ZEBDBRecord& record, ZEBDatabaseInternal& db)
{
    std::optional<Values> key = keyValues(record);
    if (!key || !db.database())
        return false;
    // "Is there a row" rather than the builder's count of rows: the key's row is found or not
    // either way, and the first row found ends the statement, without an aggregate to run.
    if (!m_exists) {
        m_exists = compile(db, true, [&db] {
            db.limit(1);
            return db.internalCompileSelect(QStringLiteral("SELECT 1"));
        });
    }
    DbStatement* statement = bind(db, *m_exists, {}, std::move(*key));
    return statement && db.countPrepared(*statement, m_values) != 0;
}

bool ZEBDBRowPlan::insert(const ZEBDBRecord& record, ZEBDatabaseInternal& db)
{
    // Without a connection nothing is stored, which is no success; with nothing to assign there
    // is nothing to store.
    if (!db.database())
        return false;
    Values values;
    Presence present;
    if (!collectValues(record, Write::Insert, values, present))
        return true;
    if (!TV_ASSERT(m_tableUsable))
        return false;
    DbStatement* statement = bind(db, writeText(db, Write::Insert, present), std::move(values), {});
    return statement && db.runPrepared(*statement, m_values);
}

bool ZEBDBRowPlan::update(const ZEBDBRecord& record, ZEBDatabaseInternal& db)
{
    std::optional<Values> key = keyValues(record);
    if (!key || !db.database())
        return false;
    Values values;
    Presence present;
    if (!collectValues(record, Write::Update, values, present) || !TV_ASSERT(m_tableUsable))
        return false;
    DbStatement* statement = bind(db, writeText(db, Write::Update, present), std::move(values), std::move(*key));
    return statement && db.runPrepared(*statement, m_values);
}

bool ZEBDBRowPlan::remove(const ZEBDBRecord& record, ZEBDatabaseInternal& db)
{
    std::optional<Values> key = keyValues(record);
    if (!key || !db.database() || !TV_ASSERT(m_tableUsable))
        return false;
    if (!m_delete)
        m_delete = compile(db, true, [this, &db] { return db.internalCompileDelete(m_table); });
    DbStatement* statement = bind(db, *m_delete, {}, std::move(*key));
    return statement && db.runPrepared(*statement, m_values);
}

bool ZEBDBRowPlan::insertCarriesKey() const
{
    for (qsizetype k = 0; k < m_keyColumns.size(); ++k) {
        const auto column = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                         [&](const Column& c) { return c.field == m_keyColumns[k]; });
        if (column == m_columns.cend() || column->properties.size() != 1)
            return false;
        const Property& property = column->properties.front();
        if (property.declared < 0 || property.declared != m_keyProperties[k] || property.autoIncrement
            || property.kind == ZEBDBPropertyKind::Date)
            return false;
    }
    return !m_keyColumns.isEmpty();
}

ZEBDBRowPlan::Compiled* ZEBDBRowPlan::firstInsert(ZEBDatabaseInternal& db, const Presence& present)
{
    if (m_tableLacksKey)
        return nullptr;
    if (const auto it = m_firstInserts.find(QByteArray::fromRawData(present.constData(), present.size()));
        it != m_firstInserts.end())
        return &*it;
    // The declaration is read right before the statement is prepared, and the statement fails
    // once the schema changes after that, so the two always stand on the same schema.
    DbConnection* connection = db.database();
    if (!connection || !keyRefusesTakenRows(*connection, m_table, m_keyColumns)) {
        m_tableLacksKey = true;
        return nullptr;
    }
    Compiled compiled = writeText(db, Write::Insert, present);
    platform::Result<DbStatement> prepared = connection->prepare(compiled.sql, DbConnection::OnSchemaChange::Fail);
    if (!prepared)
        return nullptr;
    compiled.prepared = prepared.value();
    return &*m_firstInserts.insert(QByteArray(present.constData(), present.size()), std::move(compiled));
}

ZEBDBRowPlan::FirstInsert ZEBDBRowPlan::insertFirst(const ZEBDBRecord& record, ZEBDatabaseInternal& db)
{
    DbConnection* connection = db.database();
    Values values;
    Presence present;
    // With nothing to assign, the look-up's path gives the answer.
    if (!connection || !collectValues(record, Write::Insert, values, present))
        return FirstInsert::Undecided;
    Compiled* compiled = firstInsert(db, present);
    DbStatement* statement = compiled ? bind(db, *compiled, std::move(values), {}) : nullptr;
    if (!statement)
        return FirstInsert::Undecided;
    if (db.runPrepared(*statement, m_values))
        return FirstInsert::Inserted;
    // A plain insert of one row checks every constraint before it writes, so a refused one
    // changed nothing; every unique index of the table is the key's.
    if (connection->lastErrorIsTakenKey())
        return FirstInsert::KeyTaken;
    if (connection->lastErrorIsSchemaChange())
        m_firstInserts.clear(); // the declaration is read again on the next save
    return FirstInsert::Undecided;
}

bool ZEBDBRowPlan::save(const ZEBDBRecord& record, ZEBDatabaseInternal& db)
{
    // An insert that the table's key lets through is what the look-up would have led to. A
    // record without a usable key needs no look-up either: it is inserted as it is, and a
    // refused one is refused by the update too.
    if (m_insertCarriesKey) {
        switch (insertFirst(record, db)) {
        case FirstInsert::Inserted:
            return true;
        case FirstInsert::KeyTaken:
            return update(record, db);
        case FirstInsert::Undecided:
            break; // the look-up decides, as on a table without the key
        }
    }
    return exists(record, db) ? update(record, db) : insert(record, db);
}
