#pragma once

#include "message/MsgBase.h"

#include <QList>
#include <QString>

#include <variant>

// One item of a chat screen's display list: a record, or the text of a time row.
using MsgDisplayItem = std::variant<MsgBasePtr, QString>;
using MsgDisplayList = QList<MsgDisplayItem>;

// Builds the display lists of chat screens from records: a time row before the first record and
// before every record more than 300 s after the one before it (or older than it), and in group
// chats the marks that merge runs of at most five bubbles of one sender. Runs on the caller's
// thread and touches no storage; the group forms change the records' merge fields in place.
namespace MsgBaseUtil {
// The text of the time row shown above a record of that time (whole seconds since 1970).
QString timeRowText(quint32 time);

// Records newest first -> display list oldest first, with time rows.
MsgDisplayList splitChatArray(const QList<MsgBasePtr>& newestFirst);
// The same, with `judgeMerge` and `isHaveNext` set; expects records whose marks are still 0.
MsgDisplayList splitGroupChatArray(const QList<MsgBasePtr>& newestFirst);
// Removes the time rows from the list and clears the records' marks, then splits the records
// afresh.
MsgDisplayList reSortGroupChatArray(MsgDisplayList& displayList);

} // namespace MsgBaseUtil
