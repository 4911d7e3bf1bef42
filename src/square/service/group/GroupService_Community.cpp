// The community half of GroupService, over the square server's community requests.
#include "square/service/group/GroupService.h"
#include "square/service/group/detail/GroupServiceSupport.h"

#include "square/cache/SquareCacheManager.h"
#include "square/core/LifeSquareContract.h"
#include "square/core/SquareNetRequest.h"
#include "square/net/CommunityRequests.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "user/core/CurUserInfo.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

using namespace Qt::StringLiterals;
using group_service_detail::describedFailure;
using group_service_detail::doneBlock;
using group_service_detail::failOnMain;

namespace {

constexpr quint64 kWholeListPageSize = 10;
constexpr quint64 kHotWordPageSize = 10;

// The community whose members the cache's list holds; main thread only.
quint64& cachedMembersCommunity()
{
    static quint64 communityId = 0;
    return communityId;
}

template<typename T>
void applyCommunityAvatarRule(const QList<std::shared_ptr<T>>& communities)
{
    for (const std::shared_ptr<T>& community : communities) {
        if (!community->avatar.isEmpty())
            community->avatar = SquareNetRequest::getCommunityAvatarWithFkey(community->avatar, community->communityId);
    }
}

bool hasMore(qsizetype pageCount)
{
    return quint64(pageCount) >= GroupService::kFullPage;
}

// A page counter still at 0 asks page 1.
quint64 pageToAsk(quint64 counter)
{
    return counter == 0 ? 1 : counter;
}

// The communities of a page that arrived, with their avatar addresses; moves the service's
// page counter past it.
template<typename T, typename Page>
QList<std::shared_ptr<T>> takePage(quint64& counter, const Page& page)
{
    counter = pageToAsk(counter) + 1;
    const QList<std::shared_ptr<T>> list = square_net::listItems<T>(page);
    applyCommunityAvatarRule(list);
    return list;
}

} // namespace

// The service's own requests go into its list, so its release cancels them; their blocks then
// never run. Blocks capture the service weakly.
#define GROUP_WEAK_SELF std::weak_ptr<GroupService> weak = std::static_pointer_cast<GroupService>(shared_from_this())
#define GROUP_LOCK_OR_RETURN                                                                                            \
    auto self = weak.lock();                                                                                           \
    if (!self)                                                                                                         \
    return

namespace {

// The failure path of most operations: a log line (when given), then the user text.
square_net::CommunityFailureBlock textFailure(const char* logFormat, GroupService::FailureTextBlock failure)
{
    return [logFormat, failure = std::move(failure)](const platform::Error& error) {
        if (logFormat)
            LOG_ERROR(QString::fromLatin1(logFormat), error.code);
        ZqBaseService::handleErrorMessage(error, failure);
    };
}

} // namespace

void GroupService::getCommunityTagList(quint64 pageSize, qint64 /*wayType*/, ListBlock<TagInfo> success,
                                       FailureTextBlock failure)
{
    // The pages cycle through ⌈total ÷ size⌉, so the last partial page is shown too.
    const quint64 pages = pageSize == 0 ? 0 : (tagTotalNum + pageSize - 1) / pageSize;
    if (pages == 0 || tagPage > pages || tagPage == 0)
        tagPage = 1;
    GROUP_WEAK_SELF;
    addNetRequestOperation(square_net::netReqCommunityTagListByPage(
        tagPage, pageSize,
        [weak, success](const std::shared_ptr<CommonList>& page) {
            GROUP_LOCK_OR_RETURN;
            if (!success)
                return;
            self->tagPage += 1;
            self->tagTotalNum = page->total;
            success(square_net::listItems<TagInfo>(*page));
        },
        textFailure("get community tag list failed error code = %zd", failure)));
}

void GroupService::getCommunityCategoryListWithPageSize(quint64 pageSize, ListBlock<CategoryInfo> success,
                                                        FailureTextBlock failure)
{
    addNetRequestOperation(square_net::netReqCommunityCategoryListByPage(
        1, pageSize,
        [success](const std::shared_ptr<CommonList>& page) {
            if (success)
                success(square_net::listItems<CategoryInfo>(*page));
        },
        textFailure("get community category list failed error code = %zd", failure)));
}

namespace {

// Create and edit: the avatar (when given) is uploaded first on a background queue, its key
// goes into the form, then the request is sent from the main queue.
void sendWithAvatar(std::weak_ptr<GroupService> weak, EditCommunityInfo info, std::optional<UIImage> avatar,
                    quint64 avatarCommunityId, GroupService::DoneBlock success, GroupService::FailureTextBlock failure,
                    bool create)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, info = std::move(info), avatar = std::move(avatar),
                                                               avatarCommunityId, success = std::move(success),
                                                               failure = std::move(failure), create]() mutable {
        if (avatar) {
            auto self = weak.lock();
            if (!self)
                return;
            const std::optional<QString> key = self->uploadCommunityImageToServer(*avatar, avatarCommunityId);
            if (!key) {
                failOnMain(failure, GroupService::kUploadAvatarFailed);
                return;
            }
            info.avatar = *key;
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, info, success, failure, create] {
            auto self = weak.lock();
            if (!self)
                return;
            auto done = [success](const std::shared_ptr<CommunityInfo>& community) {
                LOG_INFO("------ %@", community->name);
                if (success)
                    success();
            };
            auto failed = [failure](const platform::Error& error) { ZqBaseService::handleErrorMessage(error, failure); };
            self->addNetRequestOperation(create ? square_net::netReqCreatCommunityWithEditCommunityInfo(info, done, failed)
                                                : square_net::netReqEditCommunityWithEditCommunityInfo(info, done, failed));
        });
    });
}

} // namespace

void GroupService::createCommunity(EditCommunityInfo info, std::optional<UIImage> avatar, DoneBlock success,
                                   FailureTextBlock failure)
{
    GROUP_WEAK_SELF;
    sendWithAvatar(weak, std::move(info), std::move(avatar), 0, std::move(success), std::move(failure), true);
}

void GroupService::editCommunity(EditCommunityInfo info, std::optional<UIImage> avatar, DoneBlock success,
                                 FailureTextBlock failure)
{
    GROUP_WEAK_SELF;
    const quint64 communityId = info.communityId;
    sendWithAvatar(weak, std::move(info), std::move(avatar), communityId, std::move(success), std::move(failure), false);
}

void GroupService::changeCommunityAvatarWithCommunityId(quint64 communityId, std::optional<UIImage> avatar,
                                                        DoneBlock success, FailureTextBlock failure)
{
    if (!avatar) {
        // Without a picture nothing can change, and the screen waiting for an answer must get one.
        failOnMain(failure, kUploadAvatarFailed);
        return;
    }
    GROUP_WEAK_SELF;
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, communityId, avatar = std::move(*avatar),
                                                               success = std::move(success), failure = std::move(failure)] {
        GROUP_LOCK_OR_RETURN;
        const std::optional<QString> key = self->uploadCommunityImageToServer(avatar, communityId);
        if (!key) {
            failOnMain(failure, kUploadAvatarFailed);
            return;
        }
        const QString url = SquareNetRequest::getCommunityAvatarWithFkey(*key, communityId);
        dispatch_async_counted(platform::DispatchQueue::main(), [success, communityId, url] {
            if (success)
                success();
            platform::NotificationCenter::defaultCenter().post(
                LifeSquareContract::kCommunityAvatarChange,
                QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(communityId)}, {u"avatarString"_s, url}});
        });
    });
}

void GroupService::getCommunityWithID(quint64 communityId,
                                      std::function<void(const std::shared_ptr<CommunityDetailInfo>&)> success,
                                      FailureTextBlock failure)
{
    addNetRequestOperation(square_net::netReqCommunityDetailInfoByCommunityId(
        communityId,
        [communityId, success](const std::shared_ptr<CommunityDetailInfo>& detail) {
            if (!detail->avatar.isEmpty())
                detail->avatar = SquareNetRequest::getCommunityAvatarWithFkey(detail->avatar, communityId);
            if (success)
                success(detail);
        },
        textFailure("get community info failed error code = %zd", failure)));
}

void GroupService::getCommunityMembersWithID(quint64 communityId, qint64 wayType, quint64 pageSize,
                                             ListBlock<SquareUserInfo> success, FailureTextBlock failure)
{
    SquareCacheListPtr<SquareUserInfo> cached = SquareCacheManager::instance().communityMembersArray();
    // A reload, or another community than the cached one, starts over from page 1.
    const bool startOver = wayType == kWayReload || cachedMembersCommunity() != communityId;
    const quint64 count = startOver ? 0 : quint64(cached->count());
    const quint64 page = (pageSize == 0 ? 0 : count / pageSize) + 1;
    addNetRequestOperation(square_net::netReqMembersByCommunityId(
        communityId, page, pageSize,
        [communityId, startOver, success](const std::shared_ptr<CommonList>& result) {
            if (!success)
                return;
            SquareCacheListPtr<SquareUserInfo> list = SquareCacheManager::instance().communityMembersArray();
            if (startOver || cachedMembersCommunity() != communityId)
                list->removeAllObjects();
            cachedMembersCommunity() = communityId;
            list->addObjectsFromArray(square_net::listItems<SquareUserInfo>(*result));
            success(list->getAllObjects());
        },
        textFailure("get commnity members failed error code = %zd", failure)));
}

void GroupService::getHotCommunityListWithWayTpye(qint64 wayType, PageBlock<CommunityInfo> success,
                                                  FailureTextBlock failure)
{
    if (wayType == kWayReload)
        hotCommunityPage = 1;
    GROUP_WEAK_SELF;
    addNetRequestOperation(square_net::netReqHotCommunityListByGhostVersion(
        hotCommunityVersion, pageToAsk(hotCommunityPage), kFullPage,
        [weak, success](const std::shared_ptr<HotCommunityList>& page) {
            GROUP_LOCK_OR_RETURN;
            if (!success)
                return;
            self->hotCommunityVersion = page->ghostVersion;
            const Communities list = takePage<CommunityInfo>(self->hotCommunityPage, *page);
            success(list, hasMore(list.size()));
        },
        textFailure("get hot community list failed error code = %zd", failure)));
}

void GroupService::getRecommendCommunityListWithWayType(qint64 wayType, PageBlock<RecommendCommunityInfo> success,
                                                        FailureTextBlock failure)
{
    if (wayType == kWayReload)
        recommendCommunityPage = 1;
    GROUP_WEAK_SELF;
    addNetRequestOperation(square_net::netReqRecommendCommunityListByPage(
        pageToAsk(recommendCommunityPage), kFullPage,
        [weak, success](const std::shared_ptr<RecommendCommunityList>& page) {
            GROUP_LOCK_OR_RETURN;
            if (!success)
                return;
            const auto list = takePage<RecommendCommunityInfo>(self->recommendCommunityPage, *page);
            success(list, hasMore(list.size()));
        },
        textFailure(nullptr, failure)));
}

void GroupService::getCommunityListWithCategory(quint64 categoryId, quint64 pageSize, ListBlock<CommunityInfo> success,
                                                FailureTextBlock failure)
{
    const quint64 count = quint64(SquareCacheManager::instance().communityClassifyByCategoryArray()->count());
    const quint64 page = (pageSize == 0 ? 0 : count / pageSize) + 1;
    addNetRequestOperation(square_net::netReqCommunityListByCategoryId(
        categoryId, page, pageSize,
        [success](const std::shared_ptr<CommonList>& result) {
            const Communities list = square_net::listItems<CommunityInfo>(*result);
            applyCommunityAvatarRule(list);
            if (!success)
                return;
            SquareCacheListPtr<CommunityInfo> cached = SquareCacheManager::instance().communityClassifyByCategoryArray();
            cached->addObjectsFromArray(list);
            success(cached->getAllObjects());
        },
        textFailure(nullptr, failure)));
}

quint64 GroupService::getPageWithTotal(quint64 total, quint64 size)
{
    if (size == 0 || total <= size)
        return 0;
    return total / size - (total % size == 0 ? 1 : 0);
}

std::optional<GroupService::Communities> GroupService::getMyManageAllCommunityList(ErrorSlot error)
{
    return wholeCommunityList(true, error);
}

std::optional<GroupService::Communities> GroupService::getMyJoinedCommunityList(ErrorSlot error)
{
    return wholeCommunityList(false, error);
}

std::optional<GroupService::Communities> GroupService::wholeCommunityList(bool managed, ErrorSlot error)
{
    const auto fetch = [managed, error](quint64 page) {
        return managed ? square_net::syncNetReqMyManageCommunityListByPage(page, kWholeListPageSize, error)
                       : square_net::syncNetReqMyJoinedCommunityListByPage(page, kWholeListPageSize, error);
    };
    const std::shared_ptr<CommonList> first = fetch(1);
    if (!first || *error)
        return std::nullopt;
    Communities all = square_net::listItems<CommunityInfo>(*first);
    if (managed)
        LOG_INFO("--- get my manage all community success! %lld", qint64(all.size()));
    else
        LOG_INFO("--- get my jioned community success! %lld", qint64(all.size()));
    applyCommunityAvatarRule(all);
    // The page count comes from the first total; an empty or short page ends the list earlier.
    const quint64 pages = getPageWithTotal(first->total, kWholeListPageSize) + 1;
    qsizetype lastCount = all.size();
    for (quint64 page = 2; page <= pages && quint64(lastCount) >= kWholeListPageSize; ++page) {
        const std::shared_ptr<CommonList> next = fetch(page);
        if (!next || *error)
            return std::nullopt;
        const Communities items = square_net::listItems<CommunityInfo>(*next);
        applyCommunityAvatarRule(items);
        all.append(items);
        lastCount = items.size();
    }
    return all;
}

void GroupService::joinCommunityWithId(quint64 communityId, const QString& verifyMessage, DoneBlock success,
                                       FailureTextBlock failure)
{
    const quint64 uid = CurUserInfo::instance().getCurUid();
    addNetRequestOperation(square_net::netReqJoinCommunityByCommunityId(
        communityId, uid, verifyMessage, doneBlock(std::move(success)),
        describedFailure("Join community failed error %@", std::move(failure))));
}

void GroupService::quitCommunityWithId(quint64 communityId, DoneBlock success, FailureTextBlock failure)
{
    const quint64 uid = CurUserInfo::instance().getCurUid();
    addNetRequestOperation(square_net::netReqQuitCommunityByCommunityId(
        communityId, uid, doneBlock(std::move(success)),
        describedFailure("Quit community failed error %@", std::move(failure))));
}

void GroupService::approvalJoinCommunityWithId(quint64 communityId, quint64 memberId, bool isApprovaled,
                                               const QString& verifyMessage, DoneBlock success,
                                               std::function<void(const platform::Error&)> failure)
{
    addNetRequestOperation(square_net::netReqApprovalJoinCommunityByCommunityId(
        communityId, memberId, isApprovaled, verifyMessage, doneBlock(std::move(success)),
        [failure](const platform::Error& error) {
            LOG_ERROR("Approval join community failed %@", error.localizedDescription());
            if (failure)
                failure(error);
        }));
}

void GroupService::changeMembershipPrivilege(quint64 communityId, quint64 uid, qint64 powerType, DoneBlock success,
                                             FailureTextBlock failure)
{
    addNetRequestOperation(square_net::netReqChangeMemberPowerByCommunityId(
        communityId, uid, powerType, doneBlock(std::move(success)),
        describedFailure("Change membership privilege failed %@", std::move(failure))));
}

void GroupService::getHotWordListWithBlock(ListBlock<HotWordInfo> success, FailureTextBlock failure)
{
    addNetRequestOperation(square_net::netReqHotWorodListWithPage(
        1, kHotWordPageSize,
        [success](const std::shared_ptr<CommonList>& page) {
            if (success)
                success(square_net::listItems<HotWordInfo>(*page));
        },
        textFailure(nullptr, failure)));
}

void GroupService::getSearchCommunityByFilter(const QString& filter, const QString& value,
                                              ListBlock<CommunityDetailInfo> success, FailureTextBlock failure)
{
    GROUP_WEAK_SELF;
    addNetRequestOperation(square_net::netReqSearchCommunityListByFilter(
        filter, value, pageToAsk(searchCommunityPage), kFullPage,
        [weak, success](const std::shared_ptr<SearchCommunityList>& page) {
            GROUP_LOCK_OR_RETURN;
            if (!success)
                return;
            success(takePage<CommunityDetailInfo>(self->searchCommunityPage, *page));
        },
        textFailure(nullptr, failure)));
}

void GroupService::getSearchCommunityWithCategoryId(quint64 categoryId, qint64 wayType, PageBlock<CommunityDetailInfo> success,
                                                    FailureTextBlock failure)
{
    if (wayType == kWayReload)
        searchCommunityPage = 1;
    GROUP_WEAK_SELF;
    addNetRequestOperation(square_net::netReqSearchCommunityListByFilter(
        u"category"_s, QString::number(categoryId), pageToAsk(searchCommunityPage), kFullPage,
        [weak, success](const std::shared_ptr<SearchCommunityList>& page) {
            GROUP_LOCK_OR_RETURN;
            if (!success)
                return;
            const auto list = takePage<CommunityDetailInfo>(self->searchCommunityPage, *page);
            success(list, hasMore(list.size()));
        },
        textFailure(nullptr, failure)));
}

void GroupService::getSearchCommunityWithHotWord(
    const QString& hotWord, qint64 wayType,
    std::function<void(const QStringList&, const QList<std::shared_ptr<CommunityDetailInfo>>&, bool)> success,
    FailureTextBlock failure)
{
    if (wayType == kWayReload)
        searchCommunityByHotWordpage = 1;
    GROUP_WEAK_SELF;
    addNetRequestOperation(square_net::netReqSearchCommunityListByFilter(
        u"hotword"_s, hotWord, pageToAsk(searchCommunityByHotWordpage), kFullPage,
        [weak, success](const std::shared_ptr<SearchCommunityList>& page) {
            GROUP_LOCK_OR_RETURN;
            const auto list = takePage<CommunityDetailInfo>(self->searchCommunityByHotWordpage, *page);
            if (success)
                success(page->words.value_or(QStringList()), list, hasMore(list.size()));
        },
        textFailure(nullptr, failure)));
}

void GroupService::patchCreateCommunityWithCommunityId(quint64 communityId, DoneBlock success, FailureTextBlock failure)
{
    addNetRequestOperation(square_net::netReqApprovalCreateCommunityByCommunityId(
        communityId, true, u""_s, doneBlock(std::move(success)), textFailure(nullptr, failure)));
}

#undef GROUP_LOCK_OR_RETURN
#undef GROUP_WEAK_SELF
