#include "foundation_sdk/record/ZEBDBRecordMeta.h"

#include "foundation_sdk/db/ZEBDBQueueManager.h"
#include "foundation_sdk/log/ZEBLog.h"
#include "foundation_sdk/record/ZEBDBOperation.h"
#include "foundation_sdk/record/ZEBDBRecord.h"

#include "platform/SoftAssert.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

const QString kEntryName = QStringLiteral("name");
const QString kEntryField = QStringLiteral("field");
const QString kEntryType = QStringLiteral("type");
const QString kEntryValue = QStringLiteral("value");

QVariant nullMarker()
{
    return QVariant::fromValue(nullptr);
}

QVariant defaultOfKind(ZEBDBPropertyKind kind)
{
    switch (kind) {
    case ZEBDBPropertyKind::Number:
        return 0;
    case ZEBDBPropertyKind::Text:
        return QStringLiteral("");
    case ZEBDBPropertyKind::Date:
        return zeb_dbDateText(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    case ZEBDBPropertyKind::Other:
        break;
    }
    return {};
}

} // namespace

ZEBDBRecordMeta::ZEBDBRecordMeta(Description description)
    : m_description(std::move(description))
{
}

std::optional<ZEBDBConfig> ZEBDBRecordMeta::databaseConfig() const
{
    return m_description.databaseConfig ? m_description.databaseConfig() : std::nullopt;
}

QString ZEBDBRecordMeta::getDBPath() const
{
    const std::optional<ZEBDBConfig> config = databaseConfig();
    return config ? config->dbPath : QString();
}

std::shared_ptr<ZEBDatabaseInternal> ZEBDBRecordMeta::fileDatabase() const
{
    ZEBDatabaseInternal* block = ZEBDatabaseInternal::queueBlockRunningHere();
    if (!block)
        return ZEBDBQueueManager::singleton().dbByFilePath(getDBPath());
    std::shared_ptr<ZEBDatabaseInternal>& file = block->blockClassFiles()[this];
    if (!file)
        file = ZEBDBQueueManager::singleton().dbByFilePath(getDBPath());
    return file;
}

std::shared_ptr<ZEBDatabaseInternal> ZEBDBRecordMeta::DB() const
{
    const auto db = fileDatabase();
    db->setTableClass(this);
    return db;
}

std::shared_ptr<ZEBDBQueue> ZEBDBRecordMeta::dbQueue() const
{
    return ZEBDBQueueManager::singleton().dbQueueByFilePath(getDBPath());
}

QString ZEBDBRecordMeta::resolvedTableName() const
{
    return m_description.tableName.trimmed().isEmpty() ? m_description.className : m_description.tableName;
}

QString ZEBDBRecordMeta::markKey(const QString& name) const
{
    return m_description.className + u'.' + name;
}

bool ZEBDBRecordMeta::marked(const QVariantMap& marks, const QString& property, const QString& field) const
{
    return marks.value(markKey(field)).toBool() || marks.value(markKey(property)).toBool();
}

bool ZEBDBRecordMeta::isTableBuilt() const
{
    const auto db = DB();
    return db->tableBuilt().value(m_description.className).toBool() || db->EXISTS_TABLE();
}

bool ZEBDBRecordMeta::isRelationMapped() const
{
    return DB()->mapped().value(m_description.className).toBool();
}

void ZEBDBRecordMeta::mapRelation() const
{
    const auto db = DB();
    if (db->mapped().value(m_description.className).toBool())
        return;
    const QMap<QString, QString>& mapping = m_description.tableFieldMapping;
    for (const auto& [name, kind] : m_description.properties) {
        if (name.endsWith(u'_'))
            continue;
        if (!mapping.isEmpty() && !mapping.contains(name))
            continue;
        mapProperty(name, kind, defaultOfKind(kind));
    }
    db->mapped().insert(m_description.className, true);
}

void ZEBDBRecordMeta::mapProperty(const QString& name, ZEBDBPropertyKind kind, const QVariant& defaultValue) const
{
    if (name.isEmpty())
        return;
    const auto db = DB();
    mappingChanged(*db);
    QVariantMap& entry = db->properties()[m_description.className][name];
    entry.insert(kEntryName, name);
    entry.insert(kEntryField, m_description.tableFieldMapping.value(name, name));
    if (!entry.contains(kEntryType))
        entry.insert(kEntryType, int(kind));
    entry.insert(kEntryValue, defaultValue.isValid() ? defaultValue : nullMarker());
}

void ZEBDBRecordMeta::useDefaultValue(const QVariant& value, const QString& property) const
{
    mapProperty(property, ZEBDBPropertyKind::Other, value);
}

void ZEBDBRecordMeta::mappingChanged(ZEBDatabaseInternal& db) const
{
    // The compiled row statements follow the entries and the auto-increment marks.
    db.rowPlans().remove(m_description.className);
}

void ZEBDBRecordMeta::mark(QVariantMap& (ZEBDatabaseInternal::*marks)(), const QString& name) const
{
    const auto db = DB();
    mappingChanged(*db);
    ((*db).*marks)().insert(markKey(name), true);
}

void ZEBDBRecordMeta::useAutoIncrementForProperty(const QString& name) const { mark(&ZEBDatabaseInternal::usingAutoIncrement, name); }
void ZEBDBRecordMeta::useUniqueForProperty(const QString& name) const { mark(&ZEBDatabaseInternal::usingUnique, name); }
void ZEBDBRecordMeta::notNullForProperty(const QString& name) const { mark(&ZEBDatabaseInternal::usingNotNull, name); }
bool ZEBDBRecordMeta::usingAutoIncrementForProperty(const QString& name) const { return DB()->usingAutoIncrement().value(markKey(name)).toBool(); }
bool ZEBDBRecordMeta::usingUniqueForProperty(const QString& name) const { return DB()->usingUnique().value(markKey(name)).toBool(); }
bool ZEBDBRecordMeta::usingNotNullForProperty(const QString& name) const { return DB()->usingNotNull().value(markKey(name)).toBool(); }

QMap<QString, QVariantMap> ZEBDBRecordMeta::recordProperties() const
{
    return DB()->properties().value(m_description.className);
}

QString ZEBDBRecordMeta::typeWord(ZEBDBPropertyKind kind)
{
    return kind == ZEBDBPropertyKind::Text || kind == ZEBDBPropertyKind::Date ? QStringLiteral("TEXT")
                                                                              : QStringLiteral("INTEGER");
}

void ZEBDBRecordMeta::buildTable() const
{
    const auto db = DB();
    if (db->tableBuilt().value(m_description.className).toBool())
        return;
    mapRelation();
    if (m_description.setColumnAttribute)
        m_description.setColumnAttribute(*this);

    const QMap<QString, QVariantMap> entries = recordProperties();
    QStringList unionKey = m_description.primaryKeyUnion;
    const QString& key = m_description.primaryKey;
    db->setTableClass(this);
    if (!key.isEmpty() && entries.contains(key)) {
        db->FIELD(tableFieldNameByPropertyName(key), QStringLiteral("INTEGER")).UNIQUE().PRIMARY_KEY();
        unionKey.clear();
    }
    for (const QVariantMap& entry : entries) {
        const QString field = entry.value(kEntryField).toString();
        const QString property = entry.value(kEntryName).toString();
        db->FIELD(field, typeWord(ZEBDBPropertyKind(entry.value(kEntryType).toInt())));
        if (unionKey.contains(field))
            db->PRIMARY_KEY_UNION();
        if (marked(db->usingAutoIncrement(), property, field))
            db->AUTO_INREMENT();
        if (marked(db->usingUnique(), property, field))
            db->UNIQUE();
        if (marked(db->usingNotNull(), property, field))
            db->NOT_NULL();
        const QVariant value = entry.value(kEntryValue);
        if (!value.isNull())
            db->DEFAULT(value);
    }
    if (!db->CREATE_IF_NOT_EXISTS()) {
        ZEB_LOG_ERROR(u"creating the table %@ failed", resolvedTableName());
        return; // tried again by the next record
    }
    for (auto it = m_description.indexFields.cbegin(); it != m_description.indexFields.cend(); ++it)
        db->INDEX_ON(QStringList{it.key()} + it.value());
    db->tableBuilt().insert(m_description.className, true);
}

QStringList ZEBDBRecordMeta::recordPrimaryKeys() const
{
    const QMap<QString, QVariantMap> entries = recordProperties();
    const QString& key = m_description.primaryKey;
    if (!key.isEmpty() && entries.contains(key))
        return {tableFieldNameByPropertyName(key)};
    QStringList keys;
    const QList<QString> mappedColumns = m_description.tableFieldMapping.values();
    for (const QString& name : m_description.primaryKeyUnion) {
        if (entries.contains(name) || mappedColumns.contains(name))
            keys.append(tableFieldNameByPropertyName(name));
    }
    return keys;
}

QString ZEBDBRecordMeta::tableFieldNameByPropertyName(const QString& property) const
{
    if (property.isNull())
        return {};
    return m_description.tableFieldMapping.value(property, property);
}

QString ZEBDBRecordMeta::propertyNameByTableFielName(const QString& field) const
{
    if (field.isNull())
        return {};
    const QMap<QString, QString>& mapping = m_description.tableFieldMapping;
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
        if (it.value() == field)
            return it.key();
    }
    return field;
}

QSet<QString> ZEBDBRecordMeta::propertyKeys() const
{
    QSet<QString> keys;
    for (const auto& property : m_description.properties) {
        if (!property.first.endsWith(u'_'))
            keys.insert(property.first);
    }
    return keys;
}

QVariantMap ZEBDBRecordMeta::configureDictionary(const QVariantMap& row) const
{
    QVariantMap byProperty;
    for (const QString& name : propertyKeys()) {
        const QString field = tableFieldNameByPropertyName(name);
        if (row.contains(field))
            byProperty.insert(name, row.value(field));
    }
    return byProperty;
}

std::shared_ptr<ZEBDBRecord> ZEBDBRecordMeta::makeRecord() const
{
    return m_description.make ? m_description.make() : nullptr;
}

std::shared_ptr<ZEBDBRecord> ZEBDBRecordMeta::buildWithDictionary(const QVariantMap& row, platform::Error* error) const
{
    std::shared_ptr<ZEBDBRecord> record = makeRecord();
    if (!record)
        return nullptr;
    const QVariantMap values = configureDictionary(row);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QVariant value = it.value().isNull() ? QVariant() : it.value();
        if (!record->validateValue(value, it.key(), error))
            return nullptr;
        if (!record->setValueForKey(it.key(), value)) {
            ZEB_LOG_ERROR(u"*** Caught exception setting key \"%@\" : %@", it.key(),
                          QStringLiteral("the value does not fit the property"));
            return nullptr;
        }
    }
    return record;
}

bool ZEBDBRecordMeta::addProperty(const QString& property) const
{
    const QString field = m_description.tableFieldMapping.value(property);
    if (field.isEmpty())
        return false;
    const auto declared = std::find_if(m_description.properties.cbegin(), m_description.properties.cend(),
                                       [&](const auto& entry) { return entry.first == property; });
    if (declared == m_description.properties.cend())
        return false;
    const QString table = resolvedTableName();
    if (!TV_ASSERT(ZEBDatabaseInternal::isIdentifier(table) && ZEBDatabaseInternal::isIdentifier(field)))
        return false;
    const QString type = declared->second == ZEBDBPropertyKind::Number ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
    const QString sql = QStringLiteral("alter table %1 add column %2 %3").arg(table, field, type);
    ZEB_LOG_DEBUG(u"add column SQL:\n%@", sql);
    return DB()->executeUpdate(sql);
}

std::shared_ptr<ZEBDBOperation> ZEBDBRecordMeta::operation() const
{
    auto made = std::make_shared<ZEBDBOperation>();
    // Bound on the queue when it runs: a block of another thread may be using the file's object now.
    made->setDataBase(fileDatabase(), this);
    made->setTableName(resolvedTableName());
    made->setQueue(dbQueue());
    return made;
}
