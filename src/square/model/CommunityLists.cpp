#include "square/model/CommunityLists.h"

using namespace Qt::StringLiterals;
using forum::key;
using forum::nested;

std::vector<ZEBJSONProperty<FriendInfo>> FriendInfo::makeJSONKeyPaths()
{
    using T = FriendInfo;
    return {key(u"uid"_s, u"uid"_s, &T::uid), key(u"name"_s, u"name"_s, &T::name), key(u"avatar"_s, u"avatar"_s, &T::avatar)};
}

std::vector<ZEBJSONProperty<RecommendReasonInfo>> RecommendReasonInfo::makeJSONKeyPaths()
{
    using T = RecommendReasonInfo;
    return {key(u"type"_s, u"type"_s, &T::type), nested(u"friendInfo"_s, u"user"_s, &T::friendInfo),
            key(u"tagName"_s, u"tags"_s, &T::tagName), nested(u"community"_s, u"community"_s, &T::community)};
}

std::vector<ZEBJSONProperty<RecommendCommunityInfo>> RecommendCommunityInfo::makeJSONKeyPaths()
{
    using T = RecommendCommunityInfo;
    std::vector<ZEBJSONProperty<T>> keys = communityKeys<T>();
    keys.push_back(nested(u"recommendReason"_s, u"source"_s, &T::recommendReason));
    return keys;
}

std::vector<ZEBJSONProperty<HotCommunityList>> HotCommunityList::JSONKeyPathsByPropertyKey()
{
    using T = HotCommunityList;
    std::vector<ZEBJSONProperty<T>> keys = listPropertiesOf<T>();
    keys.push_back(ZEBJSONProperty<T>::member(u"ghostVersion"_s, u"ghost_v"_s, &T::ghostVersion));
    keys.push_back(ZEBJSONProperty<T>::member(u"latestVersion"_s, u"latest_v"_s, &T::latestVersion));
    return keys;
}
