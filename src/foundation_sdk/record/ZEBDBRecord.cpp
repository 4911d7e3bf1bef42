#include "foundation_sdk/record/ZEBDBRecord.h"

#include "foundation_sdk/category/ZEBStringHelper.h"
#include "foundation_sdk/db/ZEBDBQueueManager.h"

#include <QDateTime>

bool ZEBDBRecord::validateValue(QVariant&, const QString&, platform::Error*)
{
    return true;
}

std::shared_ptr<ZEBDBRecord> ZEBDBRecord::holder()
{
    return weak_from_this().lock();
}

std::shared_ptr<ZEBDatabaseInternal> ZEBDBRecord::DB()
{
    const ZEBDBRecordMeta& meta = recordMeta();
    const auto db = ZEBDBQueueManager::singleton().dbByFilePath(meta.getDBPath());
    if (const std::shared_ptr<ZEBDBRecord> owned = holder())
        db->setTableObject(owned, &meta);
    else
        db->setTableClass(&meta); // a record not owned by a shared_ptr: its class counts alike
    return db;
}

bool ZEBDBRecord::processPrimaryKeyCondition()
{
    const ZEBDBRecordMeta& meta = recordMeta();
    const QStringList keys = meta.recordPrimaryKeys();
    if (keys.isEmpty())
        return false;
    // Every key column takes part: a union key's first column alone would match every row
    // that shares it.
    QList<std::pair<QString, QVariant>> conditions;
    for (const QString& column : keys) {
        const QVariant value = valueForKey(meta.propertyNameByTableFielName(column));
        if (!value.isValid() || value.isNull())
            return false;
        const int type = value.typeId();
        const bool isText = type == QMetaType::QString;
        if (isText && zeb_stringIsEmpty(value.toString()))
            return false;
        if (!isText && type != QMetaType::QDateTime && qint32(value.toLongLong()) < 0)
            return false;
        conditions.append({column, value});
    }
    const auto db = DB();
    for (const auto& [column, value] : conditions)
        db->WHERE(column, value);
    return true;
}

QVariant ZEBDBRecord::storedValue(const QVariantMap& entry) const
{
    const QVariant value = valueForKey(entry.value(QStringLiteral("name")).toString());
    if (!value.isValid() || value.isNull())
        return {};
    if (ZEBDBPropertyKind(entry.value(QStringLiteral("type")).toInt()) == ZEBDBPropertyKind::Date
        && value.typeId() == QMetaType::QDateTime)
        return zeb_dbDateText(value.toDateTime());
    return value;
}

bool ZEBDBRecord::exists()
{
    return processPrimaryKeyCondition() && DB()->EXISTS();
}

bool ZEBDBRecord::insert()
{
    const ZEBDBRecordMeta& meta = recordMeta();
    const auto db = DB();
    const QString prefix = meta.className() + u'.';
    const QVariantMap& autoIncrement = db->usingAutoIncrement();
    for (const QVariantMap& entry : db->properties().value(meta.className())) {
        const QString property = entry.value(QStringLiteral("name")).toString();
        const QString field = entry.value(QStringLiteral("field")).toString();
        // The mark is looked up under the property and the column name alike.
        if (autoIncrement.value(prefix + property).toBool() || autoIncrement.value(prefix + field).toBool())
            continue;
        const QVariant value = storedValue(entry);
        if (value.isValid())
            db->SET(field, value);
    }
    return db->INSERT();
}

bool ZEBDBRecord::update()
{
    if (!processPrimaryKeyCondition())
        return false;
    const ZEBDBRecordMeta& meta = recordMeta();
    const QStringList keys = meta.recordPrimaryKeys();
    const auto db = DB();
    for (const QVariantMap& entry : db->properties().value(meta.className())) {
        const QString field = entry.value(QStringLiteral("field")).toString();
        if (keys.contains(field))
            continue;
        const QVariant value = storedValue(entry);
        if (value.isValid())
            db->SET(field, value);
    }
    return db->UPDATE();
}

bool ZEBDBRecord::remove()
{
    return processPrimaryKeyCondition() && DB()->DELETE();
}

ZEBDBRecord::Operate ZEBDBRecord::EXISTS()
{
    return [self = holder(), raw = this] { return (self ? self.get() : raw)->exists(); };
}

ZEBDBRecord::Operate ZEBDBRecord::INSERT()
{
    return [self = holder(), raw = this] { return (self ? self.get() : raw)->insert(); };
}

ZEBDBRecord::Operate ZEBDBRecord::UPDATE()
{
    return [self = holder(), raw = this] { return (self ? self.get() : raw)->update(); };
}

ZEBDBRecord::Operate ZEBDBRecord::DELETE()
{
    return [self = holder(), raw = this] { return (self ? self.get() : raw)->remove(); };
}

ZEBDBRecord::Operate ZEBDBRecord::SAVE()
{
    return [self = holder(), raw = this] {
        ZEBDBRecord* record = self ? self.get() : raw;
        return record->exists() ? record->update() : record->insert();
    };
}
