#include "foundation_sdk/category/ZEBJSON.h"

#include "platform/NumberObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <optional>

namespace {

bool isJSONMap(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QVariantMap || type == QMetaType::QVariantHash;
}

bool isJSONList(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

// The JSON value of an app value; none when it has no JSON form.
std::optional<QJsonValue> toJSONValue(const QVariant& value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::Nullptr)
        return QJsonValue(QJsonValue::Null);
    if (type == QMetaType::QString)
        return QJsonValue(value.toString());
    if (type == QMetaType::Bool)
        return QJsonValue(value.toBool());
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double number = value.toDouble();
        return std::isfinite(number) ? std::optional(QJsonValue(number)) : std::nullopt;
    }
    if (type == QMetaType::ULongLong || type == QMetaType::ULong) {
        // Above the signed range only a double can carry it.
        const qulonglong number = value.toULongLong();
        return number > qulonglong(std::numeric_limits<qint64>::max()) ? QJsonValue(double(number))
                                                                       : QJsonValue(qint64(number));
    }
    if (platform::isNumberObject(value))
        return QJsonValue(value.toLongLong());
    if (isJSONList(value)) {
        QJsonArray array;
        for (const QVariant& element : value.toList()) {
            const auto converted = toJSONValue(element);
            if (!converted)
                return std::nullopt;
            array.append(*converted);
        }
        return QJsonValue(array);
    }
    if (isJSONMap(value)) {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const auto converted = toJSONValue(it.value());
            if (!converted)
                return std::nullopt;
            object.insert(it.key(), *converted);
        }
        return QJsonValue(object);
    }
    return std::nullopt;
}

std::optional<QJsonDocument> toJSONDocument(const QVariant& object)
{
    if (!isJSONMap(object) && !isJSONList(object))
        return std::nullopt;
    const auto value = toJSONValue(object);
    if (!value)
        return std::nullopt;
    return value->isArray() ? QJsonDocument(value->toArray()) : QJsonDocument(value->toObject());
}

} // namespace

bool zeb_isValidJSONObject(const QVariant& object)
{
    return toJSONDocument(object).has_value();
}

QString zeb_jsonRepresentationWithError(const QVariant& object, platform::Error*)
{
    // Writing a valid object cannot fail; an invalid one gives nothing and no error.
    const auto document = toJSONDocument(object);
    return document ? QString::fromUtf8(document->toJson(QJsonDocument::Indented)) : QString();
}

QString zeb_jsonRepresentation(const QVariant& object)
{
    return zeb_jsonRepresentationWithError(object, nullptr);
}

QVariant zeb_jsonValueWithError(const QString& text, platform::Error* error)
{
    if (text.isEmpty())
        return {};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = platform::Error::make(kZEBJSONErrorDomain, kZEBJSONReadErrorCode, parseError.errorString());
        return {};
    }
    return document.isArray() ? QVariant(document.array().toVariantList()) : QVariant(document.object().toVariantMap());
}

QVariant zeb_jsonValue(const QString& text)
{
    return zeb_jsonValueWithError(text, nullptr);
}
