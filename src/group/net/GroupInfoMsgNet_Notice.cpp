// The group notices and the local bookkeeping that follows a change of a group.
#include "group/net/GroupInfoMsgNet.h"

#include "group/db/GroupInfoDao.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupInfoRequestNet.h"

#include "im/model/IMGroupContents.h"
#include "im/service/IMService.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/JsonExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QHash>

#include <algorithm>
#include <mutex>

using namespace im;

namespace {

// Notice entry types handled here.
constexpr quint16 kUploadFinished = 97;
constexpr quint16 kGroupDismissed = 10001;
constexpr quint16 kGroupInfoChanged = 10003;
constexpr quint16 kUserQuit = 10004;
constexpr quint16 kUserAdded = 10005;
constexpr quint16 kUserRemoved = 10006;
constexpr quint16 kApproved = 10008;
constexpr quint16 kAuthorityRoleUpdated = 10009;

// IM group types whose notices are handled.
constexpr qint32 kGroupImsType = 0;
constexpr qint32 kDeptImsType = 10;
constexpr qint32 kClassImsType = 12;

// The group's or discussion's record from the REST client; nothing for another type or when
// the call did not answer 200.
GroupInfoPtr fetchRecord(const QString& gid, qint32 type)
{
    const quint32 id = gid.toUInt();
    std::shared_ptr<RequestResult> result;
    if (type == kGroupImsType)
        result = GroupInfoRequestNet::instance().getGroupInfo(id);
    else if (type == GroupInfo::kDiscussionImsType)
        result = GroupInfoRequestNet::instance().getDiscussionGroupInfo(id);
    if (!result || result->dwRetCode() != 200)
        return nullptr;
    return result->extendObject().value<GroupInfoPtr>();
}

QList<GroupInfoPtr> storedListOfKind(qint32 type)
{
    return GroupInfoDao::instance().getGroupListByDispType(GroupInfo::groupImsTypeToDispType(type));
}

// Each local removal of a group ends the user's membership of it. A record fetched for an
// earlier membership (the join's second notice, answered after the user quit again) is dropped
// rather than stored, or the group would come back to a user who left it.
class Memberships {
public:
    static Memberships& instance()
    {
        static Memberships memberships;
        return memberships;
    }
    quint64 current(const QString& gid)
    {
        const std::lock_guard lock(m_mutex);
        return m_removals.value(gid);
    }
    // Runs the store only while no removal of the group came after the epoch was read.
    template <typename Store>
    bool storeIfCurrent(const QString& gid, quint64 epoch, Store&& store)
    {
        const std::lock_guard lock(m_mutex);
        if (m_removals.value(gid) != epoch)
            return false;
        store();
        return true;
    }
    template <typename Remove>
    void remove(const QString& gid, Remove&& remove)
    {
        const std::lock_guard lock(m_mutex);
        ++m_removals[gid];
        remove();
    }

private:
    std::mutex m_mutex;
    QHash<QString, quint64> m_removals; // guarded by m_mutex
};

template <typename Content>
std::shared_ptr<Content> contentAs(const IMGroupN2CMsgContentPtr& content)
{
    return std::dynamic_pointer_cast<Content>(content);
}

} // namespace

quint32 GroupInfoMsgNet::notificationTypeCodeWithGroupType(qint32 type)
{
    switch (type) {
    case kGroupImsType:
        return kGroupListEvent;
    case kDeptImsType:
        return kDeptGroupListEvent;
    case kClassImsType:
        return kClassGroupListEvent;
    case GroupInfo::kDiscussionImsType:
        return kDiscussionListEvent;
    default:
        return 0;
    }
}

bool GroupInfoMsgNet::isSelfInUserList(const QList<quint64>& uids)
{
    if (uids.isEmpty())
        return true; // the server leaves the list empty when it means the login user
    return std::any_of(uids.begin(), uids.end(), [](quint64 uid) { return CommonMethods::isMySelf(uid); });
}

void GroupInfoMsgNet::processMsg(quint16 /*cmd*/, const IMGroupKey& key, const IMGroupN2CMsgContentPtr& content,
                                 quint64 /*msgId*/, quint16 msgType)
{
    if (key.type != kGroupImsType && key.type != kDeptImsType && key.type != GroupInfo::kDiscussionImsType)
        return;
    const QString gid = gidOf(key);
    switch (msgType) {
    case kUploadFinished:
        if (const auto finished = contentAs<IMGroupN2CMsgUploadFinished>(content)) {
            const QVariant decoded = JSONValueExt(finished->content.value_or(QString()));
            if (decoded.isValid())
                notificationToUI(decoded, {}, kUploadFinishedEvent, 200);
            else
                LOG_WARN("group %@: an upload notice without JSON is dropped", gid);
        }
        break;
    case kGroupDismissed:
        delGroup(gid, key.type);
        break;
    case kGroupInfoChanged:
        if (const auto changed = contentAs<IMGroupN2CMsgGroupInfoChange>(content))
            updateModifyGroupInfo(JSONValueExt(changed->groupInfoChange.value_or(QString())).toMap());
        break;
    case kUserQuit:
        if (const auto quit = contentAs<IMGroupN2CMsgUserQuit>(content)) {
            const bool self = std::any_of(quit->uids.begin(), quit->uids.end(),
                                          [](quint64 uid) { return CommonMethods::isMySelf(uid); });
            if (self)
                delGroup(gid, key.type);
            else
                updateGroupMemberList(gid, key.type);
        }
        break;
    case kUserAdded:
        if (const auto added = contentAs<IMGroupN2CMsgUserAdded>(content)) {
            if (isSelfInUserList(added->uids))
                updateSelfListWithGroupKey(key, {});
            else
                updateGroupMemberList(gid, key.type);
        }
        break;
    case kUserRemoved:
        if (const auto removed = contentAs<IMGroupN2CMsgUserAdded>(content)) {
            if (isSelfInUserList(removed->uids))
                delGroup(gid, key.type);
            else
                updateGroupMemberList(gid, key.type);
        }
        break;
    case kApproved:
        if (const auto approved = contentAs<IMGroupN2CMsgApproved>(content)) {
            if (approved->approval_type == 0 && approved->approval_result == 1)
                updateSelfListWithGroupKey(key, {});
        }
        break;
    case kAuthorityRoleUpdated:
        getGroupInfo(gid, key.type);
        updateGroupMemberList(gid, key.type);
        break;
    default:
        break; // a hand-over, a request to approve and the rest are the system messages' rows
    }
}

void GroupInfoMsgNet::updateSelfListWithGroupKey(const IMGroupKey& key, const QString& message)
{
    const QString gid = gidOf(key);
    const qint32 type = key.type;
    const quint64 membership = Memberships::instance().current(gid);
    dispatch_async_counted(platform::DispatchQueue::global(), [gid, type, message, membership] {
        const GroupInfoPtr group = fetchRecord(gid, type);
        if (!group)
            return;
        GroupInfoPtr known;
        const bool stored = Memberships::instance().storeIfCurrent(gid, membership, [&] {
            known = GroupInfoDao::instance().getGroupInfoByStrGid(gid);
            GroupInfoDao::instance().saveGroupInfo(group);
        });
        if (!stored) {
            LOG_INFO("group %@: left while its record was fetched; it is not stored again", gid);
            return;
        }
        // A group new to this client (or left before, its members deleted) has no members
        // stored: they are fetched as after a change of members, or its screens would show none.
        if (!known || known->dwType == GroupInfo::kRemovedCategory)
            updateGroupMemberList(gid, type);
        const QString stringGid = group->stringGid();
        dispatch_async_counted(platform::DispatchQueue::main(), [stringGid] {
            CurUserInfo& user = CurUserInfo::instance();
            user.setIsRecvGroupMsg(true, stringGid);
            user.saveAsUserConfig();
        });
        IMService::instance()->loginGroup(gid, static_cast<quint16>(type));
        notificationToUI(QVariant::fromValue(storedListOfKind(type)), message, notificationTypeCodeWithGroupType(type),
                         200);
    });
}

void GroupInfoMsgNet::updateGroupMemberList(const QString& gid, qint32 type)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [gid, type] {
        std::shared_ptr<RequestResult> result;
        if (type == kGroupImsType)
            result = GroupInfoRequestNet::instance().getGroupMemberList(gid.toUInt());
        else if (type == GroupInfo::kDiscussionImsType)
            result = GroupInfoRequestNet::instance().getDiscussionGroupMemberList(gid.toUInt());
        if (!result || result->dwRetCode() != 200)
            return;
        const auto members = result->extendObject().value<QList<GroupMemberInfoPtr>>();
        GroupMemberDao::instance().saveAllGroupMember(members, gid, true);
        QVariantMap changed{{QStringLiteral("gid"), gid}};
        if (!members.isEmpty())
            changed.insert(QStringLiteral("member_list"), QVariant::fromValue(members));
        notificationToUI(changed, {}, kMemberListEvent, 200);
    });
}

void GroupInfoMsgNet::getGroupInfo(const QString& gid, qint32 type)
{
    const quint64 membership = Memberships::instance().current(gid);
    dispatch_async_counted(platform::DispatchQueue::global(), [gid, type, membership] {
        const GroupInfoPtr group = fetchRecord(gid, type);
        if (!group || !Memberships::instance().storeIfCurrent(gid, membership, [&] { GroupInfoDao::instance().saveGroupInfo(group); }))
            return;
        notificationToUI(QVariant::fromValue(group), {}, kGroupInfoEvent, 200);
    });
}

GroupInfoPtr GroupInfoMsgNet::updateModifyGroupInfo(const QVariantMap& change)
{
    const auto number = [&change](const char* key) { return change.value(QString::fromLatin1(key)).toLongLong(); };
    const auto has = [&change](const char* key) {
        const QVariant value = change.value(QString::fromLatin1(key));
        return value.isValid() && !value.isNull();
    };
    if (has("videotype") && number("videotype") != 0)
        return nullptr; // a video group is never stored
    const QString gid = QString::number(static_cast<quint32>(number("gid")));
    GroupInfoPtr group = GroupInfoDao::instance().getGroupInfoByStrGid(gid);
    if (!group)
        group = std::make_shared<GroupInfo>();
    group->dwGid = static_cast<quint32>(number("gid"));
    const auto set32 = [&](const char* key, auto& field) {
        if (has(key))
            field = static_cast<quint32>(number(key));
    };
    const auto setText = [&](const char* key, QString& field) {
        if (has(key))
            field = change.value(QString::fromLatin1(key)).toString();
    };
    if (has("creatorid"))
        group->dwCreatorId = static_cast<quint64>(number("creatorid"));
    set32("category", group->dwType);
    set32("level", group->dwLevel);
    set32("membernum", group->dwMemberNum);
    set32("updatetime", group->dwUpdateTime);
    set32("joinperm", group->dwJoinPerm);
    set32("viewperm", group->dwViewPerm);
    set32("videotype", group->dwVideoType);
    set32("isservice", group->dwIsService);
    set32("project", group->dwProject);
    setText("gname", group->strName);
    setText("notice", group->strNotice);
    setText("introduction", group->strIntroduction);
    GroupInfoDao::instance().saveGroupInfo(group);
    notificationToUI(QVariant::fromValue(group), platform::localizedString(QStringLiteral("GroupMsgNet_notif_Msg_GroupInformationChanged")),
                     kGroupInfoEvent, 200);
    return group;
}

void GroupInfoMsgNet::delGroup(const QString& gid, qint32 type)
{
    // A row marked removed is no longer held: it is not removed twice. The membership ends even
    // then, so that a record still being fetched is not stored after the removal.
    const GroupInfoPtr stored = GroupInfoDao::instance().getGroupInfoByStrGid(gid);
    if (!stored || stored->dwType == GroupInfo::kRemovedCategory) {
        Memberships::instance().remove(gid, [] {});
        return;
    }
    delDismissGroupWithGid(gid, type);
    postToRecentWindow(stored);
}

void GroupInfoMsgNet::delDismissGroupWithGid(const QString& gid, qint32 type)
{
    if (gid.isEmpty())
        return;
    Memberships::instance().remove(gid, [&] {
        GroupInfoDao::instance().deleteGroupInfo(gid);
        GroupMemberDao::instance().deleteGroupMembersByGid(gid);
    });
    notificationToUI(QVariant::fromValue(storedListOfKind(type)), {}, notificationTypeCodeWithGroupType(type), 200);
}

void GroupInfoMsgNet::postToRecentWindow(const GroupInfoPtr& group)
{
    notificationToUI(QVariant::fromValue(QList<GroupInfoPtr>{group}), {}, kGroupsRemovedEvent, 200);
}
