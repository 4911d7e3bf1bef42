#pragma once

#include "forum_sdk/service/ForumPostServiceProtocol.h"
#include "forum_sdk/service/detail/ForumServiceInner.h"

// Forwards every operation to one request with its fixed codes (post type 2 for posts and 7 for
// floors, operate type 0 praise, 1 trample, 2 favourite) and keeps the request for the stop.
class ForumPostService final : public ForumServiceInner, public ForumPostServiceProtocol
{
public:
    void createPost(const ForumPublishPostInfo& post, ForumSuccessBlock<ForumPostInfoPtr> success,
                    ForumFailureBlock failure) override;
    void createReply(const ForumPublishReplyPostParam& floor, ForumSuccessBlock<ForumPostInfoPtr> success,
                     ForumFailureBlock failure) override;
    void createComment(const ForumPublishReplyParam& comment,
                       ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success, ForumFailureBlock failure) override;
    void deletePostWithID(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                          ForumFailureBlock failure) override;
    void deleteReplyWithID(quint64 replyId, ForumSuccessBlock<ForumPostInfoPtr> success,
                           ForumFailureBlock failure) override;
    void deleteCommentWithID(quint64 commentId, ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                             ForumFailureBlock failure) override;
    void getPostDetailInfoWithID(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                 ForumFailureBlock failure) override;
    void getReplyDetailInfoWithID(quint64 replyId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                  ForumFailureBlock failure) override;
    void getLatestPostsWithRegionID(quint64 regionId, qint64 regionType, quint64 postCount, quint64 replyCount,
                                    ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                    ForumFailureBlock failure) override;
    void getMorePostsWithRegionIDEarlierThan(quint64 regionId, qint64 regionType, quint64 earlierThan,
                                             quint64 postCount, quint64 replyCount,
                                             ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                             ForumFailureBlock failure) override;
    void getMorePostsWithRegionIDLaterThan(quint64 regionId, qint64 regionType, quint64 laterThan, quint64 postCount,
                                           quint64 replyCount,
                                           ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                           ForumFailureBlock failure) override;
    void getPostsReplysWithPostID(quint64 postId, qint64 regionType, quint64 page, quint64 replyCount,
                                  qint64 commentCount,
                                  ForumSuccessBlock<std::shared_ptr<ForumList<ForumPostInfo>>> success,
                                  ForumFailureBlock failure) override;
    void getReplysCommentsWithReplyID(quint64 replyId, quint64 page, quint64 commentCount,
                                      ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                      ForumFailureBlock failure) override;
    void getHotPostsWithVersion(quint64 ghostVersion, quint64 page, quint64 postCount, quint64 replyCount,
                                ForumSuccessBlock<std::shared_ptr<ForumHotPostList>> success,
                                ForumFailureBlock failure) override;
    void getHotPostsWithCommunityID(quint64 communityId, quint64 page, quint64 postCount,
                                    ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                    ForumFailureBlock failure) override;
    void searchPostWithKeyWord(const QString& keyword, quint64 page, quint64 postCount,
                               ForumSuccessBlock<PostPage<ForumSearchPost>> success,
                               ForumFailureBlock failure) override;
    PostPage<ForumSearchPost> syncSearchPostWithKeyWord(const QString& keyword, quint64 page, quint64 postCount,
                                                        platform::Error* error) override;
    void getLatestSubscribePostWithCount(quint64 count, quint64 replyCount,
                                         ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
                                         ForumFailureBlock failure) override;
    void getMoreSubscribePostWithCountEarlierThan(quint64 count, quint64 replyCount, quint64 earlierThan,
                                                  ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
                                                  ForumFailureBlock failure) override;
    void getMoreSubscribePostWithCountLaterThan(quint64 count, quint64 replyCount, quint64 laterThan,
                                                ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
                                                ForumFailureBlock failure) override;
    void getMyPublishPoststWithCount(quint64 count, quint64 page, ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                     ForumFailureBlock failure) override;
    void getMyReplyPostsWithCount(quint64 count, quint64 page,
                                  ForumSuccessBlock<PostPage<ForumMyReplyPostInfo>> success,
                                  ForumFailureBlock failure) override;
    void getPostsWithCityName(const QString& city, quint64 postCount, quint64 page,
                              ForumSuccessBlock<PostPage<ForumPostInfo>> success, ForumFailureBlock failure) override;
    void getChoicePostsWithCount(quint64 count, quint64 page, ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                 ForumFailureBlock failure) override;
    void getNewPostsNumberWithSuccess(ForumSuccessBlock<quint64> success, ForumFailureBlock failure) override;
    void getLatestPraisesWithPostID(quint64 postId, quint64 pariseCount, ForumSuccessBlock<ForumPraiseList> success,
                                    ForumFailureBlock failure) override;
    void getMorePraisesWithPostID(quint64 postId, quint64 pariseCount, quint64 earlierThan,
                                  ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure) override;
    void praiseWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                          ForumFailureBlock failure) override;
    void cancelPraiseWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                ForumFailureBlock failure) override;
    void praiseWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                           ForumFailureBlock failure) override;
    void cancelPraiseWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                 ForumFailureBlock failure) override;
    void getStatisticsWithPostIDs(const QList<quint64>& postIds,
                                  ForumSuccessBlock<QList<std::shared_ptr<ForumPCFCountInfo>>> success,
                                  ForumFailureBlock failure) override;
    void trampleWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                            ForumFailureBlock failure) override;
    void cancelTrampleWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                  ForumFailureBlock failure) override;
    void getMyCollectionPostsWithCount(quint64 count, quint64 page,
                                       ForumSuccessBlock<std::shared_ptr<ForumMyFavoriteList>> success,
                                       ForumFailureBlock failure) override;
    void collectWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                           ForumFailureBlock failure) override;
    void cancelCollectionWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                    ForumFailureBlock failure) override;

private:
    // A praise, trample or favourite of a post or floor (no source text or dimension), and its
    // withdrawal.
    void operate(qint64 operateType, qint64 postType, quint64 id, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                 ForumFailureBlock failure);
    void withdraw(qint64 operateType, qint64 postType, quint64 id,
                  ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success, ForumFailureBlock failure);
};
