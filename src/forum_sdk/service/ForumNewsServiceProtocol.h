#pragma once

#include "forum_sdk/model/ForumListPages.h"
#include "forum_sdk/model/ForumNewsModels.h"
#include "forum_sdk/model/ForumPCFModels.h"
#include "forum_sdk/model/ForumPostModels.h"
#include "forum_sdk/service/ForumServiceProtocol.h"

#include "forum_sdk/core/ForumPraiseList.h"

// The school news and their comments and praise. News lists and details are not kept (a stop of
// the SDK lets them finish); comment and praise requests are, and a stop cancels them. Every
// operation is optional; the defaults do nothing.
class ForumNewsServiceProtocol : public ForumServiceProtocol {
public:
    using NewsPage = std::shared_ptr<ForumList<ForumNewsInfo>>;
    using ProgressBlock = std::function<void(qint64 done, qint64 total)>;

    virtual void getLatestNewsList(quint64 /*count*/, ForumSuccessBlock<NewsPage>, ForumFailureBlock) {}
    virtual void getMoreNewsList(quint64 /*count*/, quint64 /*maxtime*/, ForumSuccessBlock<NewsPage>, ForumFailureBlock) {}
    virtual void getLatestTopicNewsList(quint64 /*topicNewsId*/, quint64 /*newsCount*/, ForumSuccessBlock<NewsPage>,
                                        ForumFailureBlock)
    {
    }
    virtual void getMoreTopicNewsList(quint64 /*topicNewsId*/, quint64 /*newsCount*/, quint64 /*maxTs*/,
                                      ForumSuccessBlock<NewsPage>, ForumFailureBlock)
    {
    }
    // One item whose files are the collection's pictures.
    virtual void getPictureCollectionNewsList(quint64 /*newsId*/, ForumSuccessBlock<std::shared_ptr<ForumNewsInfo>>,
                                              ForumFailureBlock)
    {
    }
    virtual void getNewsDetailWithNewsId(quint64 /*newsId*/, qint64 /*newsType*/,
                                         ForumSuccessBlock<std::shared_ptr<ForumNewsInfo>>, ForumFailureBlock)
    {
    }
    // Blocks the calling thread (never the main one).
    virtual std::shared_ptr<ForumNewsInfo> syncNewsDetailWithNewsId(quint64 /*newsId*/, qint64 /*newsType*/,
                                                                    platform::Error* /*error*/)
    {
        return nullptr;
    }
    virtual void getNewsCommentListById(quint64 /*newsId*/, quint64 /*commnetCount*/,
                                        ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>>, ForumFailureBlock)
    {
    }
    virtual void getMoreNewsCommentListById(quint64 /*newsId*/, quint64 /*earlierThan*/, quint64 /*commnetCount*/,
                                            ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>>, ForumFailureBlock)
    {
    }
    virtual void getLatestNewsPraiseListById(quint64 /*newsId*/, qint64 /*newsType*/, quint64 /*praiseCount*/,
                                             ForumSuccessBlock<ForumPraiseList>, ForumFailureBlock)
    {
    }
    virtual void getMoreNewsPraiseListById(quint64 /*newsId*/, qint64 /*newsType*/, quint64 /*earlierThan*/,
                                           quint64 /*praiseCount*/, ForumSuccessBlock<ForumPraiseList>, ForumFailureBlock)
    {
    }
    // The progress block is never called: a comment goes out as one plain JSON body.
    virtual void commentNews(const ForumPublishReplyParam& /*comment*/, ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>>,
                             ForumFailureBlock, ProgressBlock /*progress*/)
    {
    }
    virtual void deleteNewsComment(quint64 /*commentId*/, ForumSuccessBlock<ForumPostInfoPtr>, ForumFailureBlock) {}
    virtual void praiseNewsWithId(quint64 /*newsId*/, qint64 /*newsType*/, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>>,
                                  ForumFailureBlock)
    {
    }
    virtual void cancelNewsPraise(quint64 /*newsId*/, qint64 /*newsType*/, ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>>,
                                  ForumFailureBlock)
    {
    }
};
