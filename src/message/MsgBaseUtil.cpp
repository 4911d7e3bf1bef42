#include "message/MsgBaseUtil.h"

#include "foundation/category/DateExt.h"

#include <QTimeZone>

#include <algorithm>

namespace {

// Messages further apart than this get a time row between them.
constexpr quint32 kTimeRowGap = 300;
// The most bubbles one merged run holds.
constexpr quint64 kLongestRun = 5;

QString timeRow(quint32 time)
{
    return MsgBaseUtil::timeRowText(time);
}

// Walks the records oldest first, adding a time row wherever one is due; `joined` is told of
// every record that follows its predecessor within the gap.
template<typename Joined>
MsgDisplayList split(const QList<MsgBasePtr>& newestFirst, Joined joined)
{
    MsgDisplayList list;
    MsgBasePtr previous;
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) {
        const MsgBasePtr& record = *it;
        // Unsigned, so a record older than its predecessor also starts a new time row.
        if (!previous || static_cast<quint32>(record->time() - previous->time()) > kTimeRowGap)
            list.append(timeRow(record->time()));
        else
            joined(*previous, *record);
        list.append(record);
        previous = record;
    }
    return list;
}

void mergeRun(MsgBase& previous, MsgBase& current)
{
    if (current.fromUid != previous.fromUid)
        return;
    if (previous.judgeMerge == 0) {
        previous.judgeMerge = 1;
        previous.isHaveNext = true;
        current.judgeMerge = 2;
    } else if (previous.judgeMerge == kLongestRun) {
        previous.isHaveNext = false;
        current.judgeMerge = 0;
    } else {
        previous.isHaveNext = true;
        current.judgeMerge = previous.judgeMerge + 1;
    }
}

} // namespace

namespace MsgBaseUtil {

MsgDisplayList splitChatArray(const QList<MsgBasePtr>& newestFirst)
{
    return split(newestFirst, [](MsgBase&, MsgBase&) {});
}

MsgDisplayList splitGroupChatArray(const QList<MsgBasePtr>& newestFirst)
{
    return split(newestFirst, mergeRun);
}

MsgDisplayList reSortGroupChatArray(MsgDisplayList& displayList)
{
    displayList.removeIf([](const MsgDisplayItem& item) { return std::holds_alternative<QString>(item); });
    QList<MsgBasePtr> newestFirst;
    newestFirst.reserve(displayList.size());
    for (const MsgDisplayItem& item : displayList) {
        const MsgBasePtr& record = std::get<MsgBasePtr>(item);
        record->isHaveNext = false;
        record->judgeMerge = 0;
        newestFirst.prepend(record);
    }
    return splitGroupChatArray(newestFirst);
}

} // namespace MsgBaseUtil

QString MsgBaseUtil::timeRowText(quint32 time)
{
    // In UTC: the text is made in the device's zone, and a local date would cost a conversion of
    // its own through the C library.
    return DateExt::chatTime(QDateTime::fromSecsSinceEpoch(time, QTimeZone::utc()));
}
