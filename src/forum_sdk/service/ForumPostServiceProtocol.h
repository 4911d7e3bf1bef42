#pragma once

#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/model/ForumPCFModels.h"
#include "forum_sdk/model/ForumPostModels.h"
#include "forum_sdk/model/ForumSearchModels.h"
#include "forum_sdk/service/ForumServiceProtocol.h"

#include "forum_sdk/core/ForumPraiseList.h"

// Posts, floors ("replies") and comments, their pages, praise, trample, favourites and counts.
// Every asynchronous request is kept, so a stop of the SDK cancels it; a cancelled request calls
// no block. A block left out is skipped.
class ForumPostServiceProtocol : public ForumServiceProtocol {
public:
    template<typename Item>
    using PostPage = std::shared_ptr<ForumBasePostList<Item>>;

    virtual void createPost(const ForumPublishPostInfo& post, ForumSuccessBlock<ForumPostInfoPtr> success,
                            ForumFailureBlock failure) = 0;
    virtual void createReply(const ForumPublishReplyPostParam& floor, ForumSuccessBlock<ForumPostInfoPtr> success,
                             ForumFailureBlock failure) = 0;
    virtual void createComment(const ForumPublishReplyParam& comment, ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                               ForumFailureBlock failure) = 0;
    virtual void deletePostWithID(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success, ForumFailureBlock failure) = 0;
    virtual void deleteReplyWithID(quint64 replyId, ForumSuccessBlock<ForumPostInfoPtr> success, ForumFailureBlock failure) = 0;
    virtual void deleteCommentWithID(quint64 commentId, ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                                     ForumFailureBlock failure) = 0;
    virtual void getPostDetailInfoWithID(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                         ForumFailureBlock failure) = 0;
    virtual void getReplyDetailInfoWithID(quint64 replyId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                          ForumFailureBlock failure) = 0;
    virtual void getLatestPostsWithRegionID(quint64 regionId, qint64 regionType, quint64 postCount, quint64 replyCount,
                                            ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                            ForumFailureBlock failure) = 0;
    // The next older page: `earlierThan` is the minTimestamp of the page before.
    virtual void getMorePostsWithRegionIDEarlierThan(quint64 regionId, qint64 regionType, quint64 earlierThan,
                                                     quint64 postCount, quint64 replyCount,
                                                     ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                                     ForumFailureBlock failure) = 0;
    // The server has no later-than page: this asks for the time-stamped page with 0.
    virtual void getMorePostsWithRegionIDLaterThan(quint64 regionId, qint64 regionType, quint64 laterThan,
                                                   quint64 postCount, quint64 replyCount,
                                                   ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                                   ForumFailureBlock failure) = 0;
    virtual void getPostsReplysWithPostID(quint64 postId, qint64 regionType, quint64 page, quint64 replyCount,
                                          qint64 commentCount, ForumSuccessBlock<std::shared_ptr<ForumList<ForumPostInfo>>> success,
                                          ForumFailureBlock failure) = 0;
    virtual void getReplysCommentsWithReplyID(quint64 replyId, quint64 page, quint64 commentCount,
                                              ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                              ForumFailureBlock failure) = 0;
    // The first page with version 0; later pages with the first reply's ghostVersion.
    virtual void getHotPostsWithVersion(quint64 ghostVersion, quint64 page, quint64 postCount, quint64 replyCount,
                                        ForumSuccessBlock<std::shared_ptr<ForumHotPostList>> success,
                                        ForumFailureBlock failure) = 0;
    virtual void getHotPostsWithCommunityID(quint64 communityId, quint64 page, quint64 postCount,
                                            ForumSuccessBlock<PostPage<ForumPostInfo>> success, ForumFailureBlock failure) = 0;
    virtual void searchPostWithKeyWord(const QString& keyword, quint64 page, quint64 postCount,
                                       ForumSuccessBlock<PostPage<ForumSearchPost>> success, ForumFailureBlock failure) = 0;
    // Blocks the calling thread (never the main one).
    virtual PostPage<ForumSearchPost> syncSearchPostWithKeyWord(const QString& keyword, quint64 page, quint64 postCount,
                                                                platform::Error* error) = 0;
    virtual void getLatestSubscribePostWithCount(quint64 count, quint64 replyCount,
                                                 ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
                                                 ForumFailureBlock failure) = 0;
    virtual void getMoreSubscribePostWithCountEarlierThan(quint64 count, quint64 replyCount, quint64 earlierThan,
                                                          ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
                                                          ForumFailureBlock failure) = 0;
    virtual void getMoreSubscribePostWithCountLaterThan(quint64 count, quint64 replyCount, quint64 laterThan,
                                                        ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
                                                        ForumFailureBlock failure) = 0;
    virtual void getMyPublishPoststWithCount(quint64 count, quint64 page, ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                             ForumFailureBlock failure) = 0;
    virtual void getMyReplyPostsWithCount(quint64 count, quint64 page,
                                          ForumSuccessBlock<PostPage<ForumMyReplyPostInfo>> success,
                                          ForumFailureBlock failure) = 0;
    virtual void getPostsWithCityName(const QString& city, quint64 postCount, quint64 page,
                                      ForumSuccessBlock<PostPage<ForumPostInfo>> success, ForumFailureBlock failure) = 0;
    virtual void getChoicePostsWithCount(quint64 count, quint64 page, ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                         ForumFailureBlock failure) = 0;
    // The number of new posts ("posts_nums").
    virtual void getNewPostsNumberWithSuccess(ForumSuccessBlock<quint64> success, ForumFailureBlock failure) = 0;
    virtual void getLatestPraisesWithPostID(quint64 postId, quint64 pariseCount, ForumSuccessBlock<ForumPraiseList> success,
                                            ForumFailureBlock failure) = 0;
    virtual void getMorePraisesWithPostID(quint64 postId, quint64 pariseCount, quint64 earlierThan,
                                          ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure) = 0;
    virtual void praiseWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                  ForumFailureBlock failure) = 0;
    virtual void cancelPraiseWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                        ForumFailureBlock failure) = 0;
    virtual void praiseWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                   ForumFailureBlock failure) = 0;
    virtual void cancelPraiseWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                         ForumFailureBlock failure) = 0;
    virtual void getStatisticsWithPostIDs(const QList<quint64>& postIds,
                                          ForumSuccessBlock<QList<std::shared_ptr<ForumPCFCountInfo>>> success,
                                          ForumFailureBlock failure) = 0;
    virtual void trampleWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                    ForumFailureBlock failure) = 0;
    virtual void cancelTrampleWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                          ForumFailureBlock failure) = 0;
    virtual void getMyCollectionPostsWithCount(quint64 count, quint64 page,
                                               ForumSuccessBlock<std::shared_ptr<ForumMyFavoriteList>> success,
                                               ForumFailureBlock failure) = 0;
    virtual void collectWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                   ForumFailureBlock failure) = 0;
    virtual void cancelCollectionWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                            ForumFailureBlock failure) = 0;
};
