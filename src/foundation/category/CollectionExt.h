#pragma once

#include <QList>
#include <QVariant>

#include <cstdlib>
#include <utility>

// Operations on lists and values used across the application. Any thread, on lists that the
// caller owns.

// A shuffled copy: for i from count - 1 down to 1, element i is exchanged with element
// rand() % (i + 1). The C library's generator is left unseeded, so the order repeats from
// one run to the next.
template <typename T>
QList<T> randomizedArray(const QList<T>& list)
{
    QList<T> shuffled = list;
    for (qsizetype i = shuffled.size() - 1; i >= 1; --i)
        shuffled.swapItemsAt(i, std::rand() % (i + 1));
    return shuffled;
}

// Appends the value unless an equal one is already in the list.
template <typename T>
void addObjectExclude(QList<T>& list, const T& value)
{
    if (!list.contains(value))
        list.append(value);
}

// Reverses the list in place.
template <typename T>
void reverse(QList<T>& list)
{
    for (qsizetype i = 0, j = list.size() - 1; i < j; ++i, --j)
        list.swapItemsAt(i, j);
}

// True when the value is a dictionary.
inline bool makesureDictionary(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
}
