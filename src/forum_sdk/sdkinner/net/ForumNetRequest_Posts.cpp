// Posts: publishing, deleting and reading one, the pages of a region, hot posts, search, the
// user's own lists, same city, choice posts and the number of new posts.
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

#include "foundation_sdk/log/ZEBLog.h"

#include "platform/Format.h"

using namespace Qt::StringLiterals;

namespace {

// A subscribed post, by the "tid" of its "post".
const reply_lists::RecordRule kSubscribedPostEntry{{u"post"_s, u"tid"_s}};

template<typename Item>
ForumNetRequest::Mapper<ForumNetRequest::PostPage<Item>> postPage()
{
    return ForumNetRequest::listPage<ForumBasePostList<Item>>();
}

} // namespace

QString ForumNetRequest::deletePath(qint64 postType, quint64 postId)
{
    return platform::format(u"mg/api/aid/posts_delete/post_type/%td/post_id/%llu", postType, postId);
}

ForumNetRequest::OperationPtr ForumNetRequest::postPublishPost(const ForumPublishPostInfo& post,
                                                               ForumSuccessBlock<ForumPostInfoPtr> success,
                                                               ForumFailureBlock failure)
{
    Request request{u"POST"_s, u"mg/api/aid/posts_post"_s, post.JSONDictionary(), u"postPublishPost:success:failure:"_s};
    request.logFailure = false;
    return send(request, object<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::deletePostWithId(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                                                ForumFailureBlock failure)
{
    return send(Request{u"DELETE"_s, deletePath(ForumPostTypePost, postId), QVariant(), u"deletePostWithId:success:failure:"_s},
                object<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getPostInfoWithId(quint64 postId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                                                 ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_detail/post_type/%td/post_id/%llu", qint64(ForumPostTypePost), postId),
                    u"getPostInfoWithId:success:failure:"_s),
                object<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getPostList(quint64 regionId, qint64 regionType, quint64 size, quint64 replyNum,
                                                           ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                                           ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_list/region_type/%td/region_id/%llu/post_type/%td/replys/%td/size/%tu",
                                     regionType, regionId, qint64(ForumPostTypePost), replyNum, size),
                    u"getPostList:regionType:size:replyNum:success:failure:"_s),
                object<ForumPostList>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getPostList(quint64 regionId, qint64 regionType, quint64 maxTimestamp,
                                                           quint64 size, quint64 replyNum,
                                                           ForumSuccessBlock<std::shared_ptr<ForumPostList>> success,
                                                           ForumFailureBlock failure)
{
    return send(
        get(platform::format(u"mg/api/aid/posts_list/region_type/%td/region_id/%llu/post_type/%td/replys/%td/max_ts/%llu/size/%tu",
                             regionType, regionId, qint64(ForumPostTypePost), replyNum, maxTimestamp, size),
            u"getPostList:regionType:maxTimestamp:size:replyNum:success:failure:"_s),
        object<ForumPostList>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getHotPostListByGhostVersion(quint64 ghostVersion, quint64 page, quint64 size, quint64 replyNum,
                                              ForumSuccessBlock<std::shared_ptr<ForumHotPostList>> success,
                                              ForumFailureBlock failure)
{
    const QString path =
        ghostVersion != 0
            ? platform::format(u"mg/api/aid/posts_hots/ghost_v/%llu/page/%tu/size/%tu/replys/%tu", ghostVersion, page, size, replyNum)
            : platform::format(u"mg/api/aid/posts_hots/page/%tu/size/%tu/replys/%tu", page, size, replyNum);
    return send(get(path, u"getHotPostListByGhostVersion:page:size:replyNum:success:failure:"_s), object<ForumHotPostList>(),
                std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getSearchPostByKeyWord(const QString& keyword, quint64 page, quint64 size,
                                                                      ForumSuccessBlock<PostPage<ForumSearchPost>> success,
                                                                      ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_search/keyword/%@/page/%tu/size/%tu", escapedKeyword(keyword), page, size),
                    u"getSearchPostByKeyWord:page:size:success:failure:"_s),
                postPage<ForumSearchPost>(), std::move(success), std::move(failure));
}

ForumNetRequest::PostPage<ForumSearchPost> ForumNetRequest::syncGetSearchPostByKeyWord(const QString& keyword, quint64 page,
                                                                                       quint64 size, platform::Error* error)
{
    const QString escaped = escapedKeyword(keyword);
    ZEB_LOG_DEBUG(u" encodedString = %@", escaped);
    if (escaped.isEmpty())
        return nullptr;
    const Request request{u"GET"_s, u"mg/api/aid/posts_search"_s,
                          QVariantMap{{u"keyword"_s, escaped}, {u"page"_s, page}, {u"size"_s, size}},
                          u"syncGetSearchPostByKeyWord:page:size:error:"_s};
    return sendSynchronous(request, postPage<ForumSearchPost>(), error);
}

ForumNetRequest::OperationPtr
ForumNetRequest::getMySubscibePostListBySize(quint64 size, quint64 activeLessThenNum, quint64 activeGreaterThenNum,
                                             quint64 replyNum, ForumSuccessBlock<std::shared_ptr<ForumMySubscibePostList>> success,
                                             ForumFailureBlock failure)
{
    // The older-than stamp wins; the path carries at most one.
    QString path;
    if (activeLessThenNum != 0)
        path = platform::format(u"mg/api/aid/posts_rss/size/%tu/active_lt/%llu/replys/%tu", size, activeLessThenNum, replyNum);
    else if (activeGreaterThenNum != 0)
        path = platform::format(u"mg/api/aid/posts_rss/size/%tu/active_gt/%llu/replys/%tu", size, activeGreaterThenNum, replyNum);
    else
        path = platform::format(u"mg/api/aid/posts_rss/size/%tu/replys/%tu", size, replyNum);
    // The newest page replaces the subscribed posts the square stores.
    return send(get(path, u"getMySubscibePostListBySize:activeLessThenNum:activeGreaterThenNum:replyNum:success:failure:"_s),
                objectWithList<ForumMySubscibePostList>(u"posts"_s, kSubscribedPostEntry), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getMyReportPostListByPage(quint64 page, quint64 size,
                                                                         ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                                                         ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_my/page/%tu/size/%tu", page, size),
                    u"getMyReportPostListByPage:size:success:failure:"_s),
                postPage<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getMyReplyPostListByPage(quint64 page, quint64 size,
                                                                        ForumSuccessBlock<PostPage<ForumMyReplyPostInfo>> success,
                                                                        ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_my_reply/page/%tu/size/%tu", page, size),
                    u"getMyReplyPostListByPage:size:success:failure:"_s),
                postPage<ForumMyReplyPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getSameCityPostListByPage(quint64 page, quint64 size, const QString& city,
                                                                         ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                                                         ForumFailureBlock failure)
{
    // A city name is outside text: escaped, it stays one path segment ("a/b" cannot add one).
    return send(get(platform::format(u"mg/api/aid/posts_city/page/%tu/size/%tu/city/%@", page, size, escapedKeyword(city)),
                    u"getSameCityPostListByPage:size:city:success:failure:"_s),
                postPage<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getGreatPostListByPage(quint64 page, quint64 size,
                                                                      ForumSuccessBlock<PostPage<ForumPostInfo>> success,
                                                                      ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_great/page/%tu/size/%tu", page, size),
                    u"getGreatPostListByPage:size:success:failure:"_s),
                postPage<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getNewestPostNumWithSuccess(ForumSuccessBlock<quint64> success,
                                                                           ForumFailureBlock failure)
{
    // Not mapped: "total" as a count, 0 when absent or not a count.
    return send(get(u"mg/api/aid/posts_nums"_s, u"getNewestPostNumWithSuccess:failure:"_s),
                Mapper<quint64>([](const QVariant& reply) -> platform::Result<quint64> {
                    quint64 total = 0;
                    if (reply.metaType().id() == QMetaType::QVariantMap)
                        (void)zeb::detail::assignJSONValue(total, reply.toMap().value(u"total"_s));
                    return total;
                }),
                std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getCommunityHotListByCommunityId(quint64 communityId, quint64 page, quint64 size,
                                                  ForumSuccessBlock<PostPage<ForumPostInfo>> success, ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_community_hot/id/%llu/page/%tu/size/%tu", communityId, page, size),
                    u"getCommunityHotListByCommunityId:page:size:success:failure:"_s),
                postPage<ForumPostInfo>(), std::move(success), std::move(failure));
}
