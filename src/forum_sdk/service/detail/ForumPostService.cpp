#include "forum_sdk/service/detail/ForumPostService.h"

#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

void ForumPostService::createPost(const ForumPublishPostInfo& post, ForumSuccessBlock<ForumPostInfoPtr> success,
                                  ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::postPublishPost(post, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::createReply(const ForumPublishReplyPostParam& floor, ForumSuccessBlock<ForumPostInfoPtr> success,
                                   ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::postPublishReplyPost(floor, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::createComment(const ForumPublishReplyParam& comment,
                                     ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                                     ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::postPublishReply(comment, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::deletePostWithID(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                        ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::deletePostWithId(postId, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::deleteReplyWithID(quint64 replyId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                         ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::deleteReplyPostWithId(replyId, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::deleteCommentWithID(quint64 commentId,
                                           ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                                           ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::deleteReplyWithId(commentId, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::getPostDetailInfoWithID(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                               ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::getPostInfoWithId(postId, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::getReplyDetailInfoWithID(quint64 replyId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                                ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::getReplyPostInfoWithId(replyId, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::getLatestPostsWithRegionID(quint64 regionId, qint64 regionType, quint64 postCount,
                                                  quint64 replyCount,
                                                  ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                                  ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getPostList(regionId, regionType, postCount, replyCount, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getMorePostsWithRegionIDEarlierThan(quint64 regionId, qint64 regionType, quint64 earlierThan,
                                                           quint64 postCount, quint64 replyCount,
                                                           ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                                           ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getPostList(regionId, regionType, earlierThan, postCount, replyCount, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getMorePostsWithRegionIDLaterThan(quint64 regionId, qint64 regionType, quint64 laterThan,
                                                         quint64 postCount, quint64 replyCount,
                                                         ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                                         ForumFailureBlock failure)
{
    // The server has no later-than page: the time-stamped page is asked with 0, as the square
    // never pages this way.
    Q_UNUSED(laterThan);
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getPostList(regionId, regionType, 0, postCount, replyCount, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getPostsReplysWithPostID(quint64 postId, qint64 regionType, quint64 page, quint64 replyCount,
                                                qint64 commentCount,
                                                ForumSuccessBlock<std::shared_ptr<ForumList<ForumPostInfo>>> success,
                                                ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getReplyPostListWithRegionId(postId, regionType, page, replyCount, commentCount,
                                                                 done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getReplysCommentsWithReplyID(
    quint64 replyId, quint64 page, quint64 commentCount,
    ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success, ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getReplyListWithRegionId(replyId, ForumRegionReplyComment, page, commentCount, done,
                                                             failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getHotPostsWithVersion(quint64 ghostVersion, quint64 page, quint64 postCount, quint64 replyCount,
                                              ForumSuccessBlock<std::shared_ptr<ForumHotPostList>> success,
                                              ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getHotPostListByGhostVersion(ghostVersion, page, postCount, replyCount, done,
                                                                 failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getHotPostsWithCommunityID(quint64 communityId, quint64 page, quint64 postCount,
                                                  ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                                  ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getCommunityHotListByCommunityId(communityId, page, postCount, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::searchPostWithKeyWord(const QString& keyword, quint64 page, quint64 postCount,
                                             ForumSuccessBlock<PostPage<ForumSearchPost>> success,
                                             ForumFailureBlock failure)
{
    kept([&](auto done,
             auto failed) { return ForumNetRequest::getSearchPostByKeyWord(keyword, page, postCount, done, failed); },
         std::move(success), std::move(failure));
}

ForumPostService::PostPage<ForumSearchPost> ForumPostService::syncSearchPostWithKeyWord(const QString& keyword,
                                                                                        quint64 page, quint64 postCount,
                                                                                        platform::Error* error)
{
    return ForumNetRequest::syncGetSearchPostByKeyWord(keyword, page, postCount, error);
}

void ForumPostService::getLatestSubscribePostWithCount(
    quint64 count, quint64 replyCount, ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
    ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getMySubscibePostListBySize(count, 0, 0, replyCount, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getMoreSubscribePostWithCountEarlierThan(
    quint64 count, quint64 replyCount, quint64 earlierThan,
    ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success, ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getMySubscibePostListBySize(count, earlierThan, 0, replyCount, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getMoreSubscribePostWithCountLaterThan(
    quint64 count, quint64 replyCount, quint64 laterThan,
    ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success, ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getMySubscibePostListBySize(count, 0, laterThan, replyCount, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getMyPublishPoststWithCount(quint64 count, quint64 page,
                                                   ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                                   ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::getMyReportPostListByPage(page, count, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::getMyReplyPostsWithCount(quint64 count, quint64 page,
                                                ForumSuccessBlock<PostPage<ForumMyReplyPostInfo>> success,
                                                ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::getMyReplyPostListByPage(page, count, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::getPostsWithCityName(const QString& city, quint64 postCount, quint64 page,
                                            ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                            ForumFailureBlock failure)
{
    kept([&](auto done,
             auto failed) { return ForumNetRequest::getSameCityPostListByPage(page, postCount, city, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::getChoicePostsWithCount(quint64 count, quint64 page,
                                               ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                               ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::getGreatPostListByPage(page, count, done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::getNewPostsNumberWithSuccess(ForumSuccessBlock<quint64> success, ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::getNewestPostNumWithSuccess(done, failed); },
         std::move(success), std::move(failure));
}

void ForumPostService::getLatestPraisesWithPostID(quint64 postId, quint64 pariseCount,
                                                  ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getPraiseListByPostType(ForumPostTypePost, postId, pariseCount, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::getMorePraisesWithPostID(quint64 postId, quint64 pariseCount, quint64 earlierThan,
                                                ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getPraiseListByPostType(ForumPostTypePost, postId, earlierThan, pariseCount, done,
                                                            failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::praiseWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                        ForumFailureBlock failure)
{
    operate(ForumOperatePraise, ForumPostTypePost, postId, std::move(success), std::move(failure));
}

void ForumPostService::cancelPraiseWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                              ForumFailureBlock failure)
{
    withdraw(ForumOperatePraise, ForumPostTypePost, postId, std::move(success), std::move(failure));
}

void ForumPostService::praiseWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                         ForumFailureBlock failure)
{
    operate(ForumOperatePraise, ForumPostTypeReply, replyId, std::move(success), std::move(failure));
}

void ForumPostService::cancelPraiseWithReplyID(quint64 replyId,
                                               ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                               ForumFailureBlock failure)
{
    withdraw(ForumOperatePraise, ForumPostTypeReply, replyId, std::move(success), std::move(failure));
}

void ForumPostService::getStatisticsWithPostIDs(const QList<quint64>& postIds,
                                                ForumSuccessBlock<QList<std::shared_ptr<ForumPCFCountInfo>>> success,
                                                ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getPCFCountInfoByPostType(ForumPostTypePost, postIds, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::trampleWithReplyID(quint64 replyId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                          ForumFailureBlock failure)
{
    operate(ForumOperateTrample, ForumPostTypeReply, replyId, std::move(success), std::move(failure));
}

void ForumPostService::cancelTrampleWithReplyID(quint64 replyId,
                                                ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                                ForumFailureBlock failure)
{
    withdraw(ForumOperateTrample, ForumPostTypeReply, replyId, std::move(success), std::move(failure));
}

void ForumPostService::getMyCollectionPostsWithCount(quint64 count, quint64 page,
                                                     ForumSuccessBlock<std::shared_ptr<ForumMyFavoriteList>> success,
                                                     ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::getMyFavoriteListByListType(ForumFavoritePosts, page, count, done, failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::collectWithPostID(quint64 postId, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                         ForumFailureBlock failure)
{
    operate(ForumOperateFavorite, ForumPostTypePost, postId, std::move(success), std::move(failure));
}

void ForumPostService::cancelCollectionWithPostID(quint64 postId,
                                                  ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                                  ForumFailureBlock failure)
{
    withdraw(ForumOperateFavorite, ForumPostTypePost, postId, std::move(success), std::move(failure));
}

void ForumPostService::operate(qint64 operateType, qint64 postType, quint64 id,
                               ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success, ForumFailureBlock failure)
{
    kept(
        [&](auto done, auto failed) {
            return ForumNetRequest::postCreatePCFByOperateType(operateType, postType, id, QString(), QString(), done,
                                                               failed);
        },
        std::move(success), std::move(failure));
}

void ForumPostService::withdraw(qint64 operateType, qint64 postType, quint64 id,
                                ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success, ForumFailureBlock failure)
{
    kept([&](auto done,
             auto failed) { return ForumNetRequest::deletePCFByOperateType(operateType, postType, id, done, failed); },
         std::move(success), std::move(failure));
}
