#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Lists read out of server replies by code that replaces what it stores or shows with them.
// Only a list whose every entry is an object is a list of records: a missing value, an object, a
// text or a number where the list belongs, or a list holding numbers, nulls, texts or lists, is
// a reply of the wrong shape, and its caller fails instead of reading it as "nothing there" and
// wiping what it had. A list with no entries is a list. Stateless; any thread.
namespace reply_lists {

// The entries of `value` when it is a list of objects; nothing otherwise, with `fault` (when
// given) saying why, for the caller's log line.
std::optional<QList<QVariantMap>> objectsOf(const QVariant& value, QString* fault = nullptr);
std::optional<QJsonArray> objectsOf(const QJsonValue& value, QString* fault = nullptr);

} // namespace reply_lists
