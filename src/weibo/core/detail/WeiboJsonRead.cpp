#include "weibo/core/detail/WeiboJsonRead.h"

#include "foundation/category/SafeDictionary.h"
#include "foundation/category/StringExt.h"

#include "platform/SaturatingCast.h"

namespace weibo_detail {

namespace {

// Ids arrive as whole numbers and stay exact: only a fraction goes through a double.
qint64 integerValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return qint64(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::saturatingCast<qint64>(value.toDouble());
    case QMetaType::QString:
        return qint64(unsignedLongLongValue(value.toString()));
    default:
        return 0;
    }
}

} // namespace

qint64 integerOf(const QVariantMap& map, const QString& key)
{
    return integerValue(safeObjectForKey(map, key));
}

qint64 int32Of(const QVariantMap& map, const QString& key)
{
    return qint32(quint32(quint64(integerOf(map, key)) & 0xffffffffu));
}

quint64 unsignedOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = safeObjectForKey(map, key);
    if (value.metaType().id() == QMetaType::ULongLong)
        return value.toULongLong();
    return quint64(integerValue(value));
}

double floatOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = safeObjectForKey(map, key);
    if (value.metaType().id() == QMetaType::QString)
        return double(value.toString().trimmed().toFloat());
    return double(float(value.toDouble()));
}

QString textOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = safeObjectForKey(map, key);
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Double:
        return zq_safeStringObjectForKey(map, key);
    default:
        return {};
    }
}

QVariantMap mapOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = safeObjectForKey(map, key);
    return value.metaType().id() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

bool hasValue(const QVariantMap& map, const QString& key)
{
    const auto found = map.constFind(key);
    return found != map.constEnd() && found->isValid() && !isNullObject(*found);
}

} // namespace weibo_detail
