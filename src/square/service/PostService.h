#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"
#include "square/service/ServiceSendImageManager.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

// The square's post service, over the forum SDK's post service. There is no shared instance:
// every screen makes its own with ZqBaseService::create<PostService>() and keeps it, so the
// cursors are the screen's while the lists it fills in SquareCacheManager are shared. The
// lists of one scope (community, team, community hot) are kept per scope id; the service holds
// the entries it last filled, and callers read the rows of an id with the cache's `...ForId`.
//
// Main thread only: the forum SDK answers there, where every cursor and list changes, and
// every block is called there. A block left empty is not called. A failure block receives the
// user text of the error. Page reads skip their blocks once the service is released; the
// subscribed posts' table work runs on a global queue through the counted dispatch (a logout
// waits for it).
//
// The operations are in files by concern: the lists (PostService_Lists.cpp), one post
// (PostService_Post.cpp) and comments, replies and praise (PostService_Comments.cpp).
class PostService : public ZqBaseService {
public:
    using DoneBlock = std::function<void()>;
    using MoreBlock = std::function<void(bool hasMore)>;
    using FailureTextBlock = std::function<void(const QString& message)>;

    // Posts a page; newest comments (the forum's "replies") delivered with each post.
    static constexpr quint64 kPostPageSize = 10;
    static constexpr quint64 kRecentCommentCount = 2;
    // A community's hot posts come this many at a time, without comments.
    static constexpr quint64 kCommunityHotPageSize = 5;
    // The subscribed posts kept in table `post` by the merge of a page.
    static constexpr qsizetype kStoredPostIds = 10;

    // Ids of posts whose praise or its withdrawal is in flight.
    QSet<quint64> praisingPostIDSet;
    quint64 subScribePost_max_active = 0;
    quint64 subScribePost_min_active = 0;
    quint64 hotPostVersion = 0;
    quint64 hotPostTotal = 0;
    quint64 myPostTotal = 0;
    // One pair of cursors for the community and the team list last loaded.
    quint64 scopePost_max_active = 0;
    quint64 scopePost_min_active = 0;
    quint64 currentCommunityID = 0;
    quint64 currentTeamID = 0;
    // Ids of the subscribed posts as table `post` holds them, newest first.
    QList<quint64> postIdArray;
    quint64 comment_max_active = 0;
    quint64 comment_min_active = 0;
    quint64 comment_total = 0;
    quint64 reply_max_active = 0;
    quint64 reply_min_active = 0;
    quint64 reply_total = 0;
    quint64 currentCommentPostID = 0;
    quint64 currentReplyCommentID = 0;
    quint64 postPraise_max_active = 0;
    quint64 postPraise_min_active = 0;

    // ---- Lists ----
    // The subscribed posts of table `post`, appended to the cache's list (its ids to
    // postIdArray). An unreadable table gives none; success is still called.
    void getSubscribePostListFromDB(DoneBlock success, FailureTextBlock failure);
    // The first page replaces the list and table `post` (an empty page empties both).
    void getLatestSubscribePostList(DoneBlock success, FailureTextBlock failure);
    // The next older page, appended; has-more for a full page. The table is not touched.
    void getSubscribePostListMore(MoreBlock success, FailureTextBlock failure);
    // The first hot page replaces the list (an empty page leaves it); version and total kept.
    void getLatestHotPostList(DoneBlock success, FailureTextBlock failure);
    // Page ⌊items ÷ 10⌋ + 1 of the same version, appended.
    void getHotPostListMore(MoreBlock success, FailureTextBlock failure);
    // A community's hot posts (one page of 5) into its entry, unless the server counts none.
    void getLatestHotPostListWithCommunityID(quint64 communityId, DoneBlock success, FailureTextBlock failure);
    // A community's or team's first page replaces its entry (an empty page leaves it).
    void getCommunityPostListByScopeID(quint64 communityId, DoneBlock success, FailureTextBlock failure);
    void getCommunityPostListMoreByScopeID(quint64 communityId, MoreBlock success, FailureTextBlock failure);
    void getTeamPostListByScopeID(quint64 teamId, DoneBlock success, FailureTextBlock failure);
    void getTeamPostListMoreByScopeID(quint64 teamId, MoreBlock success, FailureTextBlock failure);
    // The user's own posts: page 1 replaces the list (an empty page leaves it); more appends
    // page ⌊items ÷ 10⌋ + 1.
    void getMyPostList(DoneBlock success, FailureTextBlock failure);
    void getMyPostListMore(MoreBlock success, FailureTextBlock failure);
    // Merges a page of subscribed posts into table `post`: ids already there move to the end
    // of postIdArray with the page's, the oldest beyond 10 go, their rows are deleted and the
    // page's saved. The bookkeeping is done here; the table work on a global queue.
    void removeDuplicatesInDataBase(const std::shared_ptr<PostList>& page);

    // ---- One post ----
    // Writes (creation, deletion) run to their end once started, with their cache changes and
    // notifications; only their blocks are skipped once the service is released.
    // Posted on the default notification centre with a quint64 object: "ReloadPost" with a post
    // id once its detail is loaded, or with a community or team id once a post was created
    // there; "DeletePost" with the id of a deleted post.
    static inline const QString kReloadPostNotification = QStringLiteral("ReloadPost");
    static inline const QString kDeletePostNotification = QStringLiteral("DeletePost");
    using PostInfoBlock = std::function<void(const std::shared_ptr<PostInfo>& post)>;
    // Uploads pictures in order, blocking its thread: one file id text each, or nothing with the
    // error set.
    using PictureUploader = std::function<std::optional<QStringList>(const QList<UIImage>& images,
                                                                     ServiceSendImageManager::ErrorSlot error)>;

    // A post's full record: the first copy in each cached list that holds it (subscribed, own,
    // team, community, hot) is marked as long text, "ReloadPost" is posted with the id, and
    // success gets the new record, which joins no list. A gone post fails with "原帖不存在".
    // A read: once the service is released its answer changes nothing.
    void getPostDetailByPostID(quint64 postId, PostInfoBlock success, FailureTextBlock failure);
    // Deletes the post (its author, or its scope's creator or a manager), then takes it out of
    // the cached lists and table `post` and posts "DeletePost".
    void postDeleteByPostID(quint64 postId, DoneBlock success, FailureTextBlock failure);
    // A new post in a community (region 16) or a team (region 8): the pictures, in order, are
    // uploaded first on a global queue; the mentioned users go as "12,34". Once created the post
    // is put first in the own posts, first in its scope's live list and, in a community, last in
    // the live community-hot list; then "ReloadPost" with the scope id. The scope becomes
    // currentCommunityID or currentTeamID at the call.
    void postCreateByCommunityID(quint64 communityId, const QString& content, const QList<UIImage>& images,
                                 const QList<quint64>& mentions, DoneBlock success, FailureTextBlock failure);
    void postCreateByTeamID(quint64 teamId, const QString& content, const QList<UIImage>& images,
                            const QList<quint64>& mentions, DoneBlock success, FailureTextBlock failure);
    void postCreateByScopeID(quint64 scopeId, qint64 regionType, const QString& content, const QList<UIImage>& images,
                             const QList<quint64>& mentions, DoneBlock success, FailureTextBlock failure);
    // Takes the post out of the cached lists (the first copy in the subscribed, hot, own and each
    // live team, community and community-hot list) and its row out of table `post` (on a
    // global queue, counted).
    static void removePostInCachesByPostID(quint64 postId);
    // How this service uploads pictures: ServiceSendImageManager unless a test sets another.
    void setPictureUploader(PictureUploader uploader) { m_pictureUploader = std::move(uploader); }

protected:
    friend class ZqBaseService;
    PostService() = default;

private:
    void getScopePostList(quint64 scopeId, qint64 regionType, DoneBlock success, FailureTextBlock failure);
    void getScopePostListMore(quint64 scopeId, qint64 regionType, MoreBlock success, FailureTextBlock failure);

    // The per-id entries this service last filled; held so they live as long as it does.
    SquareCacheListPtr<PostWithComment> m_communityPosts;
    SquareCacheListPtr<PostWithComment> m_teamPosts;
    SquareCacheListPtr<HotPostWithComment> m_communityHotPosts;

    // ---- One post ----
    PictureUploader m_pictureUploader;

public:
    // ---- Comments, replies and praise ----
    // Comment pages hold 10 comments (each with its 2 newest replies), reply pages 20 replies,
    // praise pages 10 praises; a full page may have a next one. Pages go into the cache's
    // entries of their post or comment id, which this service holds while it lives. Page reads
    // call no block once the service is released. Writes (praise, comments, replies, their
    // deletions) run to their end with their cache updates and "ReloadPost", and skip the
    // blocks of a released service. No count of a cached post or comment goes below 0, and a
    // record that sits in several lists changes once.
    static constexpr quint64 kCommentPageSize = 10;
    static constexpr quint64 kReplyPageSize = 20;
    static constexpr quint64 kPraisePageSize = 10;

    using CommentDetailBlock = std::function<void(const std::shared_ptr<CommentInfo>& comment)>;
    using ProgressBlock = std::function<void(double progress)>;

    // The first page of a post's comments replaces its entry (an empty page empties it).
    void getCommentListByPostID(quint64 postId, MoreBlock success, FailureTextBlock failure);
    // Page ⌊comments ÷ 10⌋ + 1 of the post's entry, merged: a comment already in the entry (one
    // the user just made, or one a newer comment pushed onto this page) is not added again.
    void getCommentListMoreByPostID(quint64 postId, MoreBlock success, FailureTextBlock failure);
    // The first page of a comment's replies replaces its entry; an empty page leaves it.
    void getReplyListBycommentID(quint64 commentId, MoreBlock success, FailureTextBlock failure);
    // Page ⌊replies ÷ 20⌋ + 1, merged: a reply already in the entry is not added again.
    void getReplyListMoreBycommentID(quint64 commentId, MoreBlock success, FailureTextBlock failure);
    // The newest praises replace the post's entry; an empty page leaves it.
    void getPraiseListByPostID(quint64 postId, DoneBlock success, FailureTextBlock failure);
    // The praises older than postPraise_min_active, appended.
    void getPraiseListMoreByPostID(quint64 postId, MoreBlock success, FailureTextBlock failure);

    // Praise is applied at once and sent afterwards. Callers ask isPostPariseOperationExecuting
    // (and do nothing while it answers yes), call synPraiseDataSource with the new state, then
    // postPraiseCommitByID (praised) or postPraiseCancelByID (withdrawn) with the same detail
    // flag; a failed request applies the opposite state before the failure block.
    void postPraiseCommitByID(quint64 postId, bool isDetail, DoneBlock success, FailureTextBlock failure);
    void postPraiseCancelByID(quint64 postId, bool isDetail, DoneBlock success, FailureTextBlock failure);
    // Sets the praised state on every cached copy of the post that is not in it yet (hot,
    // subscribed, community, team and own lists), with the detail flag also the current user's
    // praise in the post's praise entry; then "ReloadPost" with the post id.
    static void synPraiseDataSource(quint64 postId, bool isPraise, bool isDetail);
    // Whether a praise or its withdrawal of the post is in flight on this service.
    bool isPostPariseOperationExecuting(quint64 postId) const;

    // Uploads the pictures (through the uploader setPictureUploader names) on a global queue,
    // then publishes the comment; every cached copy of
    // the post takes it and its count (with the detail flag the post's comment entry too).
    // `progress` is accepted and never called.
    void commentCreateWithPostID(quint64 postId, bool isDetail, const QString& content, const QList<UIImage>& images,
                                 const QList<quint64>& mentions, DoneBlock success, FailureTextBlock failure,
                                 ProgressBlock progress = {});
    // The post's newest comments become the comment followed by the old ones.
    static void addCommentToPost(const std::shared_ptr<CommentInfo>& comment, const std::shared_ptr<PostWithComment>& post);
    void commentDeleteByPostID(quint64 postId, quint64 commentId, DoneBlock success, FailureTextBlock failure);
    // With the detail flag clear (the comment-replies screen) the reply joins the comment's reply
    // entry only when that entry holds all of the comment's replies.
    void replyCreateWithCommentID(quint64 commentId, bool isDetail, const QString& content,
                                  const QList<quint64>& mentions, DoneBlock success, FailureTextBlock failure);
    // Also lowers the cached count of the comment's post, which the reply's creation raised.
    void replyDeleteByID(quint64 replyId, quint64 commentId, DoneBlock success, FailureTextBlock failure);
    // Drops the reply from the comment's reply entry and its comment record (whose total goes
    // down by 1 even when the reply was not among its newest).
    static void removeReplyCacheWithReplyID(quint64 replyId, quint64 commentId);
    // One comment on its own; no list changes.
    void getReplyDetailWithID(quint64 commentId, CommentDetailBlock success, FailureTextBlock failure);

private:
    void sendPraise(quint64 postId, bool isPraise, bool isDetail, DoneBlock success, FailureTextBlock failure);

    // The entries this service last filled; held so they live as long as it does.
    SquareCacheListPtr<CommentWithRecentReply> m_comments;
    SquareCacheListPtr<Reply> m_replies;
    SquareCacheListPtr<PraiseInfo> m_praises;
};
