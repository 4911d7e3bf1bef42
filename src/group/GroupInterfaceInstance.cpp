#include "group/GroupInterfaceInstance.h"

#include "group/controller/CreateDiscussionViewController.h"
#include "group/controller/CreateGroupViewController.h"
#include "group/controller/FindGroupViewController.h"
#include "group/controller/GroupListCompleteViewController.h"
#include "group/controller/GroupListViewController.h"
#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/SearchLocalGroupCellHandler.h"
#include "group/db/GroupInfoDao.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "im/service/IMService.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <functional>

void GroupInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kGroupInterface,
                                    [] { return std::make_shared<GroupInterfaceInstance>(); });
}

bool GroupInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    const bool groups = GroupInfoDao::instance().databaseUpdateDao(localVersion);
    const bool members = GroupMemberDao::instance().databaseUpdateDao(localVersion);
    return groups && members;
}

void GroupInterfaceInstance::createNetRequestmanager()
{
    GroupInfoRequestNet::instance().createNetRequestmanager();
}

void GroupInterfaceInstance::deleteNetRequestmanager()
{
    GroupInfoRequestNet::instance().deleteNetRequestmanager();
}

namespace {

struct ListStep {
    std::function<std::shared_ptr<RequestResult>()> fetch;
    qint32 dispType;
    quint32 event;
};

// The records of `from` that `other` lacks, by group equality (id and category).
QList<GroupInfoPtr> missingFrom(const QList<GroupInfoPtr>& from, const QList<GroupInfoPtr>& other)
{
    QList<GroupInfoPtr> missing;
    for (const GroupInfoPtr& group : from) {
        const bool found = std::any_of(other.begin(), other.end(),
                                       [&group](const GroupInfoPtr& candidate) { return *candidate == *group; });
        if (!found)
            missing.append(group);
    }
    return missing;
}

QString updateTimeKey()
{
    return platform::format(u"last_update_group_time_%llu", CurUserInfo::instance().qwUid());
}

double nowSeconds()
{
    return double(platform::Clock::shared().nowMSecsSinceEpoch()) / 1000.0;
}

} // namespace

void GroupInterfaceInstance::updateGroup()
{
    const auto service = im::IMService::instance();
    if (platform::DispatchQueue::current() == service->serviceQueue().get()) {
        // Four blocking requests there would stall the heartbeat and every message.
        const std::weak_ptr<GroupInterfaceInstance> weak = weak_from_this();
        dispatch_async_counted(platform::DispatchQueue::global(), [weak] {
            if (const auto self = weak.lock())
                self->updateGroup();
        });
        return;
    }
    std::lock_guard lock(m_refreshMutex);
    refreshLists();
}

void GroupInterfaceInstance::refreshLists()
{
    GroupInfoRequestNet& rest = GroupInfoRequestNet::instance();
    GroupInfoDao& store = GroupInfoDao::instance();
    const ListStep steps[] = {
        {[&rest] { return rest.getGroupList(); }, GroupInfo::kDispGroup, GroupInfoMsgNet::kGroupListEvent},
        {[&rest] { return rest.getDiscussionGroupList(); }, GroupInfo::kDispDiscussion,
         GroupInfoMsgNet::kDiscussionListEvent},
        {[&rest] { return rest.getDeptGroupList(); }, GroupInfo::kDispDeptGroup, GroupInfoMsgNet::kDeptGroupListEvent},
        {[&rest] { return rest.getClassGroupList(); }, GroupInfo::kDispClassGroup,
         GroupInfoMsgNet::kClassGroupListEvent},
    };
    for (const ListStep& step : steps) {
        const std::shared_ptr<RequestResult> result = step.fetch();
        if (!result || result->dwRetCode() != 200)
            continue; // the stored list of that kind stays
        const auto listed = result->extendObject().value<QList<GroupInfoPtr>>();
        const QList<GroupInfoPtr> old = store.getGroupListByDispType(step.dispType);
        store.removeAllGroupInfoListIsalreadyJoin(true, step.dispType);
        if (!listed.isEmpty())
            store.saveAllGroupInfo(listed);
        GroupInfoMsgNet::notificationToUI(QVariant::fromValue(listed), {}, step.event, 200);

        if (const QList<GroupInfoPtr> added = missingFrom(listed, old); !added.isEmpty()) {
            QList<im::IMGroupLogin> logins;
            for (const GroupInfoPtr& group : added)
                logins.append({group->stringGid(), static_cast<quint16>(group->groupImsType())});
            im::IMService::instance()->loginGroups(logins);
            resetRecvGroupMsgStatus(added);
        }
        if (const QList<GroupInfoPtr> removed = missingFrom(old, listed); !removed.isEmpty())
            GroupInfoMsgNet::notificationToUI(QVariant::fromValue(removed), {}, GroupInfoMsgNet::kGroupsRemovedEvent, 200);
    }
}

void GroupInterfaceInstance::handleNotifyIMServiceStatusOnline()
{
    const std::weak_ptr<GroupInterfaceInstance> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak] {
        const auto self = weak.lock();
        if (!self || !self->canUpdateGroup())
            return;
        self->updateGroup();
        self->saveUpdateTime(nowSeconds());
    });
}

void GroupInterfaceInstance::confirmGroupMember(const QString& gid, qint32 type, quint64 uid, quint16 reqType,
                                                quint8 agree, const QString& msg)
{
    GroupInfoMsgNet::instance()->confirmGroupMember(gid, type, uid, reqType, agree, msg);
}

double GroupInterfaceInstance::getLastUpdateTime() const
{
    return platform::UserDefaults::standardUserDefaults().doubleForKey(updateTimeKey());
}

void GroupInterfaceInstance::saveUpdateTime(double secondsSince1970)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setDouble(secondsSince1970, updateTimeKey());
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_ERROR("the group list's update time could not be saved: %@", written.error().localizedDescription());
}

bool GroupInterfaceInstance::canUpdateGroup() const
{
    return std::abs(nowSeconds() - getLastUpdateTime()) >= kGroupListUpdateInterval;
}

void GroupInterfaceInstance::resetRecvGroupMsgStatus(const QList<GroupInfoPtr>& groups)
{
    QStringList gids;
    for (const GroupInfoPtr& group : groups)
        gids.append(group->stringGid());
    dispatch_async_counted(platform::DispatchQueue::main(), [gids] {
        CurUserInfo& user = CurUserInfo::instance();
        for (const QString& gid : gids)
            user.setIsRecvGroupMsg(true, gid);
        user.saveAsUserConfig();
    });
}

std::shared_ptr<RequestResult> GroupInterfaceInstance::getGroupInfo(quint64 gid)
{
    return GroupInfoRequestNet::instance().getGroupInfo(static_cast<quint32>(gid));
}

std::shared_ptr<RequestResult> GroupInterfaceInstance::getDiscussionGroupInfo(quint64 gid)
{
    return GroupInfoRequestNet::instance().getDiscussionGroupInfo(static_cast<quint32>(gid));
}

QList<GroupInfoPtr> GroupInterfaceInstance::getGroupListByDispType(qint32 dispType)
{
    return GroupInfoDao::instance().getGroupListByDispType(dispType);
}

quint64 GroupInterfaceInstance::getGroupCountWithName(const QString& prefix, qint32 category)
{
    return GroupInfoDao::instance().getGroupCountWithName(prefix, category);
}

QList<GroupInfoPtr> GroupInterfaceInstance::getAllGroupInfoList()
{
    return GroupInfoDao::instance().getAllGroupInfoList();
}

GroupInfoPtr GroupInterfaceInstance::getGroupInfoByStrGidOnMain(const QString& gid)
{
    return GroupInfoDao::instance().getGroupInfoByStrGidOnMain(gid);
}

GroupInfoPtr GroupInterfaceInstance::getGroupInfoByStrGid(const QString& gid)
{
    return GroupInfoDao::instance().getGroupInfoByStrGid(gid);
}

void GroupInterfaceInstance::saveGroupInfo(const GroupInfoPtr& group)
{
    if (group && !GroupInfoDao::instance().saveGroupInfo(group))
        LOG_ERROR("group %@ could not be stored", group->stringGid());
}

void GroupInterfaceInstance::delGroup(const QString& gid, qint32 type)
{
    GroupInfoMsgNet::delGroup(gid, type);
}

GroupMemberInfoPtr GroupInterfaceInstance::getGroupMemberByID(const QString& gid, quint64 uid)
{
    return GroupMemberDao::instance().getGroupMemberByID(gid, uid);
}

ZqBaseCellHandler* GroupInterfaceInstance::groupSearchCellHandlerWithController(UIViewController* controller)
{
    return SearchLocalGroupCellHandler::initWithController(controller, nullptr).release();
}

std::optional<QList<GroupInfoPtr>> GroupInterfaceInstance::searchGroupListByKeyWord(const QString& keyword)
{
    return GroupInfoDao::instance().searchGroupListByKeyWord(keyword);
}

void GroupInterfaceInstance::searchGroupListByKeyWord(const QString& keyword, SearchCompletion completeBlock)
{
    platform::DispatchQueue::global(platform::QueuePriority::Default)->async([keyword, completeBlock] {
        std::optional<QList<GroupInfoPtr>> found = GroupInfoDao::instance().searchGroupListByKeyWord(keyword);
        platform::DispatchQueue::main()->async([completeBlock, found = std::move(found)] {
            if (completeBlock)
                completeBlock(found);
        });
    });
}

UIViewController* GroupInterfaceInstance::createGroupManageViewController(const QString& gid, qint32 dispType,
                                                                          bool isOnlyLookInfo, qint32 editStatus)
{
    auto* screen = GroupChatManageViewController::initWithGroupId(gid, dispType, isOnlyLookInfo);
    screen->setIsEditStatus(editStatus != 0);
    return screen;
}

UIViewController* GroupInterfaceInstance::createCreateDiscussionVCWithSelectedUserCollention(
    const std::shared_ptr<SelectedUserCollention>& selection)
{
    auto* screen = ZqBaseViewController::create<CreateDiscussionViewController>();
    screen->setSelUserCollection(selection);
    return screen;
}

UIViewController* GroupInterfaceInstance::createGroupListViewControllerWithFrame(const QRectF& frame,
                                                                                GroupListViewControllerDelegate* delegate)
{
    GroupListViewController* screen = GroupListViewController::initWithFrame(frame);
    screen->setDelegate(delegate);
    return screen;
}

UIViewController* GroupInterfaceInstance::createGroupListCompleteViewController()
{
    return ZqBaseViewController::create<GroupListCompleteViewController>();
}

UIViewController* GroupInterfaceInstance::createAddGroupViewController()
{
    return ZqBaseViewController::create<FindGroupViewController>();
}

UIViewController* GroupInterfaceInstance::createCreateGroupViewController()
{
    return ZqBaseViewController::create<CreateGroupViewController>();
}
