// One post of PostService: its detail, its creation with pictures and mentions, its deletion,
// and taking it out of the cached lists.
#include "square/service/PostService.h"

#include "square/db/SquareDao.h"
#include "square/service/detail/PostPictureUpload.h"
#include "square/service/detail/PostServiceSupport.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QStringList>

using namespace post_service_detail;

namespace {

const std::shared_ptr<PostInfo>& itemPostOf(const PostWithComment& item)
{
    return item.postInfo;
}

const std::shared_ptr<PostInfo>& itemPostOf(const HotPostWithComment& item)
{
    return item.post;
}

// Removes the first item of the list whose post has the id.
template<typename T>
void removeFirstWithPostId(SquareCacheList<T>& list, quint64 postId)
{
    QList<std::shared_ptr<T>>& items = list.getAllObjects();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::shared_ptr<PostInfo>& post = items[i] ? itemPostOf(*items[i]) : nullptr;
        if (post && post->postId == postId) {
            items.removeAt(i);
            return;
        }
    }
}

template<typename T>
void removeFirstWithPostId(const QList<SquareCacheListPtr<T>>& lists, quint64 postId)
{
    for (const SquareCacheListPtr<T>& list : lists)
        removeFirstWithPostId(*list, postId);
}

void markLongText(const std::shared_ptr<PostWithComment>& item)
{
    if (item && item->postInfo)
        item->postInfo->isMoreArticle = true;
}

void postNotification(const QString& name, quint64 id)
{
    platform::NotificationCenter::defaultCenter().post(name, id);
}

// A new post joins the cached lists: first in the own posts and in its scope's live list, and
// last in a community's live hot list. Each list gets a record of its own.
void insertCreatedPost(const ForumPostInfo& post, quint64 scopeId, qint64 regionType)
{
    SquareCacheManager& cache = SquareCacheManager::instance();
    // A new post has no activity of its own yet.
    cache.myPostArray()->insertObject(PostWithComment::initWithForumPost(post, 0), 0);
    if (regionType == ForumRegionTeam) {
        if (auto team = cache.teamPostArrayIfAnyForId(scopeId))
            team->insertObject(PostWithComment::initWithForumPost(post, 0), 0);
        return;
    }
    if (auto community = cache.communityPostArrayIfAnyForId(scopeId))
        community->insertObject(PostWithComment::initWithForumPost(post, 0), 0);
    if (auto hot = cache.hotCommunityPostArrayIfAnyForId(scopeId))
        hot->addObject(HotPostWithComment::initWithForumPost(post));
}

// Sends the post and, once it is created, updates the caches and posts "ReloadPost" whatever
// became of the service; the blocks only while it lives.
void sendPost(const ForumPublishPostInfo& publish, std::weak_ptr<PostService> owner, PostService::DoneBlock success,
              PostService::FailureTextBlock failure)
{
    const quint64 scopeId = publish.regionId;
    const qint64 regionType = publish.regionType;
    forumPosts()->createPost(
        publish,
        [owner, scopeId, regionType, success](const ForumPostInfoPtr& post) {
            if (post)
                insertCreatedPost(*post, scopeId, regionType);
            postNotification(PostService::kReloadPostNotification, scopeId);
            if (success && !owner.expired())
                success();
        },
        failureText(owner, std::move(failure)));
}

} // namespace

void PostService::getPostDetailByPostID(quint64 postId, PostInfoBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<PostService> weak = weakOf(*this);
    ForumFailureBlock failed = failureText(weak, std::move(failure));
    forumPosts()->getPostDetailInfoWithID(
        postId,
        [weak, postId, success, failed](const ForumPostInfoPtr& post) {
            if (weak.expired())
                return;
            if (!post) {
                failed(ZqHTTPErrorManager::httpResponseDataPraseError());
                return;
            }
            std::shared_ptr<PostInfo> info = PostInfo::initWithForumPost(*post);
            SquareCacheManager& cache = SquareCacheManager::instance();
            markLongText(cache.getSubscribePostbyPostID(postId));
            markLongText(cache.getMyPostbyPostID(postId));
            markLongText(cache.getTeamPostbyPostID(postId));
            markLongText(cache.getCommunityPostbyPostID(postId));
            if (auto hot = cache.getHotPostbyPostID(postId); hot && hot->post)
                hot->post->isMoreArticle = true;
            postNotification(kReloadPostNotification, postId);
            if (success)
                success(info);
        },
        failed);
}

void PostService::postDeleteByPostID(quint64 postId, DoneBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->deletePostWithID(
        postId,
        [weak, postId, success](const ForumPostInfoPtr&) {
            removePostInCachesByPostID(postId);
            postNotification(kDeletePostNotification, postId);
            if (success && !weak.expired())
                success();
        },
        failureText(weak, std::move(failure)));
}

void PostService::postCreateByCommunityID(quint64 communityId, const QString& content, const QList<UIImage>& images,
                                          const QList<quint64>& mentions, DoneBlock success, FailureTextBlock failure)
{
    postCreateByScopeID(communityId, ForumRegionCommunity, content, images, mentions, std::move(success),
                        std::move(failure));
}

void PostService::postCreateByTeamID(quint64 teamId, const QString& content, const QList<UIImage>& images,
                                     const QList<quint64>& mentions, DoneBlock success, FailureTextBlock failure)
{
    postCreateByScopeID(teamId, ForumRegionTeam, content, images, mentions, std::move(success), std::move(failure));
}

void PostService::postCreateByScopeID(quint64 scopeId, qint64 regionType, const QString& content,
                                      const QList<UIImage>& images, const QList<quint64>& mentions, DoneBlock success,
                                      FailureTextBlock failure)
{
    ForumPublishPostInfo publish;
    publish.regionType = regionType;
    publish.regionId = scopeId;
    publish.article = content;
    publish.atUserIds = joinedIds(mentions);
    if (regionType == ForumRegionTeam)
        currentTeamID = scopeId;
    else
        currentCommunityID = scopeId;

    const std::weak_ptr<PostService> weak = weakOf(*this);
    if (images.isEmpty()) {
        sendPost(publish, weak, std::move(success), std::move(failure));
        return;
    }
    publish.category = ForumPostCategoryPhoto;
    uploadPictures(
        images, m_pictureUploader,
        [publish, weak, success, failure](const QList<quint64>& fileIds) mutable {
            for (quint64 fileId : fileIds) {
                auto file = std::make_shared<ForumFileInfo>();
                file->type = ForumFileTypeImage;
                file->fileId = fileId;
                publish.fileArr << file;
            }
            sendPost(publish, weak, std::move(success), std::move(failure));
        },
        failureText(weak, failure));
}

void PostService::removePostInCachesByPostID(quint64 postId)
{
    SquareCacheManager& cache = SquareCacheManager::instance();
    removeFirstWithPostId(*cache.subScribePostArray(), postId);
    removeFirstWithPostId(*cache.hotPostArray(), postId);
    removeFirstWithPostId(cache.teamPostArrayAll(), postId);
    removeFirstWithPostId(cache.communityPostArrayAll(), postId);
    removeFirstWithPostId(cache.hotCommunityPostArrayAll(), postId);
    // A deleted post is gone from the own posts too.
    removeFirstWithPostId(*cache.myPostArray(), postId);
    // Whichever service read table `post`, the row goes: else the deleted post would show
    // again from the table at the next start.
    dispatch_async_counted(platform::DispatchQueue::global(), [postId] {
        if (!SquareDao::deleteRSSPostById(postId))
            LOG_ERROR("the deleted post %llu kept its row in table post", postId);
    });
}
