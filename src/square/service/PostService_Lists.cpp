// The post lists of PostService: subscribed, hot, community hot, community, team and own posts,
// their cursors, and the subscribed posts mirrored in table `post`.
#include "square/service/PostService.h"

#include "square/db/SquareDao.h"
#include "square/service/detail/PostServiceSupport.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

#include <algorithm>

using namespace post_service_detail;

namespace {

bool isFullPage(qsizetype posts)
{
    return quint64(posts) >= PostService::kPostPageSize;
}

// The next page of a list paged by number: ⌊items ÷ 10⌋ + 1.
template<typename T>
quint64 nextPageOf(const SquareCacheListPtr<T>& list)
{
    return quint64(list->count()) / PostService::kPostPageSize + 1;
}


QList<quint64> idsOf(const QList<std::shared_ptr<PostWithComment>>& posts)
{
    QList<quint64> ids;
    ids.reserve(posts.size());
    for (const auto& post : posts) {
        if (post && post->postInfo)
            ids << post->postInfo->postId;
    }
    return ids;
}

// Empties table `post` and saves the posts, on a global queue; then the block on the main queue.
void replaceStoredPosts(QList<std::shared_ptr<PostWithComment>> posts, PostService::DoneBlock done)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [posts = std::move(posts), done = std::move(done)] {
        SquareDao::deleteAllRSSPost();
        if (!posts.isEmpty())
            SquareDao::batchSaveRSSPost(posts);
        dispatch_async_counted(platform::DispatchQueue::main(), [done] {
            if (done)
                done();
        });
    });
}

} // namespace

// Page reads hold the service weakly: once it is released their answers change nothing and
// call no block.
#define POSTS_WEAK_SELF const std::weak_ptr<PostService> weak = weakOf(*this)
#define POSTS_LOCK_OR_RETURN                                                                                            \
    auto self = weak.lock();                                                                                           \
    if (!self)                                                                                                         \
    return

void PostService::getSubscribePostListFromDB(DoneBlock success, FailureTextBlock /*failure*/)
{
    POSTS_WEAK_SELF;
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, success = std::move(success)] {
        std::shared_ptr<PostList> stored = SquareDao::getMyRSSPostList();
        if (!stored)
            stored = std::make_shared<PostList>();
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, success, stored] {
            SquareCacheListPtr<PostWithComment> list = SquareCacheManager::instance().subScribePostArray();
            list->addObjectsFromArray(stored->posts);
            if (auto self = weak.lock()) {
                self->subScribePost_max_active = stored->maxActive;
                self->subScribePost_min_active = stored->minActive;
                self->postIdArray << idsOf(list->getAllObjects());
            }
            if (success)
                success();
        });
    });
}

void PostService::getLatestSubscribePostList(DoneBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getLatestSubscribePostWithCount(
        kPostPageSize, kRecentCommentCount,
        [weak, success](const std::shared_ptr<ForumMySubscibePostList>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = PostList::initWithForumMySubscibePostList(*reply);
            self->subScribePost_max_active = page->maxActive;
            if (!page->posts.isEmpty())
                self->subScribePost_min_active = page->minActive;
            SquareCacheManager::instance().subScribePostArray()->renewAllObjectsWithArray(page->posts);
            replaceStoredPosts(page->posts, success);
        },
        failureText(weak, std::move(failure)));
}

void PostService::getSubscribePostListMore(MoreBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getMoreSubscribePostWithCountEarlierThan(
        kPostPageSize, kRecentCommentCount, subScribePost_min_active,
        [weak, success](const std::shared_ptr<ForumMySubscibePostList>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = PostList::initWithForumMySubscibePostList(*reply);
            if (!page->posts.isEmpty()) {
                self->subScribePost_min_active = page->minActive;
                SquareCacheManager::instance().subScribePostArray()->addObjectsFromArray(page->posts);
            }
            // Only a full page may have a next one: no empty request at the end.
            if (success)
                success(isFullPage(page->posts.size()));
        },
        failureText(weak, std::move(failure)));
}

void PostService::getLatestHotPostList(DoneBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getHotPostsWithVersion(
        0, 1, kPostPageSize, kRecentCommentCount,
        [weak, success](const std::shared_ptr<ForumHotPostList>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = HotPostList::initWithForumHotPostList(*reply);
            self->hotPostVersion = page->ghostVersion;
            self->hotPostTotal = page->total;
            if (!page->posts.isEmpty())
                SquareCacheManager::instance().hotPostArray()->renewAllObjectsWithArray(page->posts);
            if (success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void PostService::getHotPostListMore(MoreBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getHotPostsWithVersion(
        hotPostVersion, nextPageOf(SquareCacheManager::instance().hotPostArray()), kPostPageSize, kRecentCommentCount,
        [weak, success](const std::shared_ptr<ForumHotPostList>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = HotPostList::initWithForumHotPostList(*reply);
            self->hotPostTotal = page->total;
            SquareCacheManager::instance().hotPostArray()->addObjectsFromArray(page->posts);
            if (success)
                success(isFullPage(page->posts.size()));
        },
        failureText(weak, std::move(failure)));
}

void PostService::getLatestHotPostListWithCommunityID(quint64 communityId, DoneBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getHotPostsWithCommunityID(
        communityId, 1, kCommunityHotPageSize,
        [weak, communityId, success](const ForumPostServiceProtocol::PostPage<ForumPostInfo>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = HotPostList::initWithForumBasePostList(*reply);
            self->m_communityHotPosts = SquareCacheManager::instance().hotCommunityPostArrayForId(communityId);
            if (page->count != 0)
                self->m_communityHotPosts->renewAllObjectsWithArray(page->posts);
            if (success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void PostService::getScopePostList(quint64 scopeId, qint64 regionType, DoneBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getLatestPostsWithRegionID(
        scopeId, regionType, kPostPageSize, kRecentCommentCount,
        [weak, scopeId, regionType, success](const std::shared_ptr<ForumPostList>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = PostList::initWithForumPostList(*reply);
            SquareCacheManager& cache = SquareCacheManager::instance();
            // Another scope starts a list of its own; the one shown under this screen stays.
            SquareCacheListPtr<PostWithComment> list;
            if (regionType == ForumRegionTeam) {
                self->currentTeamID = scopeId;
                list = self->m_teamPosts = cache.teamPostArrayForId(scopeId);
            } else {
                self->currentCommunityID = scopeId;
                list = self->m_communityPosts = cache.communityPostArrayForId(scopeId);
            }
            self->scopePost_max_active = page->maxActive;
            self->scopePost_min_active = page->minActive;
            if (!page->posts.isEmpty())
                list->renewAllObjectsWithArray(page->posts);
            if (success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void PostService::getScopePostListMore(quint64 scopeId, qint64 regionType, MoreBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getMorePostsWithRegionIDEarlierThan(
        scopeId, regionType, scopePost_min_active, kPostPageSize, kRecentCommentCount,
        [weak, scopeId, regionType, success](const std::shared_ptr<ForumPostList>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = PostList::initWithForumPostList(*reply);
            SquareCacheManager& cache = SquareCacheManager::instance();
            SquareCacheListPtr<PostWithComment>& held = regionType == ForumRegionTeam ? self->m_teamPosts : self->m_communityPosts;
            held = regionType == ForumRegionTeam ? cache.teamPostArrayForId(scopeId) : cache.communityPostArrayForId(scopeId);
            self->scopePost_min_active = page->minActive;
            held->addObjectsFromArray(page->posts);
            if (success)
                success(isFullPage(page->posts.size()));
        },
        failureText(weak, std::move(failure)));
}

void PostService::getCommunityPostListByScopeID(quint64 communityId, DoneBlock success, FailureTextBlock failure)
{
    getScopePostList(communityId, ForumRegionCommunity, std::move(success), std::move(failure));
}

void PostService::getCommunityPostListMoreByScopeID(quint64 communityId, MoreBlock success, FailureTextBlock failure)
{
    getScopePostListMore(communityId, ForumRegionCommunity, std::move(success), std::move(failure));
}

void PostService::getTeamPostListByScopeID(quint64 teamId, DoneBlock success, FailureTextBlock failure)
{
    getScopePostList(teamId, ForumRegionTeam, std::move(success), std::move(failure));
}

void PostService::getTeamPostListMoreByScopeID(quint64 teamId, MoreBlock success, FailureTextBlock failure)
{
    getScopePostListMore(teamId, ForumRegionTeam, std::move(success), std::move(failure));
}

void PostService::getMyPostList(DoneBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getMyPublishPoststWithCount(
        kPostPageSize, 1,
        [weak, success](const ForumPostServiceProtocol::PostPage<ForumPostInfo>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = MyReportPostList::initWithForumPostList(*reply);
            self->myPostTotal = page->total;
            if (!page->posts.isEmpty())
                SquareCacheManager::instance().myPostArray()->renewAllObjectsWithArray(page->posts);
            if (success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void PostService::getMyPostListMore(MoreBlock success, FailureTextBlock failure)
{
    POSTS_WEAK_SELF;
    forumPosts()->getMyPublishPoststWithCount(
        kPostPageSize, nextPageOf(SquareCacheManager::instance().myPostArray()),
        [weak, success](const ForumPostServiceProtocol::PostPage<ForumPostInfo>& reply) {
            POSTS_LOCK_OR_RETURN;
            const auto page = MyReportPostList::initWithForumPostList(*reply);
            self->myPostTotal = page->total;
            SquareCacheManager::instance().myPostArray()->addObjectsFromArray(page->posts);
            if (success)
                success(isFullPage(page->posts.size()));
        },
        failureText(weak, std::move(failure)));
}

void PostService::removeDuplicatesInDataBase(const std::shared_ptr<PostList>& page)
{
    if (!page)
        return;
    // The id list lives on the main thread; the table work gets copies.
    const QList<quint64> pageIds = idsOf(page->posts);
    QList<quint64> toDelete;
    for (quint64 postId : pageIds) {
        if (postIdArray.removeAll(postId) > 0 && !toDelete.contains(postId))
            toDelete << postId;
    }
    postIdArray << pageIds;
    while (postIdArray.size() > kStoredPostIds)
        toDelete << postIdArray.takeLast();
    dispatch_async_counted(platform::DispatchQueue::global(), [toDelete, posts = page->posts] {
        SquareDao::batchDeleteRSSPostByIds(toDelete);
        SquareDao::batchSaveRSSPost(posts);
    });
}
