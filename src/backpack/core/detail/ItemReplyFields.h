#pragma once

#include "foundation/category/ReplyLists.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>

// Readers of the item service's reply fields: a missing key or a JSON null reads as 0, the
// empty text or the empty list, so a record keeps its defaults. Stateless; any thread.
namespace backpack_detail {

std::int64_t int64Field(const QVariantMap& reply, const QString& key);
std::uint64_t uint64Field(const QVariantMap& reply, const QString& key);
QString textField(const QVariantMap& reply, const QString& key);
// The list under the key; empty when it is missing, null or no list.
QVariantList listField(const QVariantMap& reply, const QString& key);
// The objects of a reply's list, in order; an element that is no object is left out, since a
// record of it would be an item of nothing.
QList<QVariantMap> objectsOf(const QVariantList& list);
// The records of a list that stands for what is kept (the items held, the item types), in order:
// an element that is no `record` ({} or an item without its number) is left out as well, since it
// would be a blank item.
QList<QVariantMap> recordsOf(const QVariantList& list, const reply_lists::RecordRule& record);

// An item held, by its "itemid"; an item type, by its "itemtype".
inline const reply_lists::RecordRule kHeldItemEntry{{QStringLiteral("itemid")}};
inline const reply_lists::RecordRule kItemTypeEntry{{QStringLiteral("itemtype")}};

} // namespace backpack_detail
