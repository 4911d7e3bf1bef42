#include "sns/core/SNSInterfaceInstance.h"

#include "sns/core/FriendSearchCellHandlerFactory.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/YbNetReqKiv.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QDate>

namespace {

QString officePlatformHost()
{
    return zq_fileConfigKivCurrentVersionApiURL(ZqBaseFileConfigManager::shareManager().kivApiAttributes())
        .toMap()
        .value(QStringLiteral("main"))
        .toString();
}

// The session's headers over the request's own.
HTTPHeaderFields withSessionHeaders(const HTTPHeaderFields& fields)
{
    HTTPHeaderFields all = fields;
    const HTTPHeaderFields session = YbNetReqKiv::allHTTPHeaderFields();
    for (auto field = session.cbegin(); field != session.cend(); ++field)
        all.insert(field.key(), field.value());
    return all;
}

// A refused or failed change: the server's text, or the connection error's when it gave none.
void failed(const SNSInterfaceInstance::OperationBlock& block, const std::shared_ptr<HTTPRequestOperation>& operation,
            const QString& text)
{
    if (block)
        block(operation, text.isEmpty() ? platform::localizedString(QStringLiteral("YbCmObjKivBase_Msg_ConnentError")) : text,
              false, QVariant());
}

// The named notification with [login user, uid], then the event with the uid.
void notifyChange(const QString& name, std::uint32_t code, quint64 uid)
{
    const QVariantList pair{QVariant::fromValue<quint64>(CurUserInfo::instance().qwUid()), QVariant::fromValue<quint64>(uid)};
    platform::NotificationCenter::defaultCenter().post(name, pair);
    UiNotification event = UiNotification::initWithCode(code, 200);
    event.setExData(QVariant::fromValue<quint64>(uid));
    event.postNotification();
}

// A request this face cannot send: the block hears the network text as a failure, later, on
// the main queue, as an answer would come.
std::shared_ptr<HTTPRequestOperation> notSent(const SNSInterfaceInstance::OperationBlock& block)
{
    if (block)
        dispatch_async_counted(platform::DispatchQueue::main(), [block] {
            block(nullptr, platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_hub_Msg_NetError")), false,
                  QVariant());
        });
    return nullptr;
}

void notifyListUpdated(const QString& name)
{
    platform::NotificationCenter::defaultCenter().post(name);
    UiNotification::initWithCode(SNSInterfaceInstance::kRelationListUpdatedEvent, 200).postNotification();
}

} // namespace

SNSInterfaceInstance::SNSInterfaceInstance() = default;
SNSInterfaceInstance::~SNSInterfaceInstance() = default;

void SNSInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kSnsInterface, [] { return std::make_shared<SNSInterfaceInstance>(); });
}

std::shared_ptr<SNSInterfaceInstance> SNSInterfaceInstance::singleton()
{
    return std::dynamic_pointer_cast<SNSInterfaceInstance>(InterfaceFactory::factory().snsInterface());
}

QString SNSInterfaceInstance::notifyNameForFollowListUpdated()
{
    return QStringLiteral("YbQXNotification_LoginUserFollowListUpdated");
}

QString SNSInterfaceInstance::notifyNameForBlackListUpdated()
{
    return QStringLiteral("YbQXNotification_LoginUserBlackListUpdated");
}

QString SNSInterfaceInstance::notifyNameForUserMakeANewFollow()
{
    return QStringLiteral("PeopleRelationshipNotify_FindNewFriend");
}

QString SNSInterfaceInstance::notifyNameForUserRemoveAFollow()
{
    return QStringLiteral("PeopleRelationshipNotify_NoMoreFriend");
}

QString SNSInterfaceInstance::notifyNameForUserHasANewBlackListMember()
{
    return QStringLiteral("PeopleRelationshipNotify_HaveNewBlacklistMember");
}

QString SNSInterfaceInstance::notifyNameForUserRemoveABlackListMember()
{
    return QStringLiteral("PeopleRelationshipNotify_NoMoreInBlacklist");
}

void SNSInterfaceInstance::notifyFollowListUpdated()
{
    notifyListUpdated(notifyNameForFollowListUpdated());
}

void SNSInterfaceInstance::notifyBlackListUpdated()
{
    notifyListUpdated(notifyNameForBlackListUpdated());
}

void SNSInterfaceInstance::notifyFollowAddedWithUid(quint64 uid)
{
    notifyChange(notifyNameForUserMakeANewFollow(), kAddedFollowEvent, uid);
}

void SNSInterfaceInstance::notifyFollowRemovedWithUid(quint64 uid)
{
    notifyChange(notifyNameForUserRemoveAFollow(), kRemovedFollowEvent, uid);
}

void SNSInterfaceInstance::notifyBlackListAddedWithUid(quint64 uid)
{
    notifyChange(notifyNameForUserHasANewBlackListMember(), kAddedToBlackListEvent, uid);
}

void SNSInterfaceInstance::notifyBlackListRemovedWithUid(quint64 uid)
{
    notifyChange(notifyNameForUserRemoveABlackListMember(), kRemovedFromBlackListEvent, uid);
}

std::uint32_t SNSInterfaceInstance::sexTypeForVexoUSex(std::uint32_t sex)
{
    return sex == 1 || sex == 2 ? sex : 0;
}

QString SNSInterfaceInstance::descriptionOfVexoUSex(std::uint32_t sex)
{
    switch (sex) {
    case 2:
        return platform::localizedString(QStringLiteral("SelfInfoViewController_edit_info_SexType_woman"));
    case 1:
        return platform::localizedString(QStringLiteral("SelfInfoViewController_edit_info_SexType_male"));
    default:
        return platform::localizedString(QStringLiteral("SelfInfoViewController_edit_info_SexType_Unknow_other"));
    }
}

QString SNSInterfaceInstance::descriptionOfAgeWithVexoUBirthday(const QString& birthday)
{
    const QString trimmed = birthday.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("");
    const QDate born = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!born.isValid())
        return QStringLiteral("");
    const QDate today = platform::Clock::shared().now().date();
    if (today.year() <= born.year())
        return QStringLiteral("0");
    int age = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --age;
    return QString::number(age);
}

QList<DetailUserInfoPtr> SNSInterfaceInstance::getFollowOfCurrentLoginWithOffset(std::uint64_t, std::uint64_t)
{
    return {};
}

QList<std::uint64_t> SNSInterfaceInstance::getFollowUidOfCurrentLogin()
{
    return {};
}

bool SNSInterfaceInstance::isInBlackList(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_blackList.contains(uid);
}

bool SNSInterfaceInstance::isFriendExist(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_friends.contains(uid);
}

bool SNSInterfaceInstance::hasReadFriendGroups() const
{
    return true;
}

bool SNSInterfaceInstance::isFollowingIt(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    return m_following.contains(uid);
}

std::optional<QList<FriendSearchResultInfoPtr>> SNSInterfaceInstance::searchFriendByKeyWord(const QString& keyword)
{
    const QString trimmed = keyword.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A comma or a lone "#" never names anyone; no store to ask otherwise either.
    return QList<FriendSearchResultInfoPtr>();
}

void SNSInterfaceInstance::searchFriendByKeyWord(const QString& keyword, SearchBlock completeBlock)
{
    const std::weak_ptr<SNSInterfaceInstance> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [weak, keyword, completeBlock = std::move(completeBlock)] {
                               const auto self = weak.lock();
                               if (!self)
                                   return;
                               auto results = self->searchFriendByKeyWord(keyword);
                               dispatch_async_counted(platform::DispatchQueue::main(),
                                                      [weak, results = std::move(results), completeBlock] {
                                                          if (weak.lock() && completeBlock)
                                                              completeBlock(results);
                                                      });
                           });
}

ZqBaseCellHandler* SNSInterfaceInstance::friendSearchCellHandlerWithController(UIViewController* controller)
{
    const auto factory = FriendSearchCellHandlerFactory::current();
    return factory ? factory->createFriendSearchCellHandler(controller) : nullptr;
}

void SNSInterfaceInstance::setBlackList(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_blackList = uids;
}

void SNSInterfaceInstance::setFriends(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_friends = uids;
}

void SNSInterfaceInstance::setFollowing(const QSet<quint64>& uids)
{
    std::lock_guard lock(m_mutex);
    m_following = uids;
}

BaseHTTPRequestOperationManager& SNSInterfaceInstance::client()
{
    const QUrl base = BaseHTTPRequestOperationManager::baseURLFromHost(officePlatformHost());
    if (!m_client || m_client->baseURL() != base)
        m_client = std::make_unique<BaseHTTPRequestOperationManager>(base);
    return *m_client;
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivShiftBlackListRelation(int mode, quint64 uid,
                                                                                          OperationBlock block)
{
    const bool add = mode == 1;
    const QString path = add ? QStringLiteral("api/blacklist/new") : QStringLiteral("api/blacklist/remove");
    return client().POST(
        path, QVariantMap{{QStringLiteral("fid"), QString::number(uid)}}, withSessionHeaders,
        // The client goes with this object and cancels what it queued: `this` outlives every answer.
        [this, add, uid, block](const std::shared_ptr<HTTPRequestOperation>& operation, const QVariant& reply) {
            QString problem;
            if (!YbNetReqKiv::returnFromServerCorrectForResponeHeader(operation->response(), operation->responseData(), &problem)) {
                failed(block, operation, problem);
                return;
            }
            {
                std::lock_guard lock(m_mutex);
                if (add)
                    m_blackList.insert(uid);
                else
                    m_blackList.remove(uid);
            }
            if (add)
                notifyBlackListAddedWithUid(uid);
            else
                notifyBlackListRemovedWithUid(uid);
            if (block)
                block(operation, QString(), true, reply);
        },
        [block](const std::shared_ptr<HTTPRequestOperation>& operation, const platform::Error& error) {
            failed(block, operation, YbNetReqKiv::getErrorMsg(operation.get(), error));
        });
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbShiftFollowRelation(int mode, const QList<quint64>& uids,
                                                                                          OperationBlock block)
{
    if (uids.isEmpty())
        return nullptr;
    const quint64 uid = uids.first();
    auto success = [block](const std::shared_ptr<HTTPRequestOperation>& operation, const QVariant& reply) {
        QString problem;
        if (!YbNetReqKiv::returnFromServerCorrectForResponeHeader(operation->response(), operation->responseData(), &problem)) {
            failed(block, operation, problem);
            return;
        }
        if (block)
            block(operation, QString(), true, reply);
    };
    auto failure = [block](const std::shared_ptr<HTTPRequestOperation>& operation, const platform::Error& error) {
        failed(block, operation, YbNetReqKiv::getErrorMsg(operation.get(), error));
    };
    if (mode == 1) {
        const QString path = QStringLiteral("relation_api/idol/uid/%1/idol_uid/%2")
                                 .arg(QString::number(CurUserInfo::instance().qwUid()), QString::number(uid));
        return client().POST(path, QVariantMap(), withSessionHeaders, success, failure);
    }
    return client().DELETE(QStringLiteral("relation_api/idol/idol_uid/%1").arg(QString::number(uid)), QVariant(),
                           withSessionHeaders, success, failure);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbFollowListWithUserID(std::uint64_t, std::uint64_t,
                                                                                           std::uint64_t, OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbFansListWithUserID(std::uint64_t, std::uint64_t,
                                                                                         std::uint64_t, OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbAddFollowWithArrUserID(const QList<quint64>&,
                                                                                             OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbFollowChangeWithUserID(std::uint64_t, const QString&,
                                                                                             std::uint64_t, std::uint64_t,
                                                                                             OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbCurrentAdvisedFollowWithPageStart(std::uint64_t,
                                                                                                        std::uint64_t,
                                                                                                        OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbInitAdvisedFollowWithOperationBlock(OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqEntpWbNetworkCircleWithOperationBlock(OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivBlackListWithUserID(std::uint64_t, std::uint64_t,
                                                                                       std::uint64_t, OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivCheckInBlackListwithUserID(std::uint64_t, OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivSecretLoveRelation(int, std::uint64_t, OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivMySecretLoveDestWithOperationBlock(OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivMySecretLoveSourceWithOperationBlock(OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivRankSecretLoveWithDeptid(std::uint64_t, std::int64_t,
                                                                                            std::int64_t, std::int64_t,
                                                                                            std::int64_t, bool,
                                                                                            OperationBlock block)
{
    return notSent(block);
}

std::shared_ptr<HTTPRequestOperation> SNSInterfaceInstance::netReqKivPhotoEntranceSecretWithOperationBlock(OperationBlock block)
{
    return notSent(block);
}

void SNSInterfaceInstance::delFriend(quint64 uid)
{
    std::lock_guard lock(m_mutex);
    m_friends.remove(uid);
    m_following.remove(uid);
}

std::optional<QList<FriendGroupInfoPtr>> SNSInterfaceInstance::getFriendGroupList()
{
    return std::nullopt;
}

FriendGroupTagCreation SNSInterfaceInstance::addFriendGroupTag(const QString&)
{
    return {};
}

std::shared_ptr<RequestResult> SNSInterfaceInstance::renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>&)
{
    auto result = std::make_shared<RequestResult>();
    result->setDwRetCode(0);
    return result;
}

bool SNSInterfaceInstance::renameFriendTagWithTid(quint32, const QString&)
{
    return false;
}

bool SNSInterfaceInstance::delFriendTagWithTid(quint32)
{
    return false;
}

void SNSInterfaceInstance::addFriend(quint64 uid, quint32)
{
    std::lock_guard lock(m_mutex);
    m_friends.insert(uid);
}

UIViewController* SNSInterfaceInstance::secretLoveManagerViewController()
{
    LOG_INFO("the secret-love manager is not part of this application yet");
    return nullptr;
}

UIViewController* SNSInterfaceInstance::followListViewControllerWithUserID(quint64 uid, const QString&)
{
    LOG_INFO("the follow list of %@ is not part of this application yet", uid);
    return nullptr;
}

UIViewController* SNSInterfaceInstance::fansListViewControllerWithUserID(quint64 uid, const QString&)
{
    LOG_INFO("the fans list of %@ is not part of this application yet", uid);
    return nullptr;
}

UIViewController* SNSInterfaceInstance::blackListViewControllerWithUserID(quint64 uid, const QString&)
{
    LOG_INFO("the black list of %@ is not part of this application yet", uid);
    return nullptr;
}

UIViewController* SNSInterfaceInstance::createGroupManagerViewController()
{
    return nullptr;
}

UIViewController* SNSInterfaceInstance::createSelectSubGroupViewControllerWithUid(quint64, std::function<void(bool)>)
{
    return nullptr;
}

void SNSInterfaceInstance::loginUserFollowListUpdatedAddObserver(NotificationObservers& observer, Handler handler)
{
    observer.addObserver({notifyNameForFollowListUpdated()}, handler);
}

void SNSInterfaceInstance::loginUserFollowListUpdatedRemoveObserver(NotificationObservers& observer)
{
    observer.removeObserver(notifyNameForFollowListUpdated());
}

void SNSInterfaceInstance::loginUserBlackListUpdatedAddObserver(NotificationObservers& observer, Handler handler)
{
    observer.addObserver({notifyNameForBlackListUpdated()}, handler);
}

void SNSInterfaceInstance::loginUserBlackListUpdatedRemoveObserver(NotificationObservers& observer)
{
    observer.removeObserver(notifyNameForBlackListUpdated());
}

void SNSInterfaceInstance::userMakeANewFollowAddObserver(NotificationObservers& observer, Handler handler)
{
    observer.addObserver({notifyNameForUserMakeANewFollow()}, handler);
}

void SNSInterfaceInstance::userMakeANewFollowRemoveObserver(NotificationObservers& observer)
{
    observer.removeObserver(notifyNameForUserMakeANewFollow());
}

void SNSInterfaceInstance::userRemoveAFollowAddObserver(NotificationObservers& observer, Handler handler)
{
    observer.addObserver({notifyNameForUserRemoveAFollow()}, handler);
}

void SNSInterfaceInstance::userRemoveAFollowRemoveObserver(NotificationObservers& observer)
{
    observer.removeObserver(notifyNameForUserRemoveAFollow());
}

void SNSInterfaceInstance::userHasANewBlackListMemberAddObserver(NotificationObservers& observer, Handler handler)
{
    observer.addObserver({notifyNameForUserHasANewBlackListMember()}, handler);
}

void SNSInterfaceInstance::userHasANewBlackListMemberRemoveObserver(NotificationObservers& observer)
{
    observer.removeObserver(notifyNameForUserHasANewBlackListMember());
}

void SNSInterfaceInstance::userRemoveABlackListMemberAddObserver(NotificationObservers& observer, Handler handler)
{
    observer.addObserver({notifyNameForUserRemoveABlackListMember()}, handler);
}

void SNSInterfaceInstance::userRemoveABlackListMemberRemoveObserver(NotificationObservers& observer)
{
    observer.removeObserver(notifyNameForUserRemoveABlackListMember());
}
