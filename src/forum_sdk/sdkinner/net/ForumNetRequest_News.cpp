// The school news: the home list, a topic's news and one item's detail.
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

#include "platform/Format.h"

using namespace Qt::StringLiterals;

namespace {

// The news lists replace the stored news: each item is a piece of news by its "post_id".
const reply_lists::RecordRule kNewsEntry{{u"post_id"_s}};

QString detailPath(qint64 newsType, quint64 newsId)
{
    return platform::format(u"mg/api/aid/posts_detail/post_type/%td/post_id/%llu", newsType, newsId);
}

} // namespace

ForumNetRequest::OperationPtr
ForumNetRequest::getNewsHomePageBySize(quint64 size, ForumSuccessBlock<std::shared_ptr<ForumList<ForumNewsInfo>>> success,
                                       ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_list/region_type/1/size/%tu", size),
                    u"getNewsHomePageBySize:success:failure:"_s),
                recordsPage<ForumList<ForumNewsInfo>>(kNewsEntry), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getMoreNewsHomePageByMaxTs(quint64 maxTs, quint64 size,
                                            ForumSuccessBlock<std::shared_ptr<ForumList<ForumNewsInfo>>> success,
                                            ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_list/region_type/1/max_ts/%llu/size/%tu", maxTs, size),
                    u"getMoreNewsHomePageByMaxTs:size:success:failure:"_s),
                recordsPage<ForumList<ForumNewsInfo>>(kNewsEntry), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getTopicNewsListWithNewsId(quint64 newsId, quint64 size,
                                            ForumSuccessBlock<std::shared_ptr<ForumList<ForumNewsInfo>>> success,
                                            ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_list/region_type/32/region_id/%llu/size/%tu", newsId, size),
                    u"getTopicNewsListWithNewsId:size:success:failure:"_s),
                recordsPage<ForumList<ForumNewsInfo>>(kNewsEntry), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getMoreTopicNewsListWithNewsId(quint64 newsId, quint64 maxTs, quint64 size,
                                                ForumSuccessBlock<std::shared_ptr<ForumList<ForumNewsInfo>>> success,
                                                ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_list/region_type/32/region_id/%llu/max_ts/%llu/size/%tu", newsId, maxTs,
                                     size),
                    u"getMoreTopicNewsListWithNewsId:maxTs:size:success:failure:"_s),
                recordsPage<ForumList<ForumNewsInfo>>(kNewsEntry), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getNewsDetailByNewsType(qint64 newsType, quint64 newsId,
                                                                       ForumSuccessBlock<std::shared_ptr<ForumNewsInfo>> success,
                                                                       ForumFailureBlock failure)
{
    return send(get(detailPath(newsType, newsId), u"getNewsDetailByNewsType:NewsId:success:failure:"_s),
                object<ForumNewsInfo>(), std::move(success), std::move(failure));
}

std::shared_ptr<ForumNewsInfo> ForumNetRequest::syncGetNewsDetailByNewsType(qint64 newsType, quint64 newsId,
                                                                            platform::Error* error)
{
    return sendSynchronous(get(detailPath(newsType, newsId), u"syncGetNewsDetailByNewsType:NewsId:error:"_s),
                           object<ForumNewsInfo>(), error);
}
