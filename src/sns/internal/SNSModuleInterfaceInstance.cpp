#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "sns/core/FriendGroupDao.h"

#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleBlackList.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFans.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleSecretMgr.h"
#include "sns/controller/SubgroupManagerViewController.h"
#include "sns/db/CustomerServiceStaffInfoDao.h"
#include "sns/friend/net/FriendRequestNet.h"
#include "sns/internal/RelationLoginSync.h"
#include "sns/db/SNSDao.h"
#include "sns/net/YbNetReqKivBlacklist.h"
#include "sns/net/YbNetReqKivSecretlove.h"
#include "sns/net/YbNetReqSNS.h"
#include "sns/view/subgroup/AddSubgroupCellHandler.h"
#include "sns/view/subgroup/SelectSubGroupCellHandler.h"
#include "sns/view/subgroup/SubgroupManagerCellHandler.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/foundation_framework/RequestResult.h"

namespace {

// One record per user id, with only the id set.
template <typename Record>
QList<std::shared_ptr<Record>> peopleOfUids(const QList<quint64>& uids)
{
    QList<std::shared_ptr<Record>> records;
    for (quint64 uid : uids) {
        auto record = std::make_shared<Record>();
        record->_id = uid;
        records.append(std::move(record));
    }
    return records;
}

} // namespace

void SNSModuleInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kSnsInterface,
                                    [] { return std::make_shared<SNSModuleInterfaceInstance>(); });
}

SNSModuleInterfaceInstance::SNSModuleInterfaceInstance()
    : m_sync(std::make_shared<RelationLoginSync>())
{
}

SNSModuleInterfaceInstance::~SNSModuleInterfaceInstance() = default;

void SNSModuleInterfaceInstance::handleNotifyDidLogin()
{
    m_sync->start();
}

void SNSModuleInterfaceInstance::handleNotifyWillLogout()
{
    m_sync->stop();
}

void SNSModuleInterfaceInstance::handleNotifyDidLogout()
{
    // Not at the next login: its screens may fetch the groups before the login's notice
    // reaches this object. The logout waited for the session's counted work, so no read of the
    // leaving session comes later.
    m_friendGroupsRead = false;
    YbNetReqSNS::deleteSnsV2Manager();
    YbNetReqKivBlacklist::deleteSnsBlacklistManager();
    YbNetReqKivSecretlove::deleteSnsSecretloveManager();
}

QList<DetailUserInfoPtr> SNSModuleInterfaceInstance::getFollowOfCurrentLoginWithOffset(std::uint64_t offset,
                                                                                       std::uint64_t amount)
{
    return SNSDao::instance().getFollowWithOffset(offset, amount);
}

QList<std::uint64_t> SNSModuleInterfaceInstance::getFollowUidOfCurrentLogin()
{
    return SNSDao::instance().getFollowUid();
}

bool SNSModuleInterfaceInstance::isFollowingIt(quint64 uid) const
{
    return SNSDao::instance().isFollowingIt(uid);
}

bool SNSModuleInterfaceInstance::isInBlackList(quint64 uid) const
{
    return SNSDao::instance().isItInBlackList(uid);
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqKivShiftBlackListRelation(int mode, quint64 uid,
                                                                                                OperationBlock block)
{
    return YbNetReqKivBlacklist::netReqKivShiftBlackListRelation(mode == 1, uid, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqEntpWbShiftFollowRelation(int mode,
                                                                                                const QList<quint64>& uids,
                                                                                                OperationBlock block)
{
    return YbNetReqSNS::netReqEntpWbShiftFollowRelation(mode == 1, uids, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqEntpWbFollowListWithUserID(std::uint64_t uid,
                                                                                                 std::uint64_t pageStart,
                                                                                                 std::uint64_t pageSize,
                                                                                                 OperationBlock block)
{
    return YbNetReqSNS::netReqEntpWbFollowListWithUserID(uid, pageStart, pageSize, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqEntpWbFansListWithUserID(std::uint64_t uid,
                                                                                               std::uint64_t pageStart,
                                                                                               std::uint64_t pageSize,
                                                                                               OperationBlock block)
{
    return YbNetReqSNS::netReqEntpWbFansListWithUserID(uid, pageStart, pageSize, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqEntpWbAddFollowWithArrUserID(const QList<quint64>& uids,
                                                                                                   OperationBlock block)
{
    return YbNetReqSNS::netReqEntpWbAddFollowWithArrUserID(uids, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqEntpWbFollowChangeWithUserID(std::uint64_t uid,
                                                                                                   const QString& timeStr,
                                                                                                   std::uint64_t pageStart,
                                                                                                   std::uint64_t pageSize,
                                                                                                   OperationBlock block)
{
    return YbNetReqSNS::netReqEntpWbFollowChangeWithUserID(uid, timeStr, pageStart, pageSize, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqEntpWbCurrentAdvisedFollowWithPageStart(
    std::uint64_t pageStart, std::uint64_t pageSize, OperationBlock block)
{
    return YbNetReqSNS::netReqEntpWbCurrentAdvisedFollowWithPageStart(pageStart, pageSize, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqEntpWbInitAdvisedFollowWithOperationBlock(OperationBlock block)
{
    return YbNetReqSNS::netReqEntpWbInitAdvisedFollowWithOperationBlock(std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqEntpWbNetworkCircleWithOperationBlock(OperationBlock block)
{
    return YbNetReqSNS::netReqEntpWbNetworkCircleWithOperationBlock(std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqKivBlackListWithUserID(std::uint64_t uid,
                                                                                             std::uint64_t pageStart,
                                                                                             std::uint64_t pageSize,
                                                                                             OperationBlock block)
{
    return YbNetReqKivBlacklist::netReqKivBlackListWithUserID(uid, pageStart, pageSize, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqKivCheckInBlackListwithUserID(std::uint64_t uid,
                                                                                                    OperationBlock block)
{
    return YbNetReqKivBlacklist::netReqKivCheckInBlackListwithUserID(uid, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqKivSecretLoveRelation(int mode, std::uint64_t uid,
                                                                                            OperationBlock block)
{
    return YbNetReqKivSecretlove::netReqKivSecretLoveRelation(mode == 1, uid, std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqKivMySecretLoveDestWithOperationBlock(OperationBlock block)
{
    return YbNetReqKivSecretlove::netReqKivMySecretLoveDestWithOperationBlock(std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqKivMySecretLoveSourceWithOperationBlock(OperationBlock block)
{
    return YbNetReqKivSecretlove::netReqKivMySecretLoveSourceWithOperationBlock(std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqKivRankSecretLoveWithDeptid(
    std::uint64_t deptid, std::int64_t gender, std::int64_t count, std::int64_t rankMin, std::int64_t rankMax, bool history,
    OperationBlock block)
{
    return YbNetReqKivSecretlove::netReqKivRankSecretLoveWithDeptid(deptid, gender, count, rankMin, rankMax, history,
                                                                    std::move(block));
}

std::shared_ptr<HTTPRequestOperation> SNSModuleInterfaceInstance::netReqKivPhotoEntranceSecretWithOperationBlock(OperationBlock block)
{
    return YbNetReqKivSecretlove::netReqKivPhotoEntranceSecretWithOperationBlock(std::move(block));
}

std::optional<QList<FriendGroupInfoPtr>> SNSModuleInterfaceInstance::getFriendGroupList()
{
    const auto result = FriendRequestNet::getFriendGroupList();
    if (result->dwRetCode() != 200)
        return std::nullopt;
    // The flag and the event change together on the main queue, so a main-thread reader that
    // found the flag false and started observing cannot miss the event.
    std::weak_ptr<SNSInterfaceInstance> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::main(), [weak] {
        const auto self = std::static_pointer_cast<SNSModuleInterfaceInstance>(weak.lock());
        if (!self)
            return;
        self->m_friendGroupsRead = true;
        UiNotification::initWithCode(kFriendGroupsReadEvent, 200).postNotification();
    });
    return result->extendObject().value<QList<FriendGroupInfoPtr>>();
}

FriendGroupTagCreation SNSModuleInterfaceInstance::addFriendGroupTag(const QString& name)
{
    const auto result = FriendRequestNet::addFriendGroupTag(name);
    FriendGroupTagCreation creation;
    creation.status = result->dwRetCode();
    if (creation.status == 200)
        creation.tagId = result->extendObject().toMap().value(name).toULongLong();
    return creation;
}

std::shared_ptr<RequestResult> SNSModuleInterfaceInstance::renameAndDelegateFriendTagWithOpArray(
    const QList<SubgroupOperationInfoPtr>& operations)
{
    return FriendRequestNet::renameAndDelegateFriendTagWithOpArray(operations);
}

bool SNSModuleInterfaceInstance::renameFriendTagWithTid(quint32 tagId, const QString& name)
{
    return FriendRequestNet::renameFriendTagWithTid(tagId, name)->dwRetCode() == 200;
}

bool SNSModuleInterfaceInstance::delFriendTagWithTid(quint32 tagId)
{
    return FriendRequestNet::delFriendTagWithTid(tagId)->dwRetCode() == 200;
}

void SNSModuleInterfaceInstance::addFriend(quint64 uid, quint32 tagId)
{
    if (FriendRequestNet::addFollowFriend(uid, QStringLiteral(""), tagId)->dwRetCode() != 200)
        return;
    FriendGroupDao& store = FriendGroupDao::instance();
    if (!store.isFriendExist(uid))
        store.addOneFriendInGroup(tagId, uid);
}

void SNSModuleInterfaceInstance::delFriend(quint64 uid)
{
    if (FriendRequestNet::delFollowFriend(uid)->dwRetCode() == 200)
        FriendGroupDao::instance().deleteFriendFromAllGroups(uid);
}

UIViewController* SNSModuleInterfaceInstance::secretLoveManagerViewController()
{
    return ZqBaseViewController::create<YbQXVwCtrlPeopleSecretMgr>();
}

UIViewController* SNSModuleInterfaceInstance::followListViewControllerWithUserID(quint64 uid, const QString& userName)
{
    return ZqBaseViewController::create<YbQXVwCtrlPeopleFollow>(uid, userName);
}

UIViewController* SNSModuleInterfaceInstance::fansListViewControllerWithUserID(quint64 uid, const QString& userName)
{
    return ZqBaseViewController::create<YbQXVwCtrlPeopleFans>(uid, userName);
}

UIViewController* SNSModuleInterfaceInstance::blackListViewControllerWithUserID(quint64 uid, const QString& userName)
{
    return ZqBaseViewController::create<YbQXVwCtrlPeopleBlackList>(uid, userName);
}

UIViewController* SNSModuleInterfaceInstance::createGroupManagerViewController()
{
    auto* manager = ZqBaseViewController::create<SubgroupManagerViewController>();
    manager->setCellHandler(std::make_unique<SubgroupManagerCellHandler>(
        manager, std::make_unique<AddSubgroupCellHandler>(manager, nullptr)));
    return manager;
}

UIViewController* SNSModuleInterfaceInstance::createSelectSubGroupViewControllerWithUid(quint64 uid,
                                                                                       std::function<void(bool)> finishBlock)
{
    auto* chooser = ZqBaseViewController::create<SelectSubGroupViewController>();
    chooser->setUid(uid);
    chooser->setFinishBlock(std::move(finishBlock));
    chooser->setCellHandler(std::make_unique<AddSubgroupCellHandler>(
        chooser, std::make_unique<SelectSubGroupCellHandler>(chooser, nullptr)));
    return chooser;
}

bool SNSModuleInterfaceInstance::isFriendExist(quint64 uid) const
{
    return FriendGroupDao::instance().isFriendExist(uid);
}

bool SNSModuleInterfaceInstance::hasReadFriendGroups() const
{
    return m_friendGroupsRead;
}

std::optional<QList<FriendSearchResultInfoPtr>> SNSModuleInterfaceInstance::searchFriendByKeyWord(const QString& keyword)
{
    return FriendGroupDao::instance().searchFriendByKeyWord(keyword);
}

bool SNSModuleInterfaceInstance::databaseUpdate(std::int64_t oldVersion)
{
    const bool relations = SNSDao::instance().databaseUpdateDao(oldVersion);
    const bool staff = CustomerServiceStaffInfoDao::instance().databaseUpdateDao(oldVersion);
    const bool friendGroups = FriendGroupDao::instance().databaseUpdateDao();
    return relations && staff && friendGroups;
}

void SNSModuleInterfaceInstance::removeAllFollowRelation()
{
    SNSDao::instance().removeAllFollowRelation();
    dispatch_async_counted(platform::DispatchQueue::main(), [] { notifyFollowListUpdated(); });
}

void SNSModuleInterfaceInstance::removeAllBlackListRelation()
{
    SNSDao::instance().removeAllBlackListRelation();
    dispatch_async_counted(platform::DispatchQueue::main(), [] { notifyBlackListUpdated(); });
}

QList<YbQXPeopleFollowPtr> SNSModuleInterfaceInstance::addFollowItRelationFromFollowFragment(
    const QList<YbQXPeopleFollowPtr>& records, bool saveTS)
{
    return SNSDao::instance().addFollowItRelationFromFragment(records, saveTS);
}

QList<YbQXPeopleFollowPtr> SNSModuleInterfaceInstance::addFollowItRelationFromUidFragment(const QList<quint64>& uids)
{
    return SNSDao::instance().addFollowItRelationFromFragment(peopleOfUids<YbQXPeopleFollow>(uids), false);
}

void SNSModuleInterfaceInstance::removeFollowItRelationWithUid(std::uint64_t uid)
{
    SNSDao::instance().markAsNotFollowIt(uid);
}

void SNSModuleInterfaceInstance::saveFollowItRelationChange(const QList<YbQXPeopleFollowChangePtr>& changes)
{
    SNSDao::instance().saveFollowItRelationChange(changes);
}

void SNSModuleInterfaceInstance::saveItInBlackListRelation(const QList<YbQXPeopleBlackPtr>& records)
{
    SNSDao::instance().saveItInBlackListRelation(records);
}

QList<YbQXPeopleBlackPtr> SNSModuleInterfaceInstance::addItInBlackListRelationFromUidFragment(const QList<quint64>& uids)
{
    return SNSDao::instance().addItInBlackListRelationFromFragment(peopleOfUids<YbQXPeopleBlack>(uids));
}

void SNSModuleInterfaceInstance::removeItInBlackListRelationWithUid(std::uint64_t uid)
{
    SNSDao::instance().markAsItNotInBlackList(uid);
}

bool SNSModuleInterfaceInstance::replaceFollowItRelation(const QList<YbQXPeopleFollowPtr>& records)
{
    return SNSDao::instance().replaceFollowItRelation(records);
}

bool SNSModuleInterfaceInstance::replaceItInBlackListRelation(const QList<YbQXPeopleBlackPtr>& records)
{
    return SNSDao::instance().replaceItInBlackListRelation(records);
}
