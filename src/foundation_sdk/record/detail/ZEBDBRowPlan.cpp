#include "foundation_sdk/record/detail/ZEBDBRowPlan.h"

#include "foundation_sdk/category/ZEBStringHelper.h"
#include "foundation_sdk/record/ZEBDBRecord.h"
#include "foundation_sdk/record/ZEBDBRecordMeta.h"

#include "platform/SoftAssert.h"

#include <QDateTime>

#include <algorithm>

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
