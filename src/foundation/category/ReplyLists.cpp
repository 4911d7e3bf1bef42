#include "foundation/category/ReplyLists.h"

namespace reply_lists {

namespace {

void tell(QString* fault, const QString& why)
{
    if (fault)
        *fault = why;
}

QString notAnObject(qsizetype index)
{
    return QStringLiteral("element %1 is not an object").arg(index);
}

} // namespace

std::optional<QList<QVariantMap>> objectsOf(const QVariant& value, QString* fault)
{
    if (value.typeId() != QMetaType::QVariantList) {
        tell(fault, value.isValid() ? QStringLiteral("the value is not a list") : QStringLiteral("there is no list"));
        return std::nullopt;
    }
    const QVariantList elements = value.toList();
    QList<QVariantMap> objects;
    objects.reserve(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (elements.at(i).typeId() != QMetaType::QVariantMap) {
            tell(fault, notAnObject(i));
            return std::nullopt;
        }
        objects.append(elements.at(i).toMap());
    }
    return objects;
}

std::optional<QJsonArray> objectsOf(const QJsonValue& value, QString* fault)
{
    if (!value.isArray()) {
        tell(fault, value.isUndefined() ? QStringLiteral("there is no list") : QStringLiteral("the value is not a list"));
        return std::nullopt;
    }
    const QJsonArray elements = value.toArray();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (!elements.at(i).isObject()) {
            tell(fault, notAnObject(i));
            return std::nullopt;
        }
    }
    return elements;
}

} // namespace reply_lists
