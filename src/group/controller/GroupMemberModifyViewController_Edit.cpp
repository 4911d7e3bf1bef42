#include "group/controller/GroupMemberModifyViewController.h"

#include "group/controller/detail/GroupScreens.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"

namespace {

using group_detail::text;

constexpr double kEditAnimation = 0.2;
// The IM group type of a group (not a discussion).
constexpr qint32 kGroupImType = 0;

QList<quint64> uidsOnce(const QList<GroupMemberInfoPtr>& members, const QString& gid, bool stored)
{
    QList<quint64> uids;
    for (const GroupMemberInfoPtr& member : members) {
        if (!member || uids.contains(member->qwUid))
            continue;
        const bool inStore = GroupMemberDao::instance().getGroupMemberByID(gid, member->qwUid) != nullptr;
        if (inStore == stored)
            uids.append(member->qwUid);
    }
    return uids;
}

} // namespace

// --- Load ---

void GroupMemberModifyViewController::startLoad()
{
    if (!m_groupInfo)
        return;
    m_isLoading = true;
    const QPointer<GroupMemberModifyViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [guard, alive = m_alive, gid = m_groupInfo->dwGid, key = m_groupInfo->stringGid()] {
        if (!alive->load())
            return;
        const std::shared_ptr<RequestResult> result = GroupInfoRequestNet::instance().getGroupMemberList(gid);
        const std::int64_t code = result ? result->dwRetCode() : 0;
        QList<GroupMemberInfoPtr> members;
        if (code == 200) {
            members = result->extendObject().value<QList<GroupMemberInfoPtr>>();
            GroupMemberDao::instance().saveAllGroupMember(members, key, true);
        } else {
            members = GroupMemberDao::instance().getGroupMembersByGid(key);
        }
        dispatch_async_counted(platform::DispatchQueue::main(),
                               [guard, code, hint = result ? result->hintMessage() : RequestResult().hintMessage(), members] {
            if (guard)
                guard->applyLoaded(code, hint, members);
        });
    });
}

void GroupMemberModifyViewController::applyLoaded(std::int64_t code, const QString& hint,
                                                  const QList<GroupMemberInfoPtr>& members)
{
    m_isLoading = false;
    // A load that answers with no members still ends the loading overlay and shows the
    // (empty) list; a failure's hint takes the overlay's place for a moment.
    if (!members.isEmpty() || code == 200) {
        if (m_proHUD)
            m_proHUD->hide(true);
        m_aryGroupMember = members;
        findSelfMember();
        if (m_tableView)
            m_tableView->reloadData();
    }
    if (code != 200)
        showMsg(hint, false, 1.5);
}

void GroupMemberModifyViewController::findSelfMember()
{
    const std::uint64_t me = CurUserInfo::instance().getCurUid();
    m_selfMemberInfo = nullptr;
    for (const GroupMemberInfoPtr& member : m_aryGroupMember) {
        if (member && member->qwUid == me) {
            m_selfMemberInfo = member;
            break;
        }
    }
}

// --- The pending change set ---

bool GroupMemberModifyViewController::updateGroupMemberArray(QList<GroupMemberInfoPtr>& list,
                                                             const GroupMemberInfoPtr& member, const QString& type)
{
    if (!member)
        return false;
    if (type == kUserAdd) {
        for (const GroupMemberInfoPtr& entry : list) {
            if (entry && entry->qwUid == member->qwUid)
                return false;
        }
        list.append(member);
        return true;
    }
    if (type == kUserDelete) {
        bool changed = false;
        for (qsizetype at = list.size() - 1; at >= 0; --at) {
            if (list.at(at) && list.at(at)->qwUid == member->qwUid) {
                list.removeAt(at);
                changed = true;
            }
        }
        return changed;
    }
    return false;
}

void GroupMemberModifyViewController::updateMemberResult(const GroupMemberInfoPtr& member, const QString& type)
{
    m_isModifiedMember = true;
    if (type == kUserAdd) {
        updateGroupMemberArray(m_aryGroupMember, member, kUserAdd);
        updateGroupMemberArray(m_useradd, member, kUserAdd);
        updateGroupMemberArray(m_userdelete, member, kUserDelete);
    } else if (type == kUserDelete) {
        updateGroupMemberArray(m_aryGroupMember, member, kUserDelete);
        updateGroupMemberArray(m_useradd, member, kUserDelete);
        updateGroupMemberArray(m_userdelete, member, kUserAdd);
    }
}

bool GroupMemberModifyViewController::isGroupmember(quint64 uid)
{
    for (const GroupMemberInfoPtr& member : m_aryGroupMember) {
        if (member && member->qwUid == uid)
            return true;
    }
    return false;
}

void GroupMemberModifyViewController::onChooseLocalUserOK(AddGroupMemberViewController* screen)
{
    if (!screen || !m_groupInfo || screen->dwGid() != m_groupInfo->dwGid)
        return;
    const QList<quint64> picked = screen->aryCheckedUser();
    for (const quint64 uid : picked) {
        auto member = std::make_shared<GroupMemberInfo>();
        member->dwGid = m_groupInfo->dwGid;
        member->qwUid = uid;
        updateMemberResult(member, kUserAdd);
    }
    if (!picked.isEmpty() && m_tableView)
        m_tableView->reloadData();
    screen->setDelegate(nullptr);
    zq_popViewControllerAnimated(screen, true);
}

// --- Editing state ---

void GroupMemberModifyViewController::onEnterManageStatus()
{
    const qreal screenHeight = view()->bounds().height();
    const qreal screenWidth = view()->bounds().width();
    const qreal tableTop = gNavigationHeaderHeight + kPanelHeight;
    ZqCommonNavigationHeader* header = navigationHeader();
    const QPointer<UITableView> table(m_tableView);
    const QPointer<UIButton> add(m_btnAddMember);
    if (m_eTableState == kNormal) {
        m_eTableState = kEditing;
        header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("weibosend.png")),
                                                 UIImage::imageNamed(QStringLiteral("weibosend_click.png")));
        UIView::animate(kEditAnimation, [add, table, screenHeight, screenWidth, tableTop] {
            if (add)
                add->setFrame(QRectF(15, screenHeight - 64, screenWidth - 30, kAddButtonHeight));
            if (table)
                table->setFrame(QRectF(0, tableTop, screenWidth, screenHeight - gNavigationHeaderHeight - 140));
        });
        if (m_tableView)
            m_tableView->reloadData();
        return;
    }
    m_eTableState = kNormal;
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_add.png")),
                                             UIImage::imageNamed(QStringLiteral("topnav_add_select.png")));
    UIView::animate(kEditAnimation, [add, table, screenHeight, screenWidth, tableTop] {
        if (add)
            add->setFrame(QRectF(15, screenHeight, screenWidth - 30, kAddButtonHeight));
        if (table)
            table->setFrame(QRectF(0, tableTop, screenWidth, screenHeight - tableTop));
    });
    if (m_tableView)
        m_tableView->reloadData();
    doModifyGroupMember();
}

void GroupMemberModifyViewController::onAddGroupMember()
{
    if (!m_groupInfo)
        return;
    auto* screen = ZqBaseViewController::create<AddGroupMemberViewController>();
    screen->setDelegate(this);
    screen->setDwGid(m_groupInfo->dwGid);
    group_detail::pushScreen(this, screen);
}

void GroupMemberModifyViewController::doModifyGroupMember()
{
    if (!m_groupInfo || !CommonMethods::isNetworkAvaible(true))
        return;
    const QPointer<GroupMemberModifyViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [guard, additions = m_useradd, removals = m_userdelete, gid = m_groupInfo->dwGid,
                            key = m_groupInfo->stringGid()] {
        const auto [toAdd, toRemove] = changesToSend(key, additions, removals);
        if (toAdd.isEmpty() && toRemove.isEmpty())
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [guard] {
            if (guard)
                guard->showMsg(text("GroupMemberModifyViewController_hub_Msg_SaveModify"), false, 10);
        });
        const auto messages = GroupInfoMsgNet::instance();
        if (!messages)
            return;
        if (!toAdd.isEmpty())
            messages->addGroupMember(gid, kGroupImType, toAdd);
        if (!toRemove.isEmpty())
            messages->removeGroupMember(gid, kGroupImType, toRemove);
    });
}

GroupMemberModifyViewController::MemberChanges GroupMemberModifyViewController::changesToSend(
    const QString& gid, const QList<GroupMemberInfoPtr>& additions, const QList<GroupMemberInfoPtr>& removals)
{
    // Only what the member store does not already agree with.
    return {uidsOnce(additions, gid, false), uidsOnce(removals, gid, true)};
}

// --- Hand-over ---

void GroupMemberModifyViewController::transferGroup(const NSIndexPath& indexPath)
{
    if (!CommonMethods::isNetworkAvaible(true) || m_eShowWindFor != kTransfer || !m_groupInfo)
        return;
    const GroupMemberInfoPtr member = memberAt(indexPath);
    if (!member)
        return;
    if (member->qwUid == CurUserInfo::instance().getCurUid()) {
        showMsg(text("GroupMemberModifyViewController_hub_Msg_CantTransferSelf"), false, 1);
        return;
    }
    if (!isHost(m_selfMemberInfo)) {
        showMsg(QStringLiteral("您已经不是群主，无权转让群"), false, 1.5);
        return;
    }
    showMsg(text("GroupMemberModifyViewController_hub_Msg_GroupInTransfer"), true, 10);
    if (const auto messages = GroupInfoMsgNet::instance())
        messages->transferGroup(m_groupInfo->dwGid, kGroupImType, member->qwUid);
}

// --- Answers ---

void GroupMemberModifyViewController::onReceiveModifyMemberList(const QString& gid, std::int64_t status,
                                                                const QString& message)
{
    if (!m_groupInfo || gid != m_groupInfo->stringGid())
        return;
    if (status == 200 || status == 201) {
        showMsg(text("GroupMemberModifyViewController_group_members_edit_success"), false, 1);
        m_isModifiedMember = false;
        return;
    }
    LOG_ERROR("changing the members of group %@ failed: %@", gid, message);
    showMsg(text("GroupMemberModifyViewController_group_members_edit_error"), false, 1);
}

void GroupMemberModifyViewController::onReceiveTransferGroup(const QString& gid, std::int64_t status,
                                                             const QString& message)
{
    if (!m_groupInfo || gid != m_groupInfo->stringGid())
        return;
    showMsg(status == 200 ? text("GroupMemberModifyViewController_group_transfer_success") : message, false, 1);
}

void GroupMemberModifyViewController::onReceiveGroupMembers(std::int64_t status, const QVariantMap& changed)
{
    if (m_eShowWindFor != kTransfer || !m_groupInfo || status != 200)
        return;
    if (changed.value(QStringLiteral("gid")).toString() != m_groupInfo->stringGid())
        return;
    const auto members = changed.value(QStringLiteral("member_list")).value<QList<GroupMemberInfoPtr>>();
    if (members.isEmpty())
        return;
    m_aryGroupMember = members;
    findSelfMember();
    if (m_tableView)
        m_tableView->reloadData();
}
