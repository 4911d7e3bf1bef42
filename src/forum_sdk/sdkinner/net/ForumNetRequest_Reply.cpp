// Floors (post type 7) and comments (post type 8).
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

#include "platform/Format.h"

using namespace Qt::StringLiterals;

ForumNetRequest::OperationPtr ForumNetRequest::postPublishReply(const ForumPublishReplyParam& reply,
                                                                ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                                                                ForumFailureBlock failure)
{
    Request request{u"POST"_s, u"mg/api/aid/posts_post"_s, reply.JSONDictionary(), u"postPublishReply:success:failure:"_s};
    request.logFailure = false;
    return send(request, object<ForumReplyInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::deleteReplyWithId(quint64 replyId,
                                                                 ForumSuccessBlock<std::shared_ptr<ForumReplyInfo>> success,
                                                                 ForumFailureBlock failure)
{
    return send(Request{u"DELETE"_s, deletePath(ForumPostTypeComment, replyId), QVariant(), u"deleteReplyWithId:success:failure:"_s},
                object<ForumReplyInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getReplyListWithRegionId(quint64 regionId, qint64 regionType, quint64 page, quint64 size,
                                          ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                          ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_list/region_type/%td/region_id/%llu/post_type/%td/page/%tu/size/%tu",
                                     regionType, regionId, qint64(ForumPostTypeComment), page, size),
                    u"getReplyListWithRegionId:regionType:page:size:success:failure:"_s),
                listPage<ForumList<ForumReplyInfo>>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getReplyListWithRegionId(quint64 regionId, qint64 regionType, quint64 size,
                                          ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                          ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_list/region_type/%td/region_id/%llu/post_type/%td/size/%tu", regionType,
                                     regionId, qint64(ForumPostTypeComment), size),
                    u"getReplyListWithRegionId:regionType:size:success:failure:"_s),
                listPage<ForumList<ForumReplyInfo>>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getReplyListWithRegionIdMaxTimestamp(quint64 regionId, qint64 regionType, quint64 maxTimestamp, quint64 size,
                                                      ForumSuccessBlock<std::shared_ptr<ForumList<ForumReplyInfo>>> success,
                                                      ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_list/region_type/%td/region_id/%llu/post_type/%td/max_ts/%llu/size/%tu",
                                     regionType, regionId, qint64(ForumPostTypeComment), maxTimestamp, size),
                    u"getReplyListWithRegionId:regionType:maxTimestamp:size:success:failure:"_s),
                listPage<ForumList<ForumReplyInfo>>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::postPublishReplyPost(const ForumPublishReplyPostParam& floor,
                                                                    ForumSuccessBlock<ForumPostInfoPtr> success,
                                                                    ForumFailureBlock failure)
{
    Request request{u"POST"_s, u"mg/api/aid/posts_post"_s, floor.JSONDictionary(), u"postPublishReplyPost:success:failure:"_s};
    request.logFailure = false;
    return send(request, object<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::deleteReplyPostWithId(quint64 floorId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                                                     ForumFailureBlock failure)
{
    return send(Request{u"DELETE"_s, deletePath(ForumPostTypeReply, floorId), QVariant(),
                        u"deleteReplyPostWithId:success:failure:"_s},
                object<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getReplyPostInfoWithId(quint64 floorId, ForumSuccessBlock<ForumPostInfoPtr> success,
                                                                      ForumFailureBlock failure)
{
    return send(get(platform::format(u"mg/api/aid/posts_detail/post_type/%td/post_id/%llu", qint64(ForumPostTypeReply), floorId),
                    u"getReplyPostInfoWithId:success:failure:"_s),
                object<ForumPostInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getReplyPostListWithRegionId(quint64 regionId, qint64 regionType, quint64 page, quint64 size, qint64 replyNum,
                                              ForumSuccessBlock<std::shared_ptr<ForumList<ForumPostInfo>>> success,
                                              ForumFailureBlock failure)
{
    return send(
        get(platform::format(u"mg/api/aid/posts_list/region_type/%td/region_id/%llu/post_type/%td/replys/%td/page/%tu/size/%tu",
                             regionType, regionId, qint64(ForumPostTypeReply), replyNum, page, size),
            u"getReplyPostListWithRegionId:regionType:page:size:replyNum:success:failure:"_s),
        listPage<ForumList<ForumPostInfo>>(), std::move(success), std::move(failure));
}
