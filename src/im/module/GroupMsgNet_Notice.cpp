// The group message handler's notice rows: members who quit or joined, roles and the group's
// name changed, shown as dynamic rows of the group chat. Their texts name users, whose records
// may have to come from the server: the rows are built on the notice queue, in packet order.
#include "im/module/GroupMsgNet.h"
#include "im/module/IMNoticeQueue.h"

#include "im/model/IMGroupContents.h"

#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"
#include "message/db/UserTableAccess.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace im {

namespace {

enum NoticeType : quint16 {
    GroupInfoChanged = 10003,
    UsersQuit = 10004,
    UsersAdded = 10005,
    RoleUpdated = 10009,
};

enum Role : quint16 { RoleMember = 2, RoleAdministrator = 8, RoleOwner = 16 };

constexpr quint16 kGroupImsType = 0;
constexpr quint16 kDiscussionImsType = 2;
// The dynamic-row kind of a group message.
constexpr quint32 kDynamicSubType = 11;
// The piece of a "gname" change, split at its double quotes, that holds the new name.
constexpr qsizetype kNewNamePiece = 5;

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

// The users' names joined by "、"; the current user as "YOU" when asked; users without a record
// are left out.
QString namesOf(const QList<quint64>& uids, bool userAsYou)
{
    const auto users = UserInterface::singleton();
    const quint64 me = CurUserInfo::instance().qwUid();
    QStringList names;
    for (const quint64 uid : uids) {
        if (userAsYou && uid == me) {
            names.append(localized("YOU"));
            continue;
        }
        std::optional<platform::Error> error;
        if (const DetailUserInfoPtr user = users ? users->userInfoSyncWithUid(uid, &error) : nullptr)
            names.append(user->name());
    }
    return names.join(QStringLiteral("、"));
}

void setText(GroupMsg& row, const QString& member, const QString& title)
{
    row.text = QString::fromUtf8(QJsonDocument(QJsonObject{{member, title}}).toJson(QJsonDocument::Compact));
    row.decodeText = title;
}

// 10004 and 10005: a title over the members' names, by the group's kind.
void setMembersTitle(GroupMsg& row, const QList<quint64>& uids, const char* groupKey, const char* discussionKey)
{
    if (row.wGType != kGroupImsType && row.wGType != kDiscussionImsType) {
        row.text = QStringLiteral("{}");
        return;
    }
    const QString names = namesOf(uids, false);
    if (names.isEmpty())
        return;
    setText(row, QStringLiteral("title"),
            platform::format(localized(row.wGType == kGroupImsType ? groupKey : discussionKey), names));
}

// Fills the row from the notice; false when the notice makes no row.
bool fillNoticeRow(GroupMsg& row, const IMGroupN2CNotifyDesc& notice)
{
    switch (notice.notify_type) {
    case GroupInfoChanged: {
        const auto content = std::dynamic_pointer_cast<IMGroupN2CMsgGroupInfoChange>(notice.content);
        const QString change = content ? content->groupInfoChange.value_or(QString()) : QString();
        if (change.isEmpty())
            return false;
        if (change.contains(QStringLiteral("gname"))) {
            const QStringList pieces = change.split(u'"');
            // A change that does not hold the new name says nothing the row could show.
            if (pieces.size() <= kNewNamePiece)
                return false;
            setText(row, QStringLiteral("content"), platform::format(localized("Group_name_change"), pieces.at(kNewNamePiece)));
            return true;
        }
        return !change.contains(QStringLiteral("notice")) && !change.contains(QStringLiteral("introduction"));
    }
    case UsersQuit: {
        const auto content = std::dynamic_pointer_cast<IMGroupN2CMsgUserQuit>(notice.content);
        if (!content || content->uids.isEmpty())
            return false;
        setMembersTitle(row, content->uids, "Group_member_quit_group", "Group_member_quit_discuss");
        return true;
    }
    case UsersAdded: {
        const auto content = std::dynamic_pointer_cast<IMGroupN2CMsgUserAdded>(notice.content);
        if (!content || content->uids.isEmpty() || content->uids.contains(CurUserInfo::instance().getCurUid()))
            return false;
        setMembersTitle(row, content->uids, "Group_member_add_group", "Group_member_add_discuss");
        return true;
    }
    case RoleUpdated: {
        const auto content = std::dynamic_pointer_cast<IMGroupN2CMsgAuthorityRoleUpdated>(notice.content);
        if (!content || content->roles.isEmpty() || content->roles.first().role == RoleOwner)
            return false;
        row.type = RoleUpdated;
        const IMGroupN2CMsgAuthorityRoleUpdatedDesc& entry = content->roles.first();
        const char* key = entry.role == RoleAdministrator ? "Group_member_become_administrator"
                          : entry.role == RoleMember      ? "Group_member_isnot_administrator"
                                                          : nullptr;
        const QString names = key ? namesOf(entry.uids, true) : QString();
        if (!names.isEmpty())
            setText(row, QStringLiteral("title"), platform::format(localized(key), names));
        return true;
    }
    default:
        // Members removed, and any other notice, make no row.
        return false;
    }
}

} // namespace

void GroupMsgNet::onReceiveGroupNotifyMsg(const std::shared_ptr<IMGroupN2CNotify>& packet)
{
    const QString gid = packet->gKey.gid.value_or(QString());
    if (packet->notifies.isEmpty() || !CurUserInfo::instance().isRecvGroupMsg(gid))
        return;
    const quint16 groupType = packet->gKey.type;
    // Only the first notice of a packet makes a row.
    const IMGroupN2CNotifyDesc notice = packet->notifies.first();
    dispatch_async_counted(imNoticeQueue(), [gid, groupType, notice] {
        auto row = std::make_shared<GroupMsg>();
        row->strGid = gid;
        row->wGType = groupType;
        row->setTime(notice.notify_time);
        row->subType = kDynamicSubType;
        if (!fillNoticeRow(*row, notice))
            return;
        GroupDao::instance().addGroupMsg(row);
        ChatMsgProcess::decodeMessageContent(row);
        UserTableAccess::postEvent(kGroupDynamicMsgEvent, QVariant::fromValue(row));
    });
}

} // namespace im
