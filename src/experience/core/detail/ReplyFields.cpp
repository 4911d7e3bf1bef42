#include "experience/core/detail/ReplyFields.h"

namespace experience_detail {

namespace {

std::optional<std::int64_t> int32FromText(const QVariant& value)
{
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<std::int64_t>(number) : std::nullopt;
}

} // namespace

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

std::optional<std::uint64_t> uint64Field(const QVariantMap& reply, const QString& key)
{
    const QVariant value = reply.value(key);
    if (value.typeId() == QMetaType::ULongLong)
        return value.toULongLong();
    if (isNumber(value))
        return static_cast<std::uint64_t>(value.toLongLong());
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return static_cast<std::uint64_t>(number);
        const qulonglong large = value.toString().trimmed().toULongLong(&ok);
        if (ok)
            return large;
    }
    return std::nullopt;
}

std::optional<std::int64_t> numberField(const QVariantMap& reply, const QString& key)
{
    const QVariant value = reply.value(key);
    if (!isNumber(value))
        return std::nullopt;
    return value.toLongLong();
}

std::optional<std::int64_t> numberOrTextField(const QVariantMap& reply, const QString& key)
{
    const QVariant value = reply.value(key);
    if (value.typeId() == QMetaType::QString)
        return int32FromText(value);
    return numberField(reply, key);
}

std::optional<double> doubleField(const QVariantMap& reply, const QString& key)
{
    const QVariant value = reply.value(key);
    if (isNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

std::optional<QString> textField(const QVariantMap& reply, const QString& key)
{
    const QVariant value = reply.value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace experience_detail
