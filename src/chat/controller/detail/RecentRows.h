#pragma once

#include "message/RecentInfo.h"

#include "platform/DispatchQueue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class IMInterface;
class RecentDecorator;
class RecentCell;
class RecentCellDelegate;
class RecentViewController;
class UITableView;
class UIViewController;

// What the conversation list's row handlers share: the ids behind the rows' keys, the cell they
// all fill the same way, their background work and how they open a screen.
namespace recent_rows {

// The message an event carries, whether the poster stored it as its own class or as MsgBasePtr;
// nothing when it is neither or another kind.
template<typename Message>
std::shared_ptr<Message> messageOf(const QVariant& exData)
{
    if (auto message = exData.value<std::shared_ptr<Message>>())
        return message;
    return std::dynamic_pointer_cast<Message>(exData.value<MsgBasePtr>());
}

// The peer of a one-to-one row: its key read as a decimal user id; nothing for a key that is
// not one (such a row is never queried for).
std::optional<quint64> peerUid(const RecentInfo& row);
// The peers of the one-to-one rows of the list, in list order, each once.
QList<quint64> peerUids(const QList<RecentInfoPtr>& rows);
// The keys of the group rows of the list, in list order, each once (empty keys left out).
QStringList groupKeys(const QList<RecentInfoPtr>& rows);

// A new conversation cell of the identifier, not yet in a table.
RecentCell* makeRecentCell(const QString& identifier);
// A cell of the identifier from the table, else one the list made ahead for its table, else a
// new one; `delegate` hears its avatar taps and time changes, and any avatar load still running
// for the cell's previous row stops. `list` may be none.
RecentCell* dequeueRecentCell(RecentViewController* list, UITableView* tableView, const QString& identifier,
                              RecentCellDelegate* delegate);
// What every kind shows alike: the name (the key while the row has none), the unread badge,
// the time, the summary as the decorators composed it, and the pin mark.
void fillRecentCell(RecentCell& cell, const RecentInfo& row);

// The IM module's interface object, which makes the conversation screens.
std::shared_ptr<IMInterface> imInterface();
// Takes the row off the list and out of the store, and redraws the list. Main thread.
void dropRow(RecentViewController& list, const RecentInfoPtr& row);
// The serial queue on which the decorators complete a row built from a message (names that may
// need the user or group service), so that the IM queue that posted it never waits and rows
// reach the list in the order their messages came.
platform::DispatchQueuePtr rowFillQueue();

// Completes a row that a decorator built from a new message, then merges it, without holding
// up the thread that posted the message: on the main queue the list's handler chain is taken,
// on rowFillQueue() `complete` (when given) and the chain's updateUserInfo fill the row, and
// back on the main queue `merge` hands it to the list, with the other rows of that turn
// (RecentViewController::applyInTurn). Nothing happens once the decorator or its list is gone.
// Any thread.
using RowCompletion = std::function<void(RecentInfo& row)>;
using RowMerge = std::function<void(RecentViewController& list, const RecentInfoPtr& row)>;
void fillAndMerge(const std::weak_ptr<RecentDecorator>& decorator, const RecentInfoPtr& row, RowCompletion complete,
                  RowMerge merge);

// Runs the work on the default-priority global queue, counted so that a logout waits for it.
void runInBackground(std::function<void()> work);
// Pushes the screen on the list's navigation, animated; logs when the screen's module gave none.
void pushFromList(RecentViewController* list, UIViewController* screen, const QString& what);

} // namespace recent_rows
