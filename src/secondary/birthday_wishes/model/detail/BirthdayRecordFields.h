#pragma once

#include "foundation/category/SafeDictionary.h"

#include <QString>
#include <QVariantMap>

#include <initializer_list>
#include <variant>

// The key tables the birthday records are read by, and the two ways of filling them.
namespace birthday_records {

template<typename Record>
struct Field {
    const char16_t* key;
    std::variant<quint64 Record::*, qint64 Record::*, quint16 Record::*, qint16 Record::*, QString Record::*> member;
};

template<typename Record>
void store(Record& record, const Field<Record>& field, const QVariant& value)
{
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, QString>)
                record.*member = value.isValid() ? value.toString() : QString();
            else if constexpr (std::is_same_v<Value, quint64>)
                record.*member = value.toULongLong();
            else
                record.*member = static_cast<Value>(value.toLongLong());
        },
        field.member);
}

// The value under the key; nothing for a missing key or a JSON null.
inline QVariant presentValue(const QVariantMap& dictionary, const QString& key)
{
    const auto found = dictionary.constFind(key);
    if (found == dictionary.constEnd() || isNullObject(*found))
        return QVariant();
    return *found;
}

// Every field assigned: a missing or null number gives 0, a missing or null text no text (a null
// QString, not the empty default).
template<typename Record>
void assignAll(Record& record, const QVariantMap& dictionary, std::initializer_list<Field<Record>> fields)
{
    for (const Field<Record>& field : fields)
        store(record, field, presentValue(dictionary, QString::fromUtf16(field.key)));
}

// Only the fields whose key is present and not null; the others keep their defaults.
template<typename Record>
void assignPresent(Record& record, const QVariantMap& dictionary, std::initializer_list<Field<Record>> fields)
{
    for (const Field<Record>& field : fields) {
        const QVariant value = presentValue(dictionary, QString::fromUtf16(field.key));
        if (value.isValid())
            store(record, field, value);
    }
}

// The list under the key, each element read by `Item::initFromDictionary`; none for a missing key
// or a JSON null.
template<typename Item>
std::optional<QList<Item>> presentList(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = presentValue(dictionary, key);
    if (!value.isValid())
        return std::nullopt;
    QList<Item> items;
    for (const QVariant& element : value.toList())
        items.append(Item::initFromDictionary(element.toMap()));
    return items;
}

} // namespace birthday_records
