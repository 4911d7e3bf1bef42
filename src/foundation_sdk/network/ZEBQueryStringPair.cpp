#include "foundation_sdk/network/ZEBQueryStringPair.h"

#include <QVariantMap>

#include <algorithm>

namespace {

QString textOfPairPart(const QVariant& value)
{
    return value.toString();
}

QString percentEscaped(const QString& text, const QByteArray& alsoKept)
{
    // toPercentEncoding keeps the unreserved characters (letters, digits, "-", ".", "_", "~").
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(alsoKept));
}

bool isNullPairValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

ZEBQueryStringPair::ZEBQueryStringPair(QVariant fieldValue, QVariant valueValue)
    : field(std::move(fieldValue))
    , value(std::move(valueValue))
{
}

QString ZEBQueryStringPair::URLEncodedStringValue() const
{
    const QString escapedField = zeb_percentEscapedQueryField(textOfPairPart(field));
    if (isNullPairValue(value))
        return escapedField;
    return escapedField + u'=' + zeb_percentEscapedQueryValue(textOfPairPart(value));
}

QString zeb_percentEscapedQueryField(const QString& text)
{
    return percentEscaped(text, QByteArrayLiteral("[]"));
}

QString zeb_percentEscapedQueryValue(const QString& text)
{
    return percentEscaped(text, {});
}

QList<ZEBQueryStringPair> zeb_queryStringPairsFromKeyAndValue(const QString& key, const QVariant& value)
{
    QList<ZEBQueryStringPair> pairs;
    if (value.typeId() == QMetaType::QVariantMap) {
        // QVariantMap keeps its keys in ascending, case-sensitive order.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QString nestedKey = key.isNull() ? it.key() : key + u'[' + it.key() + u']';
            pairs += zeb_queryStringPairsFromKeyAndValue(nestedKey, it.value());
        }
    } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QVariantList list = value.toList();
        for (const QVariant& element : list)
            pairs += zeb_queryStringPairsFromKeyAndValue(key + QStringLiteral("[]"), element);
    } else {
        pairs.append(ZEBQueryStringPair(key, value));
    }
    return pairs;
}
