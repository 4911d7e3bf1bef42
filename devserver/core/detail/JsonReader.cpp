#include "devserver/core/detail/JsonReader.h"

#include <cmath>
#include <limits>

namespace devserver::detail {

JsonReader::JsonReader(QJsonObject object, QString context)
    : m_object(std::move(object)), m_context(std::move(context))
{
}

bool JsonReader::has(const QString& key) const
{
    return m_object.contains(key) && !m_object.value(key).isNull();
}

QString JsonReader::text(const QString& key)
{
    const QJsonValue value = m_object.value(key);
    if (!value.isString()) {
        problemWith(key, u"文本");
        return {};
    }
    return value.toString();
}

QString JsonReader::optionalText(const QString& key, const QString& fallback)
{
    return has(key) ? text(key) : fallback;
}

quint64 JsonReader::unsignedNumber(const QString& key)
{
    const auto value = toUnsigned(m_object.value(key));
    if (!value)
        problemWith(key, u"非负整数");
    return value.value_or(0);
}

std::optional<quint64> JsonReader::optionalUnsigned(const QString& key)
{
    if (!has(key))
        return std::nullopt;
    const auto value = toUnsigned(m_object.value(key));
    if (!value)
        problemWith(key, u"非负整数");
    return value;
}

qint64 JsonReader::integer(const QString& key)
{
    const QJsonValue value = m_object.value(key);
    const double number = value.toDouble();
    if (!value.isDouble() || std::trunc(number) != number) {
        problemWith(key, u"整数");
        return 0;
    }
    return value.toInteger();
}

bool JsonReader::boolean(const QString& key, bool fallback)
{
    if (!has(key))
        return fallback;
    const QJsonValue value = m_object.value(key);
    if (!value.isBool()) {
        problemWith(key, u"true 或 false");
        return fallback;
    }
    return value.toBool();
}

QJsonArray JsonReader::array(const QString& key)
{
    const QJsonValue value = m_object.value(key);
    if (!value.isArray()) {
        problemWith(key, u"列表");
        return {};
    }
    return value.toArray();
}

QJsonArray JsonReader::optionalArray(const QString& key)
{
    return has(key) ? array(key) : QJsonArray();
}

QJsonObject JsonReader::childObject(const QString& key)
{
    const QJsonValue value = m_object.value(key);
    if (!value.isObject()) {
        problemWith(key, u"对象");
        return {};
    }
    return value.toObject();
}

void JsonReader::fail(const QString& problem)
{
    if (m_problem.isEmpty())
        m_problem = m_context.isEmpty() ? problem : m_context + QStringLiteral(": ") + problem;
}

std::optional<quint64> JsonReader::toUnsigned(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Beyond 2^53 a JSON number has already lost digits in the parser; such ids must
        // come as text.
        if (number < 0 || std::trunc(number) != number || number > 9007199254740992.0)
            return std::nullopt;
        return static_cast<quint64>(value.toInteger());
    }
    if (value.isString()) {
        const QString text = value.toString();
        bool ok = false;
        const quint64 number = text.toULongLong(&ok);
        if (ok && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            return number;
    }
    return std::nullopt;
}

void JsonReader::problemWith(const QString& key, const char16_t* expected)
{
    fail(QStringLiteral("成员 \"%1\" 应为%2").arg(key, QString::fromUtf16(expected)));
}

} // namespace devserver::detail
