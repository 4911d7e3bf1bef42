#include "foundation/category/JsonExt.h"

#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace {

bool isValidJSONValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Nullptr:
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(value.toDouble());
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return isValidJSONObject(value);
    default:
        return false;
    }
}

} // namespace

QVariant JSONValueExt(const QString& text)
{
    if (text.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        LOG_ERROR(u"JSONValueExt 错误:%@", error.errorString());
        return {};
    }
    return document.toVariant();
}

bool isValidJSONObject(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), isValidJSONValue);
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), isValidJSONValue);
    }
    case QMetaType::QStringList:
        return true;
    default:
        return false;
    }
}

QString JSONRepresentationExt(const QVariant& value)
{
    if (!isValidJSONObject(value))
        return QString();
    const QJsonDocument document = QJsonDocument::fromVariant(value);
    if (document.isNull()) {
        LOG_ERROR(u"JSONRepresentationExt 错误:%@", QStringLiteral("the value could not be written as JSON"));
        return QString();
    }
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}
