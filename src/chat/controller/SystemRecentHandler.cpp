#include "chat/controller/SystemRecentHandler.h"

#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"
#include "chat/view/RecentCell.h"

#include "im/IMInterface.h"
#include "im/module/SysMsgNet.h"
#include "message/db/SysMsgDao.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/Bundle.h"

void SystemRecentHandler::updateUserInfo(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::updateUserInfo(row);
        return;
    }
    row->name = platform::localizedString(QStringLiteral("CurRecentList_info_Name_SystemMsg"));
}

void SystemRecentHandler::updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows)
{
    bool hasRow = false;
    for (const RecentInfoPtr& row : rows)
        hasRow = hasRow || serves(row);
    if (hasRow) {
        const quint64 unread = quint64(qMax(0, SysMsgDao::instance().getAllUnreadSysMsgCount()));
        for (const RecentInfoPtr& row : rows) {
            if (serves(row))
                row->uNofityNum = unread;
        }
    }
}

void SystemRecentHandler::acknowledgeAll()
{
    recent_rows::runInBackground([] {
        im::SysMsgNet::netAckAllSysMsg();
        SysMsgDao::instance().setAllSysMsgAckRead();
    });
}

void SystemRecentHandler::ackRecentMessage(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::ackRecentMessage(row);
        return;
    }
    acknowledgeAll();
}

void SystemRecentHandler::ackRecentMessages(const QList<RecentInfoPtr>& rows)
{
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row) || row->uNofityNum == 0)
            continue;
        row->uNofityNum = 0;
        acknowledgeAll();
    }
    RecentHandler::ackRecentMessages(rows);
}

UITableViewCell* SystemRecentHandler::cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView)
{
    if (!serves(row))
        return RecentHandler::cellRowForMessage(row, tableView);
    RecentCell* cell = recent_rows::dequeueRecentCell(controller(), tableView, kReuseIdentifier, this);
    cell->avatar()->setImage(UIImage::imageNamed(QStringLiteral("systemMsg_icon.png")));
    cell->shieldStatus()->setImage({});
    recent_rows::fillRecentCell(*cell, *row);
    // The row has no send state, so its cell shows no icon; a cell reused from a chat row follows
    // this row (its avatar taps need it) instead of that one.
    cell->showRecentInfo(row);
    return cell;
}

void SystemRecentHandler::openSystemMessages()
{
    const auto im = recent_rows::imInterface();
    recent_rows::pushFromList(controller(), im ? im->createSystemMessageController() : nullptr,
                              QStringLiteral("the system messages"));
}

void SystemRecentHandler::didSelectRow(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::didSelectRow(row);
        return;
    }
    openSystemMessages();
}

void SystemRecentHandler::userfaceDidClickWithIndexPath(const RecentInfoPtr& row)
{
    if (serves(row))
        openSystemMessages();
}
