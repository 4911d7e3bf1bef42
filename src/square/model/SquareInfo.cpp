#include "square/model/SquareInfo.h"

using namespace Qt::StringLiterals;
using forum::nestedArray;

namespace {

template<typename T>
QVariantList listJSON(const QList<std::shared_ptr<T>>& items)
{
    QVariantList list;
    for (const auto& item : items) {
        if (item)
            list << item->JSONDictionary();
    }
    return list;
}

} // namespace

std::vector<ZEBJSONProperty<NetSquareInfo>> NetSquareInfo::makeJSONKeyPaths()
{
    using T = NetSquareInfo;
    return {nestedArray<BannerInfo>(u"banners"_s, u"banner"_s, &T::banners),
            nestedArray<ForumPostInfo>(u"hotPosts"_s, u"posts"_s, &T::hotPosts),
            nestedArray<CommunityInfo>(u"communities"_s, u"communities"_s, &T::communities),
            nestedArray<ForumTeamDetailInfo>(u"squareTeams"_s, u"teams"_s, &T::squareTeams)};
}

std::vector<ZEBJSONProperty<SquareInfo>> SquareInfo::makeJSONKeyPaths()
{
    using T = SquareInfo;
    return {nestedArray<BannerInfo>(u"banners"_s, u"banners"_s, &T::banners),
            nestedArray<HotPost>(u"posts"_s, u"posts"_s, &T::posts),
            nestedArray<CommunityInfo>(u"communities"_s, u"communities"_s, &T::communities),
            nestedArray<TeamInfo>(u"teams"_s, u"teams"_s, &T::teams)};
}

QVariantMap SquareInfo::JSONDictionary() const
{
    return {{u"banners"_s, listJSON(banners)},
            {u"posts"_s, listJSON(posts)},
            {u"communities"_s, listJSON(communities)},
            {u"teams"_s, listJSON(teams)}};
}

std::shared_ptr<SquareInfo> SquareInfo::fromJSON(const QVariant& json)
{
    platform::Result<std::shared_ptr<SquareInfo>> mapped = forum::mapObject<SquareInfo>(json);
    return mapped ? std::move(mapped).value() : nullptr;
}
