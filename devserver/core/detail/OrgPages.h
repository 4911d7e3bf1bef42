#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <vector>

namespace devserver::detail {

// Ids go out as JSON integers (64-bit: student ids lie above 2^32).
inline QJsonValue jsonId(quint64 id)
{
    return static_cast<qint64>(id);
}

// One page of a paged list: {"total": every item, key: the items from `position`, at most
// `size`}. Only the items on the page are turned into JSON.
template <typename Item, typename ToJson>
QJsonObject pageOf(const std::vector<Item>& items, quint64 position, int size, const QString& key, ToJson toJson)
{
    QJsonArray page;
    for (auto i = position; i < items.size() && page.size() < size; ++i)
        page.append(toJson(items[static_cast<size_t>(i)]));
    return QJsonObject{{QStringLiteral("total"), static_cast<qint64>(items.size())}, {key, page}};
}

// A version feed's page: the records from `first`, at most `size`, each turned into JSON.
template <typename Range, typename ToJson>
QJsonArray feedOf(const Range& records, int size, ToJson toJson)
{
    QJsonArray page;
    for (const auto& record : records) {
        if (page.size() >= size)
            break;
        page.append(toJson(record));
    }
    return page;
}

} // namespace devserver::detail
