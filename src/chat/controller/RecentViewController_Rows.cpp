// The conversation list's rows: the mode filter, merging, pinning and removing, saving, the
// unread total on the badges and the scroll to the next unread row.
#include "chat/controller/RecentViewController.h"

#include "chat/controller/RecentMessages.h"

#include "ui_framework/controller/UIBaseTabBarController.h"

#include "message/db/RecentDao.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <algorithm>

namespace {

constexpr quint64 kIconBadgeMost = 99;

// The stored fields of a row as they are now: the main thread may change the row while the
// write runs.
std::shared_ptr<RecentInfo> storedCopy(const RecentInfo& row)
{
    auto copy = std::make_shared<RecentInfo>();
    copy->nRid = row.nRid;
    copy->strUid = row.strUid;
    copy->dwType = row.dwType;
    copy->dwTime = row.dwTime.load();
    copy->dwLocalTime = row.dwLocalTime;
    copy->strDetail = row.strDetail;
    copy->dwAppId = row.dwAppId;
    copy->sAppCode = row.sAppCode;
    copy->stickTime = row.stickTime;
    return copy;
}

} // namespace

void RecentViewController::reloadTable()
{
    if (m_inBatch) {
        m_reloadAfterBatch = true;
        return;
    }
    QList<RecentInfoPtr> shown;
    shown.reserve(m_recentMessages.size());
    bool folderRow = false;
    for (const RecentInfoPtr& row : std::as_const(m_recentMessages)) {
        const bool subscription = row->dwType == RecentInfo::PublicServiceRow;
        if (m_isPspController) {
            if (subscription)
                shown.append(row);
            continue;
        }
        // In the list the first (newest) subscription row stands for the whole folder.
        if (subscription && std::exchange(folderRow, true))
            continue;
        shown.append(row);
    }
    m_recentMessages = std::move(shown);
    if (!m_isPspController)
        setUnreadMsgCount(totalNotifyCount(m_recentMessages));
    if (m_tableView)
        m_tableView->reloadData();
}

RecentInfoPtr RecentViewController::recentInfoFor(quint32 type, const QString& key) const
{
    for (const RecentInfoPtr& row : m_recentMessages)
        if (row->dwType == type && row->strUid == key)
            return row;
    return nullptr;
}

void RecentViewController::reloadRecentInfo(const RecentInfoPtr& row)
{
    const qsizetype index = m_recentMessages.indexOf(row);
    if (index < 0 || !m_tableView)
        return;
    m_tableView->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(int(index), rowsSection())}, UITableViewRowAnimation::None);
}

void RecentViewController::addNewRecentMessage(const RecentInfoPtr& row)
{
    // A row of a kind this list does not show would leave it at the next filter, and saving it
    // would overwrite the stored row's pin time with none.
    if (!row || !showsRowType(row->dwType))
        return;
    // A conversation is its kind and its key: keys of different kinds may be equal.
    const auto found = std::find_if(m_recentMessages.begin(), m_recentMessages.end(),
                                    [&](const RecentInfoPtr& other) { return other->isEqual(*row); });
    if (found == m_recentMessages.end()) {
        m_recentMessages.prepend(row);
        sortRecentMessages(m_recentMessages);
        reloadTable();
        saveInBackground(*row);
        return;
    }
    const qsizetype index = found - m_recentMessages.begin();
    const RecentInfoPtr stored = *found;
    if (stored->dwTime.load() > row->dwTime.load()) {
        // An older message: the stored row stays as it is and only counts the unread.
        stored->uNofityNum += row->uNofityNum;
        sortRecentMessages(m_recentMessages);
        reloadTable();
        return;
    }
    row->nRid = stored->nRid;
    row->stickTime = stored->stickTime;
    row->uNofityNum += stored->uNofityNum;
    if (stored->stickTime != 0) {
        m_recentMessages[index] = row;
    } else {
        m_recentMessages.removeAt(index);
        // The top of the unpinned rows, at most where the row was.
        qsizetype place = 0;
        while (place < index && m_recentMessages.at(place)->stickTime != 0)
            ++place;
        m_recentMessages.insert(place, row);
    }
    if (index == 0 && m_recentMessages.first() == row && isRecentMessagesSorted(m_recentMessages)) {
        // The first conversation stays first: only its row is drawn again.
        refreshFirstRow(row);
    } else {
        if (!isRecentMessagesSorted(m_recentMessages))
            sortRecentMessages(m_recentMessages);
        reloadTable();
    }
    saveInBackground(*row);
}

void RecentViewController::refreshFirstRow(const RecentInfoPtr& row)
{
    if (m_inBatch) {
        if (!m_rowsToRefresh.contains(row))
            m_rowsToRefresh.append(row);
        return;
    }
    if (!m_isPspController)
        setUnreadMsgCount(totalNotifyCount(m_recentMessages));
    reloadRecentInfo(row);
}

void RecentViewController::applyInTurn(Change change)
{
    m_pendingChanges.append(std::move(change));
    if (m_pendingChanges.size() > 1)
        return; // the batch is queued already
    // Counted, so that a logout waits for the rows still to be merged.
    dispatch_async_counted(platform::DispatchQueue::main(), [self = QPointer<RecentViewController>(this)] {
        if (self)
            self->applyPendingChanges();
    });
}

void RecentViewController::applyPendingChanges()
{
    m_inBatch = true;
    // A change may queue another; that one goes with the next turn.
    for (const Change& change : std::exchange(m_pendingChanges, {}))
        change(*this);
    m_inBatch = false;
    const QList<RecentInfoPtr> refreshed = std::exchange(m_rowsToRefresh, {});
    if (std::exchange(m_reloadAfterBatch, false)) {
        reloadTable();
        return;
    }
    if (refreshed.isEmpty())
        return;
    if (!m_isPspController)
        setUnreadMsgCount(totalNotifyCount(m_recentMessages));
    for (const RecentInfoPtr& row : refreshed)
        reloadRecentInfo(row);
}

void RecentViewController::setUnreadMsgCount(quint64 count)
{
    platform::Services::iconBadge()->setBadgeNumber(int(std::min(count, kIconBadgeMost)));
    if (auto* tabs = dynamic_cast<UIBaseTabBarController*>(tabBarController()))
        tabs->setBadgeValueAtViewController(qint64(std::min<quint64>(count, std::numeric_limits<qint64>::max())), this);
    if (m_decorator)
        m_decorator->unreadMessageChange(count);
}

void RecentViewController::didTriggerRightUtilityButtonWithIndex(SwipeTableViewCell* cell, int index)
{
    cell->hideUtilityButtonsAnimated(false);
    const NSIndexPath path = m_tableView->indexPathForCell(cell);
    if (!path.isValid() || path.section() != rowsSection() || path.row() >= m_recentMessages.size())
        return;
    const RecentInfoPtr row = m_recentMessages.at(path.row());
    if (index == 0)
        togglePin(row);
    else if (index == 1)
        removeRow(row);
}

void RecentViewController::togglePin(const RecentInfoPtr& row)
{
    row->stickTime = row->stickTime != 0 ? 0 : quint32(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
    sortRecentMessages(m_recentMessages);
    reloadTable();
    saveInBackground(*row);
}

void RecentViewController::removeRow(const RecentInfoPtr& row)
{
    if (m_recentMessages.isEmpty())
        return;
    // The conversation's messages stay stored; only its row goes.
    removeInBackground(*row);
    m_recentMessages.removeAll(row);
    reloadTable();
}

// Every write of the list goes through one serial queue, in the order made, and is counted so
// that a logout waits for it.
void RecentViewController::saveInBackground(const RecentInfo& row)
{
    dispatch_async_counted(global_serial_queue(), [copy = storedCopy(row)] { RecentDao::instance().saveRecentInfo(*copy); });
}

void RecentViewController::removeInBackground(const RecentInfo& row)
{
    dispatch_async_counted(global_serial_queue(), [copy = storedCopy(row)] { RecentDao::instance().removeRecentInfo(*copy); });
}

void RecentViewController::scrollUnreadCellToVisible(int n)
{
    if (m_recentMessages.isEmpty() || !m_tableView)
        return;
    const int section = rowsSection();
    const int count = int(m_recentMessages.size());
    int start = 0;
    QList<NSIndexPath> visible;
    for (const NSIndexPath& path : m_tableView->indexPathsForVisibleRows())
        if (path.section() == section)
            visible.append(path);
    if (!visible.isEmpty()) {
        std::sort(visible.begin(), visible.end());
        start = visible.first().row();
        if (n > 1)
            start = visible.last().row() == count - 1 ? 0 : visible.first().row() + 1;
    }
    int target = 0;
    const auto unread = [&](int row) { return m_recentMessages.at(row)->uNofityNum != 0; };
    bool found = false;
    for (int row = start; row < count && !found; ++row)
        if (unread(row)) {
            target = row;
            found = true;
        }
    for (int row = 0; row < start && !found; ++row)
        if (unread(row)) {
            target = row;
            found = true;
        }
    m_tableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(target, section), UITableViewScrollPosition::Top, true);
}
