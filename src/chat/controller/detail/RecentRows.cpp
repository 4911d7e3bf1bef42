#include "chat/controller/detail/RecentRows.h"

#include "chat/controller/RecentDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/view/RecentCell.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "user/view/AvatarWithUid.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/category/DateExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Log.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

namespace recent_rows {

std::optional<quint64> peerUid(const RecentInfo& row)
{
    bool ok = false;
    const quint64 uid = row.strUid.toULongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return uid;
}

QList<quint64> peerUids(const QList<RecentInfoPtr>& rows)
{
    QList<quint64> uids;
    QSet<quint64> seen;
    for (const RecentInfoPtr& row : rows) {
        if (!row || row->dwType != RecentInfo::FriendRow)
            continue;
        const std::optional<quint64> uid = peerUid(*row);
        if (uid && !seen.contains(*uid)) {
            seen.insert(*uid);
            uids.append(*uid);
        }
    }
    return uids;
}

QStringList groupKeys(const QList<RecentInfoPtr>& rows)
{
    QStringList keys;
    QSet<QString> seen;
    for (const RecentInfoPtr& row : rows) {
        if (!row || row->dwType != RecentInfo::GroupRow || row->strUid.isEmpty() || seen.contains(row->strUid))
            continue;
        seen.insert(row->strUid);
        keys.append(row->strUid);
    }
    return keys;
}

RecentCell* makeRecentCell(const QString& identifier)
{
    auto* cell = new RecentCell(UITableViewCellStyle::Default, identifier);
    cell->setBackgroundColor(Qt::transparent);
    return cell;
}

RecentCell* dequeueRecentCell(RecentViewController* list, UITableView* tableView, const QString& identifier,
                              RecentCellDelegate* delegate)
{
    auto* cell = dynamic_cast<RecentCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    // The cells made ahead are set up for the list's own table.
    if (!cell && list && list->tableView() == tableView)
        cell = list->takePreparedCell(identifier);
    if (!cell)
        cell = makeRecentCell(identifier);
    cell->setCellDelegate(delegate);
    cancelCurrentUidImageLoad(cell->avatar());
    return cell;
}

void fillRecentCell(RecentCell& cell, const RecentInfo& row)
{
    cell.setNotifyNum(row.uNofityNum);
    cell.nameLabel()->setText(row.name.isEmpty() ? row.strUid : row.name);
    cell.timeLabel()->setText(DateExt::recentTime(QDateTime::fromSecsSinceEpoch(row.dwTime, QTimeZone::utc())));
    cell.contentLabel()->setText(row.strDetail);
    cell.extraButton()->setHidden(row.stickTime == 0);
    // The name's width places the verification badge after it.
    cell.setNeedsLayout();
}

std::shared_ptr<IMInterface> imInterface()
{
    return InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
}

void dropRow(RecentViewController& list, const RecentInfoPtr& row)
{
    RecentViewController::removeInBackground(*row);
    list.recentMessages().removeOne(row);
    list.reloadTable();
}

platform::DispatchQueuePtr rowFillQueue()
{
    // Never released: fills may be queued on it until the process ends.
    static const platform::DispatchQueuePtr* const queue =
        new platform::DispatchQueuePtr(platform::DispatchQueue::createSerial(QStringLiteral("RecentViewController.fill")));
    return *queue;
}

void fillAndMerge(const std::weak_ptr<RecentDecorator>& decorator, const RecentInfoPtr& row, RowCompletion complete,
                  RowMerge merge)
{
    const auto main = platform::DispatchQueue::main();
    dispatch_async_counted(main, [decorator, row, complete = std::move(complete), merge = std::move(merge), main] {
        const auto link = decorator.lock();
        RecentViewController* list = link ? link->controller() : nullptr;
        if (!list)
            return;
        const std::weak_ptr<RecentHandler> chain = list->handlerChain();
        dispatch_async_counted(rowFillQueue(), [decorator, row, complete, merge, main, chain] {
            if (complete)
                complete(*row);
            std::shared_ptr<RecentHandler> handlers = chain.lock();
            if (handlers)
                handlers->updateUserInfo(row);
            // The chain belongs to the list: it goes back to the main queue to end there, if
            // this was the last hold on it.
            dispatch_async_counted(main, [decorator, row, merge, handlers = std::move(handlers)] {
                const auto link = decorator.lock();
                RecentViewController* list = link ? link->controller() : nullptr;
                if (!list)
                    return;
                // Rows of one burst are merged together, with one reload of the list.
                list->applyInTurn([decorator, row, merge](RecentViewController& list) {
                    if (decorator.lock())
                        merge(list, row);
                });
            });
        });
    });
}

void runInBackground(std::function<void()> work)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), std::move(work));
}

void pushFromList(RecentViewController* list, UIViewController* screen, const QString& what)
{
    if (!screen) {
        LOG_INFO("No screen for %@ yet", what);
        return;
    }
    if (!list) {
        delete screen;
        return;
    }
    zq_pushViewController(list, screen, true);
}

} // namespace recent_rows
