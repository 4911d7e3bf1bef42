#include "square/model/CommunityInfo.h"

using namespace Qt::StringLiterals;
using forum::key;

const forum::ValueTable& CommunityInfo::roleJSONTransformer()
{
    static const forum::ValueTable table{{qint64(CommunityRoleNoMember), CommunityRoleNoMember},
                                         {qint64(CommunityRoleNormalMember), CommunityRoleNormalMember},
                                         {qint64(CommunityRoleCreater), CommunityRoleCreater},
                                         {qint64(CommunityRoleManager), CommunityRoleManager}};
    return table;
}

std::vector<ZEBJSONProperty<CommunityInfo>> CommunityInfo::makeJSONKeyPaths()
{
    return communityKeys<CommunityInfo>();
}

QVariantMap CommunityInfo::JSONDictionary() const
{
    return {{u"id"_s, QVariant::fromValue<qulonglong>(communityId)},
            {u"name"_s, forum::jsonText(name)},
            {u"intro"_s, forum::jsonText(intro)},
            {u"avatar"_s, forum::jsonText(avatar)},
            {u"members_total"_s, QVariant::fromValue<qulonglong>(membersTotal)},
            {u"role"_s, role},
            {u"im_gid"_s, QVariant::fromValue<qulonglong>(imGroupId)}};
}

std::vector<ZEBJSONProperty<FriendCommunityInfo>> FriendCommunityInfo::makeJSONKeyPaths()
{
    using T = FriendCommunityInfo;
    return {key(u"communityID"_s, u"id"_s, &T::communityID), key(u"name"_s, u"name"_s, &T::name)};
}

std::vector<ZEBJSONProperty<TeamInfo>> TeamInfo::makeJSONKeyPaths()
{
    using T = TeamInfo;
    return {key(u"teamId"_s, u"teamId"_s, &T::teamId),         key(u"name"_s, u"name"_s, &T::name),
            key(u"intro"_s, u"intro"_s, &T::intro),            key(u"avatar"_s, u"avatar"_s, &T::avatar),
            key(u"followTotal"_s, u"followTotal"_s, &T::followTotal), key(u"role"_s, u"role"_s, &T::role)};
}

QVariantMap TeamInfo::JSONDictionary() const
{
    return {{u"teamId"_s, QVariant::fromValue<qulonglong>(teamId)},
            {u"name"_s, forum::jsonText(name)},
            {u"intro"_s, forum::jsonText(intro)},
            {u"avatar"_s, forum::jsonText(avatar)},
            {u"followTotal"_s, QVariant::fromValue<qulonglong>(followTotal)},
            {u"role"_s, role}};
}
