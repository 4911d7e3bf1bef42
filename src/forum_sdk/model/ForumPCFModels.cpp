#include "forum_sdk/model/ForumPCFModels.h"

using namespace Qt::StringLiterals;
using forum::key;
using forum::nested;

QString forum::decodeOperateTypeToString(qint64 operateType)
{
    switch (operateType) {
    case ForumOperatePraise:
        return u"p"_s;
    case ForumOperateTrample:
        return u"c"_s;
    case ForumOperateFavorite:
        return u"f"_s;
    default:
        return u""_s;
    }
}

std::vector<ZEBJSONProperty<ForumPCFInfo>> ForumPCFInfo::makeJSONKeyPaths()
{
    using T = ForumPCFInfo;
    return {key(u"objectId"_s, u"oid"_s, &T::objectId), key(u"fromUid"_s, u"from_uid"_s, &T::fromUid),
            key(u"toUid"_s, u"to_uid"_s, &T::toUid), key(u"from"_s, u"from_string"_s, &T::from),
            key(u"postTime"_s, u"post_time"_s, &T::postTime)};
}

std::vector<ZEBJSONProperty<ForumPCFCountDetailInfo>> ForumPCFCountDetailInfo::makeJSONKeyPaths()
{
    using T = ForumPCFCountDetailInfo;
    // 0 and 1, JSON false and true alike; 2 or a text keep false.
    ZEBJSONProperty<T> done{u"isDoneByCurUser"_s, u"done"_s, [](T& detail, const QVariant& value) {
                                static const forum::ValueTable table{{0, 0}, {1, 1}};
                                if (value.metaType().id() == QMetaType::Bool)
                                    detail.isDoneByCurUser = value.toBool();
                                else if (const std::optional<qint64> mapped = table.valueFor(value))
                                    detail.isDoneByCurUser = *mapped == 1;
                                return true;
                            }};
    return {key(u"num"_s, u"num"_s, &T::num), std::move(done)};
}

std::vector<ZEBJSONProperty<ForumPCFCountInfo>> ForumPCFCountInfo::makeJSONKeyPaths()
{
    using T = ForumPCFCountInfo;
    return {key(u"objectId"_s, u"oid"_s, &T::objectId), nested(u"praiseInfo"_s, u"p"_s, &T::praiseInfo),
            nested(u"caiInfo"_s, u"c"_s, &T::caiInfo), nested(u"favoriteInfo"_s, u"f"_s, &T::favoriteInfo),
            nested(u"replyInfo"_s, u"r"_s, &T::replyInfo)};
}

std::vector<ZEBJSONProperty<ForumMyFavoriteList>> ForumMyFavoriteList::makeJSONKeyPaths()
{
    return {key(u"total"_s, u"total"_s, &ForumMyFavoriteList::total),
            key(u"count"_s, u"count"_s, &ForumMyFavoriteList::count)};
}
