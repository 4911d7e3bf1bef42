#include "message/content/detail/ContentValues.h"

#include "foundation/category/JsonExt.h"
#include "foundation/category/SafeDictionary.h"

namespace content_values {

QString text(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = safeObjectForKey(dictionary, key);
    return value.isValid() ? value.toString() : QString();
}

qint64 integer(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = safeObjectForKey(dictionary, key);
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toLongLong();
    return value.toLongLong();
}

quint64 unsignedInteger(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = safeObjectForKey(dictionary, key);
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toULongLong();
    return value.toULongLong();
}

QVariantMap object(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = safeObjectForKey(dictionary, key);
    if (value.typeId() == QMetaType::QString)
        return parseObject(value.toString());
    return value.toMap();
}

QVariantMap parseObject(const QString& json)
{
    if (json.isEmpty())
        return {};
    return JSONValueExt(json).toMap();
}

} // namespace content_values

namespace content_values {

bool boolean(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-'))
        ++at;
    while (at < text.size() && text.at(at) == u'0')
        ++at;
    if (at >= text.size())
        return false;
    const QChar first = text.at(at);
    return first == u'Y' || first == u'y' || first == u'T' || first == u't' || (first >= u'1' && first <= u'9');
}

} // namespace content_values
