#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// Readers of the points service's reply fields. A field that is absent, or of a kind the field
// does not take, answers nothing, so the record keeps its default.
namespace experience_detail {

// Whether the value is a JSON number (not a text, a Boolean or a null).
bool isNumber(const QVariant& value);

// A 64-bit field: a number, or a text of a decimal integer. Numbers come exact from the JSON
// reader, so ids above 2^53 survive.
std::optional<std::uint64_t> uint64Field(const QVariantMap& reply, const QString& key);
// An integer field read from JSON numbers only (the record cuts it to its own width).
std::optional<std::int64_t> numberField(const QVariantMap& reply, const QString& key);
// An integer field that also takes a text, read as a signed 32-bit integer.
std::optional<std::int64_t> numberOrTextField(const QVariantMap& reply, const QString& key);
// A fraction from a number or a numeric text.
std::optional<double> doubleField(const QVariantMap& reply, const QString& key);
// A text field as the reply gives it.
std::optional<QString> textField(const QVariantMap& reply, const QString& key);

template <typename Field, typename Value>
void assign(Field& field, const std::optional<Value>& value)
{
    if (value)
        field = static_cast<Field>(*value);
}

} // namespace experience_detail
