#include "forum_sdk/service/detail/ForumNewsService.h"

#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

qint64 ForumNewsService::praisePostType(qint64 newsType)
{
    return newsType == ForumNewsTypeNews ? ForumNewsTypeNews : ForumNewsTypeGallery;
}

void ForumNewsService::getLatestNewsList(quint64 count, ForumSuccessBlock<NewsPage> success, ForumFailureBlock failure)
{
    ForumNetRequest::getNewsHomePageBySize(count, std::move(success), std::move(failure));
}

void ForumNewsService::getMoreNewsList(quint64 count, quint64 maxtime, ForumSuccessBlock<NewsPage> success,
                                       ForumFailureBlock failure)
{
    ForumNetRequest::getMoreNewsHomePageByMaxTs(maxtime, count, std::move(success), std::move(failure));
}

void ForumNewsService::getLatestTopicNewsList(quint64 topicNewsId, quint64 newsCount, ForumSuccessBlock<NewsPage> success,
                                              ForumFailureBlock failure)
{
    ForumNetRequest::getTopicNewsListWithNewsId(topicNewsId, newsCount, std::move(success), std::move(failure));
}

void ForumNewsService::getMoreTopicNewsList(quint64 topicNewsId, quint64 newsCount, quint64 maxTs,
                                            ForumSuccessBlock<NewsPage> success, ForumFailureBlock failure)
{
    ForumNetRequest::getMoreTopicNewsListWithNewsId(topicNewsId, maxTs, newsCount, std::move(success), std::move(failure));
}

void ForumNewsService::getPictureCollectionNewsList(quint64 newsId, ForumSuccessBlock<std::shared_ptr<ForumNewsInfo>> success,
                                                    ForumFailureBlock failure)
{
    ForumNetRequest::getNewsDetailByNewsType(ForumNewsTypeGallery, newsId, std::move(success), std::move(failure));
}

void ForumNewsService::getNewsDetailWithNewsId(quint64 newsId, qint64 newsType,
                                               ForumSuccessBlock<std::shared_ptr<ForumNewsInfo>> success,
                                               ForumFailureBlock failure)
{
    ForumNetRequest::getNewsDetailByNewsType(newsType, newsId, std::move(success), std::move(failure));
}

std::shared_ptr<ForumNewsInfo> ForumNewsService::syncNewsDetailWithNewsId(quint64 newsId, qint64 newsType,
                                                                          platform::Error* error)
{
    return ForumNetRequest::syncGetNewsDetailByNewsType(newsType, newsId, error);
}

void ForumNewsService::getNewsCommentListById(quint64 newsId, quint64 commnetCount,
                                              ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                              ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::getReplyListWithRegionId(newsId, ForumRegionNewsComment, commnetCount, done, failed);
    },
         std::move(success), std::move(failure));
}

void ForumNewsService::getMoreNewsCommentListById(quint64 newsId, quint64 earlierThan, quint64 commnetCount,
                                                  ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                                  ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::getReplyListWithRegionIdMaxTimestamp(newsId, ForumRegionNewsComment, earlierThan,
                                                                     commnetCount, done, failed);
    },
         std::move(success), std::move(failure));
}

void ForumNewsService::getLatestNewsPraiseListById(quint64 newsId, qint64 newsType, quint64 praiseCount,
                                                   ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::getPraiseListByPostType(praisePostType(newsType), newsId, praiseCount, done, failed);
    },
         std::move(success), std::move(failure));
}

void ForumNewsService::getMoreNewsPraiseListById(quint64 newsId, qint64 newsType, quint64 earlierThan,
                                                 quint64 praiseCount, ForumSuccessBlock<ForumPraiseList> success,
                                                 ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::getPraiseListByPostType(praisePostType(newsType), newsId, earlierThan, praiseCount, done,
                                                        failed);
    },
         std::move(success), std::move(failure));
}

void ForumNewsService::commentNews(const ForumPublishReplyParam& comment,
                                   ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success, ForumFailureBlock failure,
                                   ProgressBlock)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::postPublishReply(comment, done, failed); },
         std::move(success), std::move(failure));
}

void ForumNewsService::deleteNewsComment(quint64 commentId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                         ForumFailureBlock failure)
{
    // A news comment is a comment (post type 8): the floor delete (7) would remove the floor
    // that has the same id. The reply is read as a post record all the same.
    kept([&](auto done, auto failed) {
        return ForumNetRequest::send<ForumPostInfoPtr>(
            ForumNetRequest::Request{QStringLiteral("DELETE"),
                                     ForumNetRequest::deletePath(ForumPostTypeComment, commentId),
                                     QVariant(), QStringLiteral("deleteNewsComment:success:failure:")},
            ForumNetRequest::object<ForumPostInfo>(), done, failed);
    },
         std::move(success), std::move(failure));
}

void ForumNewsService::praiseNewsWithId(quint64 newsId, qint64 newsType,
                                        ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success, ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::postCreatePCFByOperateType(ForumOperatePraise, praisePostType(newsType), newsId, QString(),
                                                           QString(), done, failed);
    },
         std::move(success), std::move(failure));
}

void ForumNewsService::cancelNewsPraise(quint64 newsId, qint64 newsType,
                                        ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success, ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) {
        return ForumNetRequest::deletePCFByOperateType(ForumOperatePraise, praisePostType(newsType), newsId, done, failed);
    },
         std::move(success), std::move(failure));
}
