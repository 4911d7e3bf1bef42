#include "square/model/SquareScopeRecords.h"

using namespace Qt::StringLiterals;
using forum::key;

const forum::ValueTable& BannerInfo::scopeTypeTable()
{
    // The welcome banner comes from the server too, so its kind has a text of its own; the
    // data-bundle banner is only ever added on the device.
    static const forum::ValueTable table{
        {u"team"_s, ScopeTypeTeam}, {u"community"_s, ScopeTypeCommunity}, {kWelcomeTypeText, ScopeTypeWelcome}};
    return table;
}

std::vector<ZEBJSONProperty<BannerInfo>> BannerInfo::makeJSONKeyPaths()
{
    using T = BannerInfo;
    return {key(u"avatar"_s, u"avatar"_s, &T::avatar),
            forum::valueTable(u"scopeType"_s, u"type"_s, &T::scopeType, scopeTypeTable()),
            key(u"scopeId"_s, u"scope_id"_s, &T::scopeId),
            key(u"name"_s, u"name"_s, &T::name)};
}

QVariantMap BannerInfo::JSONDictionary() const
{
    return {{u"avatar"_s, forum::jsonText(avatar)},
            {u"type"_s, scopeTypeTable().jsonFor(scopeType)},
            {u"scope_id"_s, square_json::unsignedValue(scopeId)},
            {u"name"_s, forum::jsonText(name)}};
}

std::vector<ZEBJSONProperty<ScopeInfo>> ScopeInfo::makeJSONKeyPaths()
{
    using T = ScopeInfo;
    static const forum::ValueTable types{{qint64(TypeTeam), TypeTeam}, {qint64(TypeCommunity), TypeCommunity}};
    return {key(u"scopeId"_s, u"id"_s, &T::scopeId),
            forum::valueTable(u"type"_s, u"type"_s, &T::type, types),
            key(u"name"_s, u"name"_s, &T::name),
            key(u"avatar"_s, u"avatar"_s, &T::avatar),
            key(u"role"_s, u"role"_s, &T::role)};
}

QVariantMap ScopeInfo::JSONDictionary() const
{
    return {{u"id"_s, square_json::unsignedValue(scopeId)},
            {u"type"_s, type},
            {u"name"_s, forum::jsonText(name)},
            {u"avatar"_s, forum::jsonText(avatar)},
            {u"role"_s, square_json::unsignedValue(role)}};
}

std::vector<ZEBJSONProperty<SquareUserInfo>> SquareUserInfo::makeJSONKeyPaths()
{
    using T = SquareUserInfo;
    return {key(u"uid"_s, u"uid"_s, &T::uid), key(u"nickname"_s, u"nickname"_s, &T::nickname),
            key(u"sysavatar"_s, u"sysavatar"_s, &T::sysavatar)};
}

QVariantMap SquareUserInfo::JSONDictionary() const
{
    return {{u"uid"_s, square_json::unsignedValue(uid)}, {u"nickname"_s, forum::jsonText(nickname)}, {u"sysavatar"_s, square_json::unsignedValue(sysavatar)}};
}
