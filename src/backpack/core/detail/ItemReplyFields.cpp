#include "backpack/core/detail/ItemReplyFields.h"

#include "foundation/category/SafeDictionary.h"

namespace backpack_detail {

std::int64_t int64Field(const QVariantMap& reply, const QString& key)
{
    return safeObjectForKey(reply, key).toLongLong();
}

std::uint64_t uint64Field(const QVariantMap& reply, const QString& key)
{
    return safeObjectForKey(reply, key).toULongLong();
}

QString textField(const QVariantMap& reply, const QString& key)
{
    const QVariant value = safeObjectForKey(reply, key);
    return value.isValid() ? value.toString() : QString();
}

QVariantList listField(const QVariantMap& reply, const QString& key)
{
    const QVariant value = safeObjectForKey(reply, key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QList<QVariantMap> objectsOf(const QVariantList& list)
{
    QList<QVariantMap> objects;
    for (const QVariant& element : list) {
        if (element.typeId() == QMetaType::QVariantMap)
            objects.append(element.toMap());
    }
    return objects;
}

QList<QVariantMap> recordsOf(const QVariantList& list, const reply_lists::RecordRule& record)
{
    QList<QVariantMap> records;
    for (const QVariant& element : list) {
        if (reply_lists::isRecord(element, record))
            records.append(element.toMap());
    }
    return records;
}

} // namespace backpack_detail
