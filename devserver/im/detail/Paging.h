#pragma once

#include <QList>

namespace devserver::im::detail {

// Cuts items into pages of at most `pageSize` items and, where more than one item fits, at
// most `maxBytes` by `sizeOf`; every page holds at least one item.
template<typename T, typename SizeOf>
QList<QList<T>> splitPages(const QList<T>& items, int pageSize, qsizetype maxBytes, SizeOf sizeOf)
{
    QList<QList<T>> pages;
    QList<T> page;
    qsizetype pageBytes = 0;
    for (const T& item : items) {
        const qsizetype size = sizeOf(item);
        if (!page.isEmpty() && (page.size() >= pageSize || pageBytes + size > maxBytes)) {
            pages.append(std::move(page));
            page = {};
            pageBytes = 0;
        }
        page.append(item);
        pageBytes += size;
    }
    if (!page.isEmpty())
        pages.append(std::move(page));
    return pages;
}

} // namespace devserver::im::detail
