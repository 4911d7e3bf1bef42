#include "foundation/common_framework/db/YbSimpleDBQuery.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include <cstdlib>

std::int32_t YbSimpleDBQuery::getIntField(const QString& field, std::int32_t nullValue) const
{
    return getIntFieldIndex(m_query.fieldIndex(field), nullValue);
}

std::int32_t YbSimpleDBQuery::getIntFieldIndex(int field, std::int32_t nullValue) const
{
    return m_query.getIntField(field, nullValue);
}

std::int64_t YbSimpleDBQuery::getBigIntField(const QString& field, std::int64_t nullValue) const
{
    return getBigIntFieldIndex(m_query.fieldIndex(field), nullValue);
}

std::int64_t YbSimpleDBQuery::getBigIntFieldIndex(int field, std::int64_t nullValue) const
{
    const QByteArray text = m_query.getTextBytes(field);
    if (text.isEmpty())
        return nullValue;
    return std::strtoll(text.constData(), nullptr, 10);
}

std::int64_t YbSimpleDBQuery::getRealBigIntField(const QString& field, std::int64_t nullValue) const
{
    return getBigIntField(field, nullValue);
}

std::int64_t YbSimpleDBQuery::getRealBigIntFieldIndex(int field, std::int64_t nullValue) const
{
    return getBigIntFieldIndex(field, nullValue);
}

double YbSimpleDBQuery::getFloatField(const QString& field, double nullValue) const
{
    return getFloatFieldIndex(m_query.fieldIndex(field), nullValue);
}

double YbSimpleDBQuery::getFloatFieldIndex(int field, double nullValue) const
{
    return m_query.getFloatField(field, nullValue);
}

QString YbSimpleDBQuery::getStringField(const QString& field, const QString& nullValue) const
{
    return getStringFieldIndex(m_query.fieldIndex(field), nullValue);
}

QString YbSimpleDBQuery::getStringFieldIndex(int field, const QString& nullValue) const
{
    return m_query.getStringField(field, YbCommonFunc::stringIsNullOrEmpty(nullValue) ? QStringLiteral("") : nullValue);
}
