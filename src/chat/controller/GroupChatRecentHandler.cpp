#include "chat/controller/GroupChatRecentHandler.h"

#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"
#include "chat/view/RecentCell.h"

#include "group/core/GroupInterface.h"
#include "im/IMInterface.h"
#include "im/module/GroupMsgNet.h"
#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"
#include "user/core/CurUserInfo.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "platform/Bundle.h"

#include <limits>

namespace {

// The numeric id a group's text key starts with ("501", "7-u"); nothing when it starts with no
// digit or the number does not fit the group service's 32-bit ids.
std::optional<quint32> leadingGroupId(const QString& key)
{
    qsizetype digits = 0;
    while (digits < key.size() && key.at(digits).isDigit() && key.at(digits).unicode() < 128)
        ++digits;
    bool ok = false;
    const quint64 id = key.left(digits).toULongLong(&ok, 10);
    if (!ok || id > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return quint32(id);
}

void takeRecord(RecentInfo& row, GroupInfo& group)
{
    row.name = group.strName;
    row.groupImsType = group.groupImsType();
}

} // namespace

bool GroupChatRecentHandler::isHeadline(const RecentInfo& row)
{
    return ChatMsgProcess::isHeadLineMsg(row.strUid, CurUserInfo::instance().dwUnitId());
}

void GroupChatRecentHandler::updateUserInfo(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::updateUserInfo(row);
        return;
    }
    const auto groups = GroupInterface::singleton();
    if (!groups)
        return;
    if (const GroupInfoPtr stored = groups->getGroupInfoByStrGid(row->strUid)) {
        takeRecord(*row, *stored);
        return;
    }
    if (isHeadline(*row)) {
        row->name = platform::localizedString(QStringLiteral("CurRecentList_info_Name_HeadLineMsg"));
        row->groupImsType = kHeadlineImsType;
        return;
    }
    const std::optional<quint32> gid = leadingGroupId(row->strUid);
    if (!gid)
        return;
    const std::shared_ptr<RequestResult> reply = groups->getGroupInfo(*gid);
    const GroupInfoPtr fetched = reply && reply->dwRetCode() == 200 ? reply->extendObject().value<GroupInfoPtr>() : nullptr;
    if (!fetched)
        return; // the cell shows the key
    groups->saveGroupInfo(fetched);
    takeRecord(*row, *fetched);
}

void GroupChatRecentHandler::updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows)
{
    const QStringList gids = recent_rows::groupKeys(rows);
    if (!gids.isEmpty())
        setUnreadCounts(rows, GroupDao::instance().getUnReadMsgCountWithGids(gids));
}

RecentHandler::UnreadCounts GroupChatRecentHandler::readOwnUnreadCountsAhead()
{
    return [counts = GroupDao::instance().getUnReadMsgCountOfEveryGroup()](const QList<RecentInfoPtr>& rows) {
        setUnreadCounts(rows, counts);
    };
}

void GroupChatRecentHandler::setUnreadCounts(const QList<RecentInfoPtr>& rows, const QHash<QString, int>& counts)
{
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row))
            continue;
        if (const auto count = counts.constFind(row->strUid); count != counts.constEnd())
            row->uNofityNum = quint64(*count);
    }
}

void GroupChatRecentHandler::ackRecentMessage(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::ackRecentMessage(row);
        return;
    }
    recent_rows::runInBackground([gid = row->strUid] { im::GroupMsgNet::AckGroupMsgWithGid(gid); });
}

void GroupChatRecentHandler::ackRecentMessages(const QList<RecentInfoPtr>& rows)
{
    QStringList gids;
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row) || row->uNofityNum == 0)
            continue;
        row->uNofityNum = 0;
        if (!row->strUid.isEmpty() && !gids.contains(row->strUid))
            gids.append(row->strUid);
    }
    if (!gids.isEmpty()) {
        recent_rows::runInBackground([gids] {
            // The newest unacknowledged message of a group covers the older ones.
            for (const GroupMsgPtr& newest : GroupDao::instance().getAllUnAckMsg(gids))
                im::GroupMsgNet::ackGroupMsgWithoutDB(*newest);
            GroupDao::instance().setAllMsgsAck(gids);
        });
    }
    RecentHandler::ackRecentMessages(rows);
}

UITableViewCell* GroupChatRecentHandler::cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView)
{
    if (!serves(row))
        return RecentHandler::cellRowForMessage(row, tableView);
    RecentCell* cell = recent_rows::dequeueRecentCell(controller(), tableView, kReuseIdentifier, this);
    QString face = QStringLiteral("face_group.png");
    if (isHeadline(*row))
        face = QStringLiteral("systemMsg_icon.png");
    else if (row->groupImsType == GroupInfo::kDiscussionImsType)
        face = QStringLiteral("face_discuss.png");
    cell->avatar()->setImage(UIImage::imageNamed(face));
    // The do-not-disturb mark only while the user's group-message switch is on.
    const CurUserInfo& user = CurUserInfo::instance();
    const bool muted = user.bGroupMsg() && !user.isRecvGroupMsg(row->strUid);
    cell->shieldStatus()->setImage(muted ? UIImage::imageNamed(QStringLiteral("shield.png")) : UIImage());
    recent_rows::fillRecentCell(*cell, *row);
    cell->showRecentInfo(row);
    return cell;
}

void GroupChatRecentHandler::didSelectRow(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::didSelectRow(row);
        return;
    }
    const auto im = recent_rows::imInterface();
    if (isHeadline(*row)) {
        recent_rows::pushFromList(controller(), im ? im->createSystemAnnouncementController(row->strUid) : nullptr,
                                  QStringLiteral("the announcements"));
        return;
    }
    recent_rows::pushFromList(controller(), im ? im->createGroupChatController(row->strUid) : nullptr,
                              QStringLiteral("a group chat"));
}

void GroupChatRecentHandler::updateMessageStatus(const QList<RecentInfoPtr>& rows)
{
    const QStringList gids = recent_rows::groupKeys(rows);
    if (!gids.isEmpty()) {
        const QHash<QString, GroupMsgPtr> last = GroupDao::instance().getLastGroupMsgByGids(gids);
        for (const RecentInfoPtr& row : rows) {
            if (!serves(row))
                continue;
            const GroupMsgPtr message = last.value(row->strUid);
            row->sendStatus = message ? message->sendStatus() : qint32(MsgBase::Sent);
            row->msgDBId = message ? message->dbId : 0;
            // Kept without following it: the list reads its server id once, then lets it go.
            row->msg = message;
        }
    }
    RecentHandler::updateMessageStatus(rows);
}

void GroupChatRecentHandler::userfaceDidClickWithIndexPath(const RecentInfoPtr& row)
{
    if (!serves(row))
        return;
    RecentViewController* list = controller();
    if (!list)
        return;
    list->setCurSelectUid(row->strUid);
    if (isHeadline(*row)) {
        const auto im = recent_rows::imInterface();
        recent_rows::pushFromList(list, im ? im->createSystemAnnouncementController(row->strUid) : nullptr,
                                  QStringLiteral("the announcements"));
        return;
    }
    const auto groups = GroupInterface::singleton();
    recent_rows::pushFromList(list,
                              groups ? groups->createGroupManageViewController(
                                           row->strUid, GroupInfo::groupImsTypeToDispType(row->groupImsType), false, 0)
                                     : nullptr,
                              QStringLiteral("the group settings"));
}
