// Praise, trample and favourite, their counts and the favourites list.
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

#include "forum_sdk/model/ForumCoreRecords.h"

#include "foundation/network/URLErrors.h"

#include "foundation_sdk/category/ZEBStringHelper.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"

using namespace Qt::StringLiterals;

ForumNetRequest::OperationPtr ForumNetRequest::getPraiseListByPostType(qint64 postType, quint64 postId, quint64 size,
                                                                       ForumSuccessBlock<ForumPraiseList> success,
                                                                       ForumFailureBlock failure)
{
    return send(Request{u"GET"_s,
                        platform::format(u"mg/api/aid/praise_api_list/post_type/%td/post_id/%llu/size/%tu", postType, postId, size),
                        QVariant(), u"getPraiseListByPostType:postId:size:success:failure:"_s},
                object<ForumPraiseList>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::getPraiseListByPostType(qint64 postType, quint64 postId, quint64 maxTimestamp,
                                                                       quint64 size, ForumSuccessBlock<ForumPraiseList> success,
                                                                       ForumFailureBlock failure)
{
    return send(Request{u"GET"_s,
                        platform::format(u"mg/api/aid/praise_api_list/post_type/%td/post_id/%llu/max_ts/%llu/size/%tu",
                                         postType, postId, maxTimestamp, size),
                        QVariant(), u"getPraiseListByPostType:postId:maxTimestamp:size:success:failure:"_s},
                object<ForumPraiseList>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::postCreatePCFByOperateType(qint64 operateType, qint64 postType, quint64 postId,
                                                                          const QString& from, const QString& dimension,
                                                                          ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                                                          ForumFailureBlock failure)
{
    QVariantMap body{{u"atype"_s, forum::decodeOperateTypeToString(operateType)},
                     {u"post_type"_s, postType},
                     {u"post_id"_s, postId}};
    if (!zeb_stringIsEmpty(from))
        body.insert(u"from_string"_s, from);
    if (!zeb_stringIsEmpty(dimension))
        body.insert(u"dim"_s, dimension);
    return send(Request{u"POST"_s, u"mg/api/aid/uia_api_posts"_s, body,
                        u"postCreatePCFByOperateType:postType:postId:from:dimension:success:failure:"_s},
                object<ForumPCFInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr ForumNetRequest::deletePCFByOperateType(qint64 operateType, qint64 postType, quint64 postId,
                                                                      ForumSuccessBlock<std::shared_ptr<ForumPCFInfo>> success,
                                                                      ForumFailureBlock failure)
{
    return send(Request{u"DELETE"_s,
                        platform::format(u"mg/api/aid/uia_api_posts_del/atype/%@/post_type/%td/post_id/%llu",
                                         forum::decodeOperateTypeToString(operateType), postType, postId),
                        QVariant(), u"deletePCFByOperateType:postType:postId:success:failure:"_s},
                object<ForumPCFInfo>(), std::move(success), std::move(failure));
}

ForumNetRequest::OperationPtr
ForumNetRequest::getPCFCountInfoByPostType(qint64 postType, const QList<quint64>& postIds,
                                           ForumSuccessBlock<QList<std::shared_ptr<ForumPCFCountInfo>>> success,
                                           ForumFailureBlock failure)
{
    QStringList ids;
    for (const quint64 id : postIds)
        ids.append(QString::number(id));
    return send(Request{u"GET"_s,
                        platform::format(u"mg/api/aid/posts_uia/post_type/%td/post_id/%@", postType, ids.join(u',')),
                        QVariant(), u"getPCFCountInfoByPostType:postIds:success:failure:"_s},
                Mapper<QList<std::shared_ptr<ForumPCFCountInfo>>>(
                    [](const QVariant& reply) { return forum::mapArray<ForumPCFCountInfo>(reply); }),
                std::move(success), std::move(failure));
}

namespace {

// The page of favourites with items of the given class.
template<typename Item>
platform::Result<std::shared_ptr<ForumMyFavoriteList>> favoritePage(const QVariant& reply)
{
    platform::Result<std::shared_ptr<ForumMyFavoriteList>> page = forum::mapObject<ForumMyFavoriteList>(reply);
    if (!page)
        return page;
    platform::Result<QList<std::shared_ptr<Item>>> items =
        forum::mapArray<Item>(reply.toMap().value(ForumMyFavoriteList::kItemsKey));
    if (!items)
        return items.error();
    for (const std::shared_ptr<Item>& item : items.value())
        page.value()->data.append(item);
    return page;
}

} // namespace

ForumNetRequest::OperationPtr
ForumNetRequest::getMyFavoriteListByListType(qint64 listType, quint64 page, quint64 size,
                                             ForumSuccessBlock<std::shared_ptr<ForumMyFavoriteList>> success,
                                             ForumFailureBlock failure)
{
    QString objectType;
    Mapper<std::shared_ptr<ForumMyFavoriteList>> map;
    if (listType == ForumFavoritePosts) {
        objectType = u"t"_s;
        map = favoritePage<ForumPostInfo>;
    } else if (listType == ForumFavoriteNews) {
        objectType = u"n"_s;
        map = favoritePage<ForumNewsInfo>;
    } else {
        // A type without an object-type text has no address to ask: refused unsent, as the
        // request layer refuses an address it cannot build, rather than as a reply that did not
        // fit (code 2), since no reply was ever read.
        if (failure) {
            platform::DispatchQueue::main()->async([failure] { failure(URLErrors::make(URLErrors::BadURL)); });
        }
        return nullptr;
    }
    return send(Request{u"GET"_s,
                        platform::format(u"mg/api/aid/favorite_api_list/otype/%@/page/%tu/size/%tu", objectType, page, size),
                        QVariant(), u"getMyFavoriteListByListType:page:size:success:failure:"_s},
                std::move(map), std::move(success), std::move(failure));
}
