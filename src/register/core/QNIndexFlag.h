#pragma once

#include <QString>

#include <QtGlobal>

// A row's place in the region picker's three-level tree: the province's index in the province
// list, the city's within its province and the district's within its city; -1 where not set.
// A city's flag copies its province's `first`; a district's its city's `first` and `second`.
struct QNIndexFlag {
    qint32 first = -1;
    qint32 second = -1;
    qint32 third = -1;

    bool isEqualWithIndexFlag(const QNIndexFlag& other) const
    {
        return first == other.first && second == other.second && third == other.third;
    }
    QString description() const
    {
        return QStringLiteral("%1 ** %2 *** %3").arg(first).arg(second).arg(third);
    }
};
