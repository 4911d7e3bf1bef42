#pragma once

#include "forum_sdk/service/ForumNewsServiceProtocol.h"
#include "forum_sdk/service/detail/ForumServiceInner.h"

// News lists and details go unkept; comment and praise requests are kept for the stop. Praise
// names post type 3 for a plain news item and 6 for every other kind.
class ForumNewsService final : public ForumServiceInner, public ForumNewsServiceProtocol {
public:
    // The post type a news item is praised, listed and withdrawn under.
    static qint64 praisePostType(qint64 newsType);

    void getLatestNewsList(quint64 count, ForumSuccessBlock<NewsPage> success, ForumFailureBlock failure) override;
    void getMoreNewsList(quint64 count, quint64 maxtime, ForumSuccessBlock<NewsPage> success, ForumFailureBlock failure) override;
    void getLatestTopicNewsList(quint64 topicNewsId, quint64 newsCount, ForumSuccessBlock<NewsPage> success,
                                ForumFailureBlock failure) override;
    void getMoreTopicNewsList(quint64 topicNewsId, quint64 newsCount, quint64 maxTs, ForumSuccessBlock<NewsPage> success,
                              ForumFailureBlock failure) override;
    void getPictureCollectionNewsList(quint64 newsId, ForumSuccessBlock<std::shared_ptr<ForumNewsInfo>> success,
                                      ForumFailureBlock failure) override;
    void getNewsDetailWithNewsId(quint64 newsId, qint64 newsType, ForumSuccessBlock<std::shared_ptr<ForumNewsInfo>> success,
                                 ForumFailureBlock failure) override;
    std::shared_ptr<ForumNewsInfo> syncNewsDetailWithNewsId(quint64 newsId, qint64 newsType, platform::Error* error) override;
    void getNewsCommentListById(quint64 newsId, quint64 commnetCount,
                                ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                ForumFailureBlock failure) override;
    void getMoreNewsCommentListById(quint64 newsId, quint64 earlierThan, quint64 commnetCount,
                                    ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                    ForumFailureBlock failure) override;
    void getLatestNewsPraiseListById(quint64 newsId, qint64 newsType, quint64 praiseCount,
                                     ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure) override;
    void getMoreNewsPraiseListById(quint64 newsId, qint64 newsType, quint64 earlierThan, quint64 praiseCount,
                                   ForumSuccessBlock<ForumPraiseList> success, ForumFailureBlock failure) override;
    void commentNews(const ForumPublishReplyParam& comment, ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                     ForumFailureBlock failure, ProgressBlock progress) override;
    void deleteNewsComment(quint64 commentId, ForumSuccessBlock<ForumPostInfoPtr> success, ForumFailureBlock failure) override;
    void praiseNewsWithId(quint64 newsId, qint64 newsType, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                          ForumFailureBlock failure) override;
    void cancelNewsPraise(quint64 newsId, qint64 newsType, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                          ForumFailureBlock failure) override;
};
