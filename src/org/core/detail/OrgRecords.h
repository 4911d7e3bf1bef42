#pragma once

#include <QString>

#include <cstdint>

// What the organisation records share.
namespace org_records {

// The full name, else the short name, else "".
inline QString nameOf(const QString& fullName, const QString& shortName)
{
    if (!fullName.isEmpty())
        return fullName;
    if (!shortName.isEmpty())
        return shortName;
    return QStringLiteral("");
}

// -1, 0 or 1 as `a` is below, equal to or above `b` (unsigned positions).
inline int compareSeq(std::uint32_t a, std::uint32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Plain text ordering of two names; 0 when either is missing.
inline int compareNames(const QString& a, const QString& b)
{
    if (a.isNull() || b.isNull())
        return 0;
    const int order = QString::compare(a, b, Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace org_records
