#include "chat/controller/ChatRecentHandler.h"

#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"
#include "chat/view/RecentCell.h"

#include "im/IMInterface.h"
#include "im/module/MsgNet.h"
#include "message/db/MsgDao.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "uikit/UIImageView.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "shell/core/InterfaceFactory.h"

#include <QSet>

void ChatRecentHandler::updateUserInfo(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::updateUserInfo(row);
        return;
    }
    const std::optional<quint64> peer = recent_rows::peerUid(*row);
    const auto users = UserInterface::singleton();
    if (!peer || !users)
        return;
    DetailUserInfoPtr user = users->userInfoFromMemoryWithUid(*peer);
    if (!user)
        user = users->userInfoFromDiskSyncWithUid(*peer, nullptr);
    if (user) {
        takeUser(*row, *user);
        return;
    }
    // Only the server knows the peer: the rows are not held for its answer (a load of many rows
    // would wait for each in turn); the cell shows the key until the name comes.
    users->userInfoFromNetWithUid(*peer, [list = weakController(), row](const DetailUserInfoPtr& known, UserInfoCacheType,
                                                                        const std::optional<platform::Error>&) {
        if (!known)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [list, row, known] { nameArrived(list, row, *known); });
    });
}

void ChatRecentHandler::takeUser(RecentInfo& row, const DetailUserInfo& user)
{
    row.name = user.name();
    row.dwSysAvatar = user.dwSysAvatar;
}

void ChatRecentHandler::nameArrived(const QPointer<RecentViewController>& list, const RecentInfoPtr& row,
                                    const DetailUserInfo& user)
{
    // The row may be shown by now, or have given way to a newer row of the same peer.
    const RecentInfoPtr shown = list ? list->recentInfoFor(RecentInfo::FriendRow, row->strUid) : nullptr;
    for (const RecentInfoPtr& named : {row, shown}) {
        if (named && named->name.isEmpty())
            takeUser(*named, user);
    }
    if (shown)
        list->reloadRecentInfo(shown);
}

void ChatRecentHandler::updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows)
{
    const QList<std::pair<RecentInfo*, quint64>> served = servedPeers(rows);
    if (!served.isEmpty()) {
        QList<quint64> peers;
        peers.reserve(served.size());
        for (const auto& pair : served)
            peers.append(pair.second);
        setUnreadCounts(served, MsgDao::instance().getUnReadMsgCountWithUids(peers));
    }
}

RecentHandler::UnreadCounts ChatRecentHandler::readOwnUnreadCountsAhead()
{
    return [counts = MsgDao::instance().getUnReadMsgCountOfEveryFriend()](const QList<RecentInfoPtr>& rows) {
        setUnreadCounts(servedPeers(rows), counts);
    };
}

QList<std::pair<RecentInfo*, quint64>> ChatRecentHandler::servedPeers(const QList<RecentInfoPtr>& rows)
{
    // Each row's key is parsed once: a long list has thousands.
    QList<std::pair<RecentInfo*, quint64>> served;
    for (const RecentInfoPtr& row : rows) {
        if (const std::optional<quint64> peer = serves(row) ? recent_rows::peerUid(*row) : std::nullopt)
            served.append({row.get(), *peer});
    }
    return served;
}

void ChatRecentHandler::setUnreadCounts(const QList<std::pair<RecentInfo*, quint64>>& served, const QHash<quint64, int>& counts)
{
    for (const auto& [row, peer] : served) {
        if (const auto count = counts.constFind(peer); count != counts.constEnd())
            row->uNofityNum = quint64(*count);
    }
}

void ChatRecentHandler::ackRecentMessage(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::ackRecentMessage(row);
        return;
    }
    if (const std::optional<quint64> peer = recent_rows::peerUid(*row))
        recent_rows::runInBackground([peer = *peer] { im::MsgNet::ackAllMsgWithUid(peer); });
}

void ChatRecentHandler::ackRecentMessages(const QList<RecentInfoPtr>& rows)
{
    QList<quint64> peers;
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row) || row->uNofityNum == 0)
            continue;
        row->uNofityNum = 0;
        if (const std::optional<quint64> peer = recent_rows::peerUid(*row))
            peers.append(*peer);
    }
    if (!peers.isEmpty()) {
        recent_rows::runInBackground([peers] {
            // An offline store entry is acknowledged by its id; live messages by the newest of each
            // peer, which covers the older ones of its point.
            QSet<quint64> ackedPeers;
            for (const ChatMsgPtr& message : MsgDao::instance().getAllUnAckMsg(peers)) {
                if (message->omsId != 0) {
                    im::MsgNet::ackOneOfflineMessage(message->omsId);
                } else if (message->ackId != 0 && !ackedPeers.contains(message->friendUid)) {
                    ackedPeers.insert(message->friendUid);
                    im::MsgNet::ackAllOnlineMessage(*message);
                }
            }
            MsgDao::instance().setAllMsgAck(peers);
        });
    }
    RecentHandler::ackRecentMessages(rows);
}

UITableViewCell* ChatRecentHandler::cellRowForMessage(const RecentInfoPtr& row, UITableView* tableView)
{
    if (!serves(row))
        return RecentHandler::cellRowForMessage(row, tableView);
    RecentCell* cell = recent_rows::dequeueRecentCell(controller(), tableView, kReuseIdentifier, this);
    cell->shieldStatus()->setImage({});
    setAvatarWithUid(cell->avatar(), recent_rows::peerUid(*row).value_or(0), row->dwSysAvatar);
    recent_rows::fillRecentCell(*cell, *row);
    cell->showRecentInfo(row);
    readStatusOnDemand(row);
    return cell;
}

void ChatRecentHandler::didSelectRow(const RecentInfoPtr& row)
{
    if (!serves(row)) {
        RecentHandler::didSelectRow(row);
        return;
    }
    const auto im = recent_rows::imInterface();
    const std::optional<quint64> peer = recent_rows::peerUid(*row);
    recent_rows::pushFromList(controller(), im && peer ? im->createChatController(*peer, 0) : nullptr,
                              QStringLiteral("a one-to-one chat"));
}

void ChatRecentHandler::updateMessageStatus(const QList<RecentInfoPtr>& rows)
{
    // Each row read costs a look-up of its peer's newest message (a page of the table decrypted):
    // the rows past the first screen wait until they are shown.
    QList<RecentInfoPtr> readNow;
    for (const RecentInfoPtr& row : rows) {
        if (!serves(row))
            continue;
        if (readNow.size() < kRowsReadAtOnce)
            readNow.append(row);
        else
            row->storedStatus = RecentInfo::StoredStatus::Unknown;
    }
    const QList<quint64> peers = recent_rows::peerUids(readNow);
    if (!peers.isEmpty()) {
        const QHash<QString, ChatMsgPtr> last = MsgDao::instance().getLastFriendMsg(peers);
        for (const RecentInfoPtr& row : std::as_const(readNow)) {
            const std::optional<quint64> peer = recent_rows::peerUid(*row);
            takeLastMessage(*row, peer ? last.value(QString::number(*peer)) : nullptr);
        }
    }
    RecentHandler::updateMessageStatus(rows);
}

void ChatRecentHandler::takeLastMessage(RecentInfo& row, const ChatMsgPtr& message)
{
    row.sendStatus = message ? message->sendStatus() : qint32(MsgBase::Sent);
    row.msgDBId = message ? message->dbId : 0;
    row.storedStatus = RecentInfo::StoredStatus::Known;
}

void ChatRecentHandler::readStatusOnDemand(const RecentInfoPtr& row)
{
    auto unknown = RecentInfo::StoredStatus::Unknown;
    const std::optional<quint64> peer = recent_rows::peerUid(*row);
    if (!peer || !row->storedStatus.compare_exchange_strong(unknown, RecentInfo::StoredStatus::Asked))
        return;
    recent_rows::runInBackground([row, peer = *peer] {
        const ChatMsgPtr message = MsgDao::instance().getLastFriendMsg({peer}).value(QString::number(peer));
        dispatch_async_counted(platform::DispatchQueue::main(), [row, message] {
            // A message that reached the row meanwhile is newer than this answer.
            if (row->storedStatus.load() == RecentInfo::StoredStatus::Asked)
                takeLastMessage(*row, message);
        });
    });
}

void ChatRecentHandler::userfaceDidClickWithIndexPath(const RecentInfoPtr& row)
{
    if (!serves(row))
        return;
    const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
        InterfaceFactory::kPersonalHomeInterface);
    const std::optional<quint64> peer = recent_rows::peerUid(*row);
    recent_rows::pushFromList(controller(), homes && peer ? homes->createYbQXVwCtrlPeopleHome(*peer, row->name) : nullptr,
                              QStringLiteral("a home page"));
}
