// The settings screen's loads: the first load, the refresh, the member reload, the events of
// its group and its overlay.
#include "group/controller/GroupChatManageViewController.h"

#include "group/controller/detail/GroupScreens.h"
#include "group/db/GroupInfoDao.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupInfoRequestNet.h"

#include "user/core/CurUserInfo.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

namespace {

using group_detail::text;

constexpr std::uint32_t kGroupInfoEvent = 2635;
constexpr std::uint32_t kGroupMembersEvent = 2634;
constexpr std::int64_t kOk = 200;

// The number a group key starts with ("123" and "123-u" both give 123).
quint32 leadingGid(const QString& gid)
{
    qsizetype digits = 0;
    while (digits < gid.size() && gid.at(digits).isDigit())
        ++digits;
    return gid.left(digits).toUInt();
}

std::uint64_t currentUid()
{
    return CurUserInfo::instance().getCurUid();
}

bool succeeded(const std::shared_ptr<RequestResult>& result)
{
    return result && result->dwRetCode() == kOk;
}

} // namespace

// What a load found: the record, the members and the user's member record (each may be
// missing), and the request whose failure a refresh reports.
struct GroupChatManageViewController::Loaded {
    GroupInfoPtr group;
    QList<GroupMemberInfoPtr> members;
    GroupMemberInfoPtr current;
    std::shared_ptr<RequestResult> reported;
};

namespace {

using Loaded = GroupChatManageViewController::Loaded;

// The record from the server (stored and announced unless look-only), else the stored one.
// Runs on a global queue.
GroupInfoPtr fetchGroup(const std::shared_ptr<RequestResult>& result, const QString& gid, bool lookOnly, bool storeIt)
{
    if (succeeded(result)) {
        const auto group = result->extendObject().value<GroupInfoPtr>();
        if (group) {
            if (storeIt && !lookOnly) {
                GroupInfoDao::instance().saveGroupInfo(group);
            }
            if (storeIt)
                GroupChatManageViewController::notifyGetGroupInfo(group);
            return group;
        }
    }
    return GroupInfoDao::instance().getGroupInfoByStrGid(gid);
}

// The discussion's members from the server (stored, old rows cleared), else the stored ones.
std::pair<QList<GroupMemberInfoPtr>, std::shared_ptr<RequestResult>> fetchDiscussionMembers(const QString& gid)
{
    auto result = GroupInfoRequestNet::instance().getDiscussionGroupMemberList(leadingGid(gid));
    if (succeeded(result)) {
        const auto members = result->extendObject().value<QList<GroupMemberInfoPtr>>();
        GroupMemberDao::instance().saveAllGroupMember(members, gid, true);
        return {members, result};
    }
    return {GroupMemberDao::instance().getGroupMembersByGid(gid), result};
}

Loaded loadDiscussion(const QString& gid, bool lookOnly)
{
    Loaded loaded;
    loaded.group = fetchGroup(GroupInfoRequestNet::instance().getDiscussionGroupInfo(leadingGid(gid)), gid, lookOnly,
                              true);
    auto [members, result] = fetchDiscussionMembers(gid);
    loaded.members = members;
    loaded.reported = result;
    return loaded;
}

Loaded loadGroup(const QString& gid, bool lookOnly)
{
    Loaded loaded;
    loaded.group = fetchGroup(GroupInfoRequestNet::instance().getGroupInfo(leadingGid(gid)), gid, lookOnly, true);
    const std::uint64_t uid = currentUid();
    if (loaded.group) {
        auto result = GroupInfoRequestNet::instance().getGroupMemBerGrade(loaded.group->dwGid, uid);
        loaded.reported = result;
        if (succeeded(result)) {
            loaded.current = result->extendObject().value<GroupMemberInfoPtr>();
            if (loaded.current)
                GroupMemberDao::instance().saveAllGroupMember({loaded.current}, gid, false);
        }
    }
    if (!loaded.current)
        loaded.current = GroupMemberDao::instance().getGroupMemberByID(gid, uid);
    return loaded;
}

} // namespace

void GroupChatManageViewController::startFirstLoad()
{
    m_isLoading = true;
    const QPointer<GroupChatManageViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [guard, alive = m_alive, gid = m_strGid, type = m_dispType, lookOnly = m_isOnlyLookInfo] {
        if (!alive->load())
            return;
        Loaded loaded;
        if (type == GroupInfo::kDispDeptGroup || type == GroupInfo::kDispClassGroup)
            loaded.group = GroupInfoDao::instance().getGroupInfoByStrGid(gid);
        else if (type == GroupInfo::kDispDiscussion)
            loaded = loadDiscussion(gid, lookOnly);
        else
            loaded = loadGroup(gid, lookOnly);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, loaded] {
            if (!guard)
                return;
            guard->m_isLoading = false;
            guard->hideHud();
            guard->applyLoaded(loaded, false);
        });
    });
}

void GroupChatManageViewController::actionRight()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    showHUD(text("GroupChatManageViewController_refresh"));
    const QPointer<GroupChatManageViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [guard, alive = m_alive, gid = m_strGid, type = m_dispType, lookOnly = m_isOnlyLookInfo] {
        if (!alive->load())
            return;
        Loaded loaded;
        if (lookOnly) {
            // A group looked at is shown as the server has it, never stored.
            auto result = type == GroupInfo::kDispDiscussion
                              ? GroupInfoRequestNet::instance().getDiscussionGroupInfo(leadingGid(gid))
                              : GroupInfoRequestNet::instance().getGroupInfo(leadingGid(gid));
            loaded.group = fetchGroup(result, gid, true, false);
            loaded.reported = result;
        } else if (type == GroupInfo::kDispDiscussion) {
            loaded = loadDiscussion(gid, false);
        } else if (type == GroupInfo::kDispDeptGroup || type == GroupInfo::kDispClassGroup) {
            loaded.group = GroupInfoDao::instance().getGroupInfoByStrGid(gid);
        } else {
            loaded = loadGroup(gid, false);
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, loaded] {
            if (guard)
                guard->applyLoaded(loaded, true);
        });
    });
}

void GroupChatManageViewController::applyLoaded(const Loaded& loaded, bool reportFailure)
{
    if (reportFailure && loaded.reported && loaded.reported->dwRetCode() != kOk && m_proHUD)
        m_proHUD->setLabelText(loaded.reported->hintMessage());
    hideHud();
    m_groupInfo = loaded.group;
    m_aryGroupMember = loaded.members;
    m_currentUserGroupInfo = loaded.current;
    reloadTable();
}

void GroupChatManageViewController::reloadAvatarCollectionView(bool editStatus)
{
    m_isEditStatus = editStatus;
    const QPointer<GroupChatManageViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [guard, alive = m_alive, gid = m_groupInfo ? m_groupInfo->stringGid() : m_strGid] {
        if (!alive->load())
            return;
        const QList<GroupMemberInfoPtr> members = fetchDiscussionMembers(gid).first;
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, members] {
            if (!guard)
                return;
            guard->m_aryGroupMember = members;
            guard->reloadTable();
        });
    });
}

void GroupChatManageViewController::notifyGetGroupInfo(const GroupInfoPtr& group)
{
    UiNotification event = UiNotification::initWithCode(kGroupInfoEvent, kOk);
    event.setExData(QVariant::fromValue(group));
    event.postNotification();
}

void GroupChatManageViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    // Posted on any thread; handled on the main one with a copy, without holding the poster.
    const QPointer<GroupChatManageViewController> guard(this);
    platform::DispatchQueue::main()->async([guard, code = event->dwTypeCode(), status = event->dwStatusCode(),
                                            extra = event->exData()] {
        if (!guard)
            return;
        if (code == kGroupInfoEvent)
            guard->onGroupInfoChanged(status, extra.value<GroupInfoPtr>());
        else if (code == kGroupMembersEvent)
            guard->onGroupMembersChanged(status, extra.toMap());
    });
}

void GroupChatManageViewController::onGroupInfoChanged(std::int64_t status, const GroupInfoPtr& group)
{
    if (status != kOk || !group || group->stringGid() != m_strGid)
        return;
    hideHud();
    m_groupInfo = group;
    reloadTable();
}

void GroupChatManageViewController::onGroupMembersChanged(std::int64_t status, const QVariantMap& changed)
{
    if (status != kOk || changed.value(QStringLiteral("gid")).toString() != m_strGid)
        return;
    const auto members = changed.value(QStringLiteral("member_list")).value<QList<GroupMemberInfoPtr>>();
    if (!members.isEmpty())
        m_aryGroupMember = members;
    if (m_dispType != GroupInfo::kDispGroup)
        return;
    const std::uint64_t uid = currentUid();
    for (const GroupMemberInfoPtr& member : m_aryGroupMember) {
        if (!member || member->qwUid != uid)
            continue;
        if (!m_currentUserGroupInfo || m_currentUserGroupInfo->dwGrade != member->dwGrade) {
            m_currentUserGroupInfo = member;
            if (m_tableView)
                m_tableView->reloadData();
        }
        break;
    }
}

void GroupChatManageViewController::showHUD(const QString& message)
{
    if (!view())
        return;
    if (!m_proHUD) {
        m_proHUD = new HUDPanelView(view());
        view()->addSubview(m_proHUD);
    }
    view()->bringSubviewToFront(m_proHUD);
    m_proHUD->setLabelText(message);
    m_proHUD->show(true);
}

void GroupChatManageViewController::showMsg(const QString& message, double autoHideDelay)
{
    if (!view())
        return;
    if (!m_proHUD) {
        m_proHUD = new HUDPanelView(view());
        view()->addSubview(m_proHUD);
    }
    m_proHUD->setLabelText(message);
    m_proHUD->show(true);
    if (autoHideDelay > 0)
        m_proHUD->hide(true, autoHideDelay);
}

void GroupChatManageViewController::hideHud()
{
    if (m_proHUD)
        m_proHUD->hide(true);
}

void GroupChatManageViewController::hideHud(double afterDelay)
{
    if (m_proHUD)
        m_proHUD->hide(true, afterDelay);
}
