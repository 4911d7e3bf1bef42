// The comments, replies and praise of PostService: their pages, optimistic praise with its
// rollback, comments with pictures, replies, and their deletions with the cached counts.
#include "square/service/PostService.h"
#include "square/service/detail/PostPictureUpload.h"
#include "square/service/detail/PostServiceSupport.h"

#include "user/core/UserInterface.h"

#include "platform/NotificationCenter.h"

#include <algorithm>
#include <any>
#include <optional>

using post_service_detail::failureText;
using post_service_detail::forumPosts;
using post_service_detail::joinedIds;
using post_service_detail::weakOf;

namespace {

void postReload(quint64 id)
{
    platform::NotificationCenter::defaultCenter().post(PostService::kReloadPostNotification, std::any(id));
}

void lower(quint64& count)
{
    if (count > 0)
        --count;
}

template<typename T>
void appendOnce(QList<T>& list, const T& item)
{
    if (item && !list.contains(item))
        list << item;
}

// The cached copies of one post. A record found through several lists is one copy.
struct PostCopies {
    QList<std::shared_ptr<PostWithComment>> listed; // subscribed, community, team, own
    std::shared_ptr<HotPostWithComment> hot;
    std::shared_ptr<HotPostWithComment> communityHot;

    // The distinct post records, the hot copy's first.
    QList<std::shared_ptr<PostInfo>> posts(bool withCommunityHot) const
    {
        QList<std::shared_ptr<PostInfo>> infos;
        if (hot)
            appendOnce(infos, hot->post);
        for (const auto& copy : listed)
            appendOnce(infos, copy->postInfo);
        if (withCommunityHot && communityHot)
            appendOnce(infos, communityHot->post);
        return infos;
    }
};

PostCopies cachedCopiesOf(quint64 postId)
{
    PostCopies copies;
    if (postId == 0)
        return copies;
    SquareCacheManager& cache = SquareCacheManager::instance();
    for (const auto& copy : {cache.getSubscribePostbyPostID(postId), cache.getCommunityPostbyPostID(postId),
                             cache.getTeamPostbyPostID(postId), cache.getMyPostbyPostID(postId)})
        appendOnce(copies.listed, copy);
    copies.hot = cache.getHotPostbyPostID(postId);
    copies.communityHot = cache.getHotCommunityPostbyPostID(postId);
    return copies;
}

// The first record of the comment in any comment entry; null when none holds it.
std::shared_ptr<CommentWithRecentReply> cachedComment(quint64 commentId)
{
    for (const auto& list : SquareCacheManager::instance().postCommentWithReplyArrayAll()) {
        for (const auto& comment : list->getAllObjects()) {
            if (comment && comment->commentInfo && comment->commentInfo->commentId == commentId)
                return comment;
        }
    }
    return nullptr;
}

// The post whose list card shows the comment among its newest ones; 0 when no card does. A
// reply from a card names only its comment, which no comment entry holds unless the post's
// detail was opened.
quint64 postIdOfCardComment(quint64 commentId)
{
    const auto showsIt = [commentId](const QList<std::shared_ptr<CommentInfo>>& comments) {
        return std::any_of(comments.cbegin(), comments.cend(),
                           [commentId](const auto& comment) { return comment && comment->commentId == commentId; });
    };
    SquareCacheManager& cache = SquareCacheManager::instance();
    QList<SquareCacheListPtr<PostWithComment>> listed{cache.subScribePostArray(), cache.myPostArray()};
    listed << cache.communityPostArrayAll() << cache.teamPostArrayAll();
    for (const auto& list : listed) {
        for (const auto& card : list->getAllObjects()) {
            if (card && card->postInfo && showsIt(card->comments))
                return card->postInfo->postId;
        }
    }
    QList<SquareCacheListPtr<HotPostWithComment>> hot{cache.hotPostArray()};
    hot << cache.hotCommunityPostArrayAll();
    for (const auto& list : hot) {
        for (const auto& card : list->getAllObjects()) {
            if (card && card->post && showsIt(card->comments))
                return card->post->postId;
        }
    }
    return 0;
}

// Appends each received item whose id no kept item has: a next page asked after items were
// added (by the user on this device, or by others on the server) repeats some of the kept ones.
template<typename T>
void appendEachOnce(QList<std::shared_ptr<T>>& kept, const QList<std::shared_ptr<T>>& received,
                    std::optional<quint64> (*idOfItem)(const T&))
{
    for (const auto& item : received) {
        const std::optional<quint64> id = idOfItem(*item);
        const bool known = id && std::any_of(kept.cbegin(), kept.cend(), [&](const std::shared_ptr<T>& keptItem) {
            return keptItem && idOfItem(*keptItem) == id;
        });
        if (!known)
            kept << item;
    }
}

// The page after the kept items.
template<typename T>
quint64 nextPage(const SquareCacheListPtr<T>& list, quint64 pageSize)
{
    return quint64(list->count()) / pageSize + 1;
}

// The answer of a next page: its new items go after the kept ones, and a full page means more
// may follow.
template<typename T>
auto appendingPage(const std::weak_ptr<PostService>& weak, const SquareCacheListPtr<T>& list, quint64 pageSize,
                   std::optional<quint64> (*idOfItem)(const T&), PostService::MoreBlock success)
{
    return [weak, list, pageSize, idOfItem, success = std::move(success)](const QList<std::shared_ptr<T>>& items) {
        if (!weak.lock())
            return;
        appendEachOnce(list->getAllObjects(), items, idOfItem);
        if (success)
            success(quint64(items.size()) >= pageSize);
    };
}

std::optional<quint64> commentIdOf(const CommentWithRecentReply& row)
{
    return row.commentInfo ? std::optional(row.commentInfo->commentId) : std::nullopt;
}

std::optional<quint64> replyIdOf(const Reply& reply)
{
    return reply.replyInfo ? std::optional(reply.replyInfo->replyId) : std::nullopt;
}

// Drops the first element that matches; answers whether one did.
template<typename T, typename Matches>
bool removeFirst(QList<T>& list, Matches matches)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i) && matches(*list.at(i))) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace

// ---- Pages ----

void PostService::getCommentListByPostID(quint64 postId, MoreBlock success, FailureTextBlock failure)
{
    // Another post starts an entry of its own at once; the one shown under this screen stays.
    currentCommentPostID = postId;
    m_comments = SquareCacheManager::instance().postCommentWithReplyArrayForId(postId);
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->getPostsReplysWithPostID(
        postId, ForumRegionPostReply, 1, kCommentPageSize, qint64(kRecentCommentCount),
        [weak, list = m_comments, success](const std::shared_ptr<ForumList<ForumPostInfo>>& reply) {
            if (!weak.lock())
                return;
            const auto page = CommentList::initWithForumList(*reply);
            list->renewAllObjectsWithArray(page->comments);
            if (success)
                success(quint64(page->comments.size()) >= kCommentPageSize);
        },
        failureText(weak, std::move(failure)));
}

void PostService::getCommentListMoreByPostID(quint64 postId, MoreBlock success, FailureTextBlock failure)
{
    m_comments = SquareCacheManager::instance().postCommentWithReplyArrayForId(postId);
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->getPostsReplysWithPostID(
        postId, ForumRegionPostReply, nextPage(m_comments, kCommentPageSize), kCommentPageSize,
        qint64(kRecentCommentCount),
        [append = appendingPage(weak, m_comments, kCommentPageSize, commentIdOf, std::move(success))](
            const std::shared_ptr<ForumList<ForumPostInfo>>& reply) { append(CommentList::initWithForumList(*reply)->comments); },
        failureText(weak, std::move(failure)));
}

void PostService::getReplyListBycommentID(quint64 commentId, MoreBlock success, FailureTextBlock failure)
{
    currentReplyCommentID = commentId;
    m_replies = SquareCacheManager::instance().postReplyArrayForId(commentId);
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->getReplysCommentsWithReplyID(
        commentId, 1, kReplyPageSize,
        [weak, list = m_replies, success](const std::shared_ptr<ForumList<ForumReplyInfo>>& reply) {
            if (!weak.lock())
                return;
            const QList<std::shared_ptr<Reply>> replies = ReplyList::initWithForumList(*reply)->replies();
            if (!replies.isEmpty())
                list->renewAllObjectsWithArray(replies);
            if (success)
                success(quint64(replies.size()) >= kReplyPageSize);
        },
        failureText(weak, std::move(failure)));
}

void PostService::getReplyListMoreBycommentID(quint64 commentId, MoreBlock success, FailureTextBlock failure)
{
    m_replies = SquareCacheManager::instance().postReplyArrayForId(commentId);
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->getReplysCommentsWithReplyID(
        commentId, nextPage(m_replies, kReplyPageSize), kReplyPageSize,
        [append = appendingPage(weak, m_replies, kReplyPageSize, replyIdOf, std::move(success))](
            const std::shared_ptr<ForumList<ForumReplyInfo>>& reply) { append(ReplyList::initWithForumList(*reply)->replies()); },
        failureText(weak, std::move(failure)));
}

namespace {

QList<std::shared_ptr<PraiseInfo>> praisesOf(const ForumPraiseList& page)
{
    QList<std::shared_ptr<PraiseInfo>> praises;
    const std::shared_ptr<CommonList> list = CommonList::initWithForumPraiseList(page);
    for (const QVariant& item : list->list.value_or(QVariantList{})) {
        if (auto praise = zeb_modelCast<PraiseInfo>(item))
            praises << std::move(praise);
    }
    return praises;
}

} // namespace

void PostService::getPraiseListByPostID(quint64 postId, DoneBlock success, FailureTextBlock failure)
{
    currentCommentPostID = postId;
    m_praises = SquareCacheManager::instance().postPraiseArrayForId(postId);
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->getLatestPraisesWithPostID(
        postId, kPraisePageSize,
        [weak, list = m_praises, success](const ForumPraiseList& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            self->postPraise_min_active = reply.minTimestamp;
            const QList<std::shared_ptr<PraiseInfo>> praises = praisesOf(reply);
            if (!praises.isEmpty())
                list->renewAllObjectsWithArray(praises);
            if (success)
                success();
        },
        failureText(weak, std::move(failure)));
}

void PostService::getPraiseListMoreByPostID(quint64 postId, MoreBlock success, FailureTextBlock failure)
{
    m_praises = SquareCacheManager::instance().postPraiseArrayForId(postId);
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->getMorePraisesWithPostID(
        postId, kPraisePageSize, postPraise_min_active,
        [weak, list = m_praises, success](const ForumPraiseList& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            self->postPraise_min_active = reply.minTimestamp;
            const QList<std::shared_ptr<PraiseInfo>> praises = praisesOf(reply);
            list->addObjectsFromArray(praises);
            if (success)
                success(quint64(praises.size()) >= kPraisePageSize);
        },
        failureText(weak, std::move(failure)));
}

void PostService::getReplyDetailWithID(quint64 commentId, CommentDetailBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->getReplyDetailInfoWithID(
        commentId,
        [weak, success](const ForumPostInfoPtr& comment) {
            if (weak.lock() && success && comment)
                success(CommentInfo::initWithForumPostDetail(*comment));
        },
        failureText(weak, std::move(failure)));
}

// ---- Praise ----

bool PostService::isPostPariseOperationExecuting(quint64 postId) const
{
    return praisingPostIDSet.contains(postId);
}

void PostService::postPraiseCommitByID(quint64 postId, bool isDetail, DoneBlock success, FailureTextBlock failure)
{
    sendPraise(postId, true, isDetail, std::move(success), std::move(failure));
}

void PostService::postPraiseCancelByID(quint64 postId, bool isDetail, DoneBlock success, FailureTextBlock failure)
{
    sendPraise(postId, false, isDetail, std::move(success), std::move(failure));
}

void PostService::sendPraise(quint64 postId, bool isPraise, bool isDetail, DoneBlock success, FailureTextBlock failure)
{
    praisingPostIDSet.insert(postId);
    const std::weak_ptr<PostService> weak = weakOf(*this);
    auto done = [weak, postId, success](const std::shared_ptr<ForumPCFInfo>&) {
        auto self = weak.lock();
        if (!self)
            return;
        self->praisingPostIDSet.remove(postId);
        if (success)
            success();
    };
    // The caller's optimistic state is undone even when the service is gone. The post counts as
    // praising until the caller has been told (the text comes on a later turn of the main queue),
    // so a tap in between cannot start from the caller's state before it is put back.
    auto failed = [weak, postId, isPraise, isDetail, failure](const platform::Error& error) {
        synPraiseDataSource(postId, !isPraise, isDetail);
        if (!weak.lock())
            return;
        handleErrorMessage(error, [weak, postId, failure](const QString& text) {
            if (auto self = weak.lock())
                self->praisingPostIDSet.remove(postId);
            if (failure)
                failure(text);
        });
    };
    if (isPraise)
        forumPosts()->praiseWithPostID(postId, std::move(done), std::move(failed));
    else
        forumPosts()->cancelPraiseWithPostID(postId, std::move(done), std::move(failed));
}

void PostService::synPraiseDataSource(quint64 postId, bool isPraise, bool isDetail)
{
    if (isDetail) {
        if (const auto praises = SquareCacheManager::instance().postPraiseArrayIfAnyForId(postId)) {
            const std::shared_ptr<UserInterface> user = UserInterface::singleton();
            const quint64 uid = user ? user->curUserUid() : 0;
            if (isPraise) {
                auto praise = std::make_shared<PraiseInfo>();
                praise->user = std::make_shared<ReplyUserInfo>();
                praise->user->uid = uid;
                praise->user->username = user ? user->userName() : QString();
                praises->insertObject(praise, 0);
            } else {
                removeFirst(praises->getAllObjects(), [uid](const PraiseInfo& praise) {
                    return praise.user && praise.user->uid == uid;
                });
            }
        }
    }
    // A copy already in the new state is left alone: each record moves once.
    for (const auto& post : cachedCopiesOf(postId).posts(false)) {
        if (post->isPraised == isPraise)
            continue;
        post->isPraised = isPraise;
        if (isPraise)
            ++post->praiseNum;
        else
            lower(post->praiseNum);
    }
    postReload(postId);
}

// ---- Comments ----

void PostService::commentCreateWithPostID(quint64 postId, bool isDetail, const QString& content,
                                          const QList<UIImage>& images, const QList<quint64>& mentions,
                                          DoneBlock success, FailureTextBlock failure, ProgressBlock /*progress*/)
{
    ForumPublishReplyPostParam param;
    param.regionType = ForumRegionPostReply;
    param.regionId = postId;
    param.atUserIds = joinedIds(mentions);
    param.article = content;
    const std::weak_ptr<PostService> weak = weakOf(*this);
    const auto publish = [weak, param, postId, isDetail, success, failure](const QList<quint64>& fileIds) {
        ForumPublishReplyPostParam withFiles = param;
        for (quint64 fileId : fileIds) {
            auto file = std::make_shared<ForumFileInfo>();
            file->type = ForumFileTypeImage;
            file->fileId = fileId;
            withFiles.fileArr << std::move(file);
        }
        forumPosts()->createReply(
            withFiles,
            [weak, postId, isDetail, success](const ForumPostInfoPtr& created) {
                const std::shared_ptr<CommentInfo> comment = created ? CommentInfo::initWithForumPost(*created) : nullptr;
                if (comment) {
                    const PostCopies copies = cachedCopiesOf(postId);
                    for (const auto& post : copies.posts(true))
                        ++post->commentNum;
                    for (const auto& copy : copies.listed)
                        addCommentToPost(comment, copy);
                    if (copies.hot)
                        copies.hot->comments.prepend(comment);
                    if (isDetail) {
                        if (const auto list = SquareCacheManager::instance().postCommentWithReplyArrayIfAnyForId(postId)) {
                            auto row = std::make_shared<CommentWithRecentReply>();
                            row->commentInfo = comment;
                            list->addObject(row);
                        }
                    }
                    postReload(postId);
                }
                if (success && weak.lock())
                    success();
            },
            failureText(weak, failure));
    };
    post_service_detail::uploadPictures(images, m_pictureUploader, publish, failureText(weak, failure));
}

void PostService::addCommentToPost(const std::shared_ptr<CommentInfo>& comment, const std::shared_ptr<PostWithComment>& post)
{
    if (!post)
        return;
    QList<std::shared_ptr<CommentInfo>> comments{comment};
    comments << post->comments;
    post->comments = std::move(comments);
}

void PostService::commentDeleteByPostID(quint64 postId, quint64 commentId, DoneBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->deleteReplyWithID(
        commentId,
        [weak, postId, commentId, success](const ForumPostInfoPtr&) {
            const auto isTheComment = [commentId](const CommentInfo& comment) { return comment.commentId == commentId; };
            if (const auto list = SquareCacheManager::instance().postCommentWithReplyArrayIfAnyForId(postId)) {
                removeFirst(list->getAllObjects(), [commentId](const CommentWithRecentReply& row) {
                    return row.commentInfo && row.commentInfo->commentId == commentId;
                });
            }
            const PostCopies copies = cachedCopiesOf(postId);
            // Counted whether or not the comment was among the newest ones kept.
            for (const auto& post : copies.posts(true))
                lower(post->commentNum);
            for (const auto& copy : copies.listed)
                removeFirst(copy->comments, isTheComment);
            // The hot card took the comment with its creation; it shows it no longer.
            if (copies.hot)
                removeFirst(copies.hot->comments, isTheComment);
            postReload(postId);
            if (success && weak.lock())
                success();
        },
        failureText(weak, std::move(failure)));
}

// ---- Replies ----

void PostService::replyCreateWithCommentID(quint64 commentId, bool isDetail, const QString& content,
                                           const QList<quint64>& mentions, DoneBlock success, FailureTextBlock failure)
{
    ForumPublishReplyParam param;
    param.regionId = commentId;
    param.article = content;
    param.regionType = ForumRegionReplyComment;
    param.atUserIds = joinedIds(mentions);
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->createComment(
        param,
        [weak, commentId, isDetail, success](const std::shared_ptr<ForumReplyInfo>& created) {
            quint64 postId = 0;
            if (created) {
                const std::shared_ptr<Reply> reply = Reply::initWithForumReplyInfo(*created);
                reply->replyInfo->businessType = 0;
                const auto comment = cachedComment(commentId);
                // A replies screen opened without its post (from a message box) holds the only
                // list: the reply joins it, and a later page that repeats it is folded in once.
                if (!comment && !isDetail) {
                    if (const auto replies = SquareCacheManager::instance().postReplyArrayIfAnyForId(commentId)) {
                        reply->replyInfo->commentId = commentId;
                        replies->addObject(reply);
                    }
                }
                if (comment) {
                    const auto replies = SquareCacheManager::instance().postReplyArrayIfAnyForId(commentId);
                    // Appended only after all of them: a partly loaded list gets it with its pages.
                    if (!isDetail && replies && comment->replyTotal == quint64(replies->count()))
                        replies->addObject(reply);
                    postId = comment->commentInfo->businessId.toULongLong();
                    reply->replyInfo->commentId = commentId;
                    reply->replyInfo->businessId = comment->commentInfo->businessId;
                    comment->replies.prepend(reply->replyInfo);
                    ++comment->replyTotal;
                } else {
                    // Sent from a list card: its post's counts go up all the same.
                    postId = postIdOfCardComment(commentId);
                }
                for (const auto& post : cachedCopiesOf(postId).posts(true))
                    ++post->commentNum;
                if (postId != 0)
                    postReload(postId);
            }
            if (success && weak.lock())
                success();
        },
        failureText(weak, std::move(failure)));
}

void PostService::replyDeleteByID(quint64 replyId, quint64 commentId, DoneBlock success, FailureTextBlock failure)
{
    const std::weak_ptr<PostService> weak = weakOf(*this);
    forumPosts()->deleteCommentWithID(
        replyId,
        [weak, replyId, commentId, success](const std::shared_ptr<ForumReplyInfo>&) {
            const auto comment = cachedComment(commentId);
            removeReplyCacheWithReplyID(replyId, commentId);
            // The post's count went up with the reply; it comes down with it.
            const quint64 postId = comment ? comment->commentInfo->businessId.toULongLong() : 0;
            for (const auto& post : cachedCopiesOf(postId).posts(true))
                lower(post->commentNum);
            postReload(commentId);
            if (postId != 0)
                postReload(postId);
            if (success && weak.lock())
                success();
        },
        failureText(weak, std::move(failure)));
}

void PostService::removeReplyCacheWithReplyID(quint64 replyId, quint64 commentId)
{
    if (const auto replies = SquareCacheManager::instance().postReplyArrayIfAnyForId(commentId)) {
        removeFirst(replies->getAllObjects(), [replyId](const Reply& reply) {
            return reply.replyInfo && reply.replyInfo->replyId == replyId;
        });
    }
    const auto comment = cachedComment(commentId);
    if (!comment)
        return;
    removeFirst(comment->replies, [replyId](const ReplyInfo& reply) { return reply.replyId == replyId; });
    lower(comment->replyTotal);
}
