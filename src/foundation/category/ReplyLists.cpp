#include "foundation/category/ReplyLists.h"

#include "platform/NumberObject.h"

#include <QJsonObject>

#include <cmath>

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

QString notARecord(qsizetype index, const RecordRule& rule)
{
    return QStringLiteral("element %1 is no record: its \"%2\" is missing or of the wrong kind")
        .arg(index)
        .arg(rule.keyPath.join(QLatin1Char('.')));
}

bool isWholeNumber(double number)
{
    return std::isfinite(number) && std::trunc(number) == number;
}

bool isNumberText(const QString& text)
{
    bool whole = false;
    text.toLongLong(&whole);
    if (!whole)
        text.toULongLong(&whole);
    return whole;
}

bool holdsKind(const QVariant& value, KeyKind kind)
{
    switch (kind) {
    case KeyKind::Number:
        if (value.typeId() == QMetaType::QString)
            return isNumberText(value.toString());
        // A truth value is no id, though it is kept as a number.
        return value.typeId() != QMetaType::Bool && platform::isNumberObject(value) && isWholeNumber(value.toDouble());
    case KeyKind::Text:
        return value.typeId() == QMetaType::QString || holdsKind(value, KeyKind::Number);
    case KeyKind::Object:
        return value.typeId() == QMetaType::QVariantMap;
    }
    return false;
}

bool holdsKind(const QJsonValue& value, KeyKind kind)
{
    switch (kind) {
    case KeyKind::Number:
        return (value.isDouble() && isWholeNumber(value.toDouble())) || (value.isString() && isNumberText(value.toString()));
    case KeyKind::Text:
        return value.isString() || holdsKind(value, KeyKind::Number);
    case KeyKind::Object:
        return value.isObject();
    }
    return false;
}

} // namespace

bool isRecord(const QVariant& entry, const RecordRule& rule)
{
    QVariant value = entry;
    for (const QString& field : rule.keyPath) {
        if (value.typeId() != QMetaType::QVariantMap)
            return false;
        value = value.toMap().value(field);
    }
    return entry.typeId() == QMetaType::QVariantMap && holdsKind(value, rule.kind);
}

bool isRecord(const QJsonValue& entry, const RecordRule& rule)
{
    QJsonValue value = entry;
    for (const QString& field : rule.keyPath) {
        if (!value.isObject())
            return false;
        value = value.toObject().value(field);
    }
    return entry.isObject() && holdsKind(value, rule.kind);
}

std::optional<QList<QVariantMap>> objectsOf(const QVariant& value, const RecordRule& rule, QString* fault)
{
    if (value.typeId() != QMetaType::QVariantList) {
        tell(fault, value.isValid() ? QStringLiteral("the value is not a list") : QStringLiteral("there is no list"));
        return std::nullopt;
    }
    const QVariantList elements = value.toList();
    QList<QVariantMap> objects;
    objects.reserve(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QVariant& element = elements.at(i);
        if (element.typeId() != QMetaType::QVariantMap) {
            tell(fault, notAnObject(i));
            return std::nullopt;
        }
        if (!isRecord(element, rule)) {
            tell(fault, notARecord(i, rule));
            return std::nullopt;
        }
        objects.append(element.toMap());
    }
    return objects;
}

std::optional<QJsonArray> objectsOf(const QJsonValue& value, const RecordRule& rule, QString* fault)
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
        if (!isRecord(elements.at(i), rule)) {
            tell(fault, notARecord(i, rule));
            return std::nullopt;
        }
    }
    return elements;
}

} // namespace reply_lists
