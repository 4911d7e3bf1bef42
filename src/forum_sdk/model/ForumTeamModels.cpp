#include "forum_sdk/model/ForumTeamModels.h"

using namespace Qt::StringLiterals;
using forum::key;
using forum::nested;
using forum::nestedArray;

namespace {

// Roles by number only: 5 or the text "2" keep 0.
const forum::ValueTable& roleTable()
{
    static const forum::ValueTable table{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    return table;
}

template<typename T>
ZEBJSONProperty<T> roleProperty(QString JSONKey, qint64 T::*field)
{
    return forum::valueTable(u"role"_s, std::move(JSONKey), field, roleTable());
}

// The keys a team's info and its detail share, in their order.
template<typename T>
std::vector<ZEBJSONProperty<T>> teamKeys()
{
    return {key(u"teamId"_s, u"id"_s, &T::teamId),
            key(u"name"_s, u"name"_s, &T::name),
            key(u"intro"_s, u"intro"_s, &T::intro),
            key(u"avatar"_s, u"avatar"_s, &T::avatar),
            key(u"membernum"_s, u"membernum"_s, &T::membernum),
            roleProperty(u"grade"_s, &T::role)};
}

// A list of ids kept as the JSON array it came as; anything but an array fails the record.
template<typename T>
ZEBJSONProperty<T> idListProperty(QString propertyKey, QString JSONKeyPath, std::optional<QVariantList> T::*field)
{
    return {std::move(propertyKey), std::move(JSONKeyPath), [field](T& model, const QVariant& value) {
                QVariantList list;
                if (!zeb::detail::assignJSONValue(list, value))
                    return false;
                model.*field = std::move(list);
                return true;
            }};
}

QVariant jsonList(const std::optional<QVariantList>& list)
{
    return list ? QVariant(*list) : forum::jsonNull();
}

} // namespace

std::vector<ZEBJSONProperty<ForumCategoryInfo>> ForumCategoryInfo::makeJSONKeyPaths()
{
    using T = ForumCategoryInfo;
    return {key(u"categoryId"_s, u"id"_s, &T::categoryId), key(u"name"_s, u"name"_s, &T::name),
            key(u"intro"_s, u"intro"_s, &T::intro), key(u"avatarId"_s, u"avatar"_s, &T::avatarId)};
}

QVariantMap ForumCategoryInfo::JSONDictionary() const
{
    return {{u"id"_s, categoryId},
            {u"name"_s, forum::jsonText(name)},
            {u"intro"_s, forum::jsonText(intro)},
            {u"avatar"_s, avatarId}};
}

std::vector<ZEBJSONProperty<ForumTagInfo>> ForumTagInfo::makeJSONKeyPaths()
{
    return {key(u"tagId"_s, u"id"_s, &ForumTagInfo::tagId), key(u"name"_s, u"name"_s, &ForumTagInfo::name)};
}

QVariantMap ForumTagInfo::JSONDictionary() const
{
    return {{u"id"_s, tagId}, {u"name"_s, forum::jsonText(name)}};
}

std::vector<ZEBJSONProperty<ForumTeamInfo>> ForumTeamInfo::makeJSONKeyPaths()
{
    using T = ForumTeamInfo;
    auto keys = teamKeys<T>();
    keys.push_back(idListProperty(u"categoryIdArr"_s, u"category"_s, &T::categoryIdArr));
    keys.push_back(idListProperty(u"tagIdArr"_s, u"tags"_s, &T::tagIdArr));
    return keys;
}

std::vector<ZEBJSONProperty<ForumTeamDetailInfo>> ForumTeamDetailInfo::makeJSONKeyPaths()
{
    using T = ForumTeamDetailInfo;
    auto keys = teamKeys<T>();
    keys.push_back(nestedArray<ForumCategoryInfo>(u"categorys"_s, u"category"_s, &T::categorys));
    keys.push_back(nestedArray<ForumTagInfo>(u"tags"_s, u"tags"_s, &T::tags));
    return keys;
}

std::vector<ZEBJSONProperty<ForumTeamDetailInfoList>> ForumTeamDetailInfoList::makeJSONKeyPaths()
{
    using T = ForumTeamDetailInfoList;
    return {key(u"succCount"_s, u"succ_count"_s, &T::succCount),
            nestedArray<ForumTeamDetailInfo>(u"teamDetailArr"_s, u"succ_list"_s, &T::teamDetailArr),
            key(u"failCount"_s, u"fail_count"_s, &T::failCount),
            idListProperty(u"failTeamIdArr"_s, u"fail_list"_s, &T::failTeamIdArr)};
}

std::vector<ZEBJSONProperty<ForumTeamCompleteInfo>> ForumTeamCompleteInfo::makeJSONKeyPaths()
{
    using T = ForumTeamCompleteInfo;
    return {key(u"teamId"_s, u"id"_s, &T::teamId),
            key(u"name"_s, u"name"_s, &T::name),
            key(u"intro"_s, u"intro"_s, &T::intro),
            key(u"avatar"_s, u"avatar"_s, &T::avatar),
            key(u"memberNum"_s, u"membernum"_s, &T::memberNum),
            key(u"status"_s, u"status"_s, &T::status),
            key(u"createUid"_s, u"creator_uid"_s, &T::createUid),
            key(u"createAt"_s, u"created_at"_s, &T::createAt),
            nested(u"categoryInfo"_s, u"category"_s, &T::categoryInfo),
            nestedArray<ForumTagInfo>(u"tagArr"_s, u"tags"_s, &T::tagArr),
            nested(u"creator"_s, u"creator"_s, &T::creator)};
}

std::vector<ZEBJSONProperty<ForumHotTeamList>> ForumHotTeamList::makeJSONKeyPaths()
{
    using T = ForumHotTeamList;
    return {key(u"total"_s, u"total"_s, &T::total), nestedArray<ForumTeamInfo>(u"list"_s, u"list"_s, &T::list),
            key(u"ghostVersion"_s, u"ghost_v"_s, &T::ghostVersion),
            key(u"latestVersion"_s, u"latest_v"_s, &T::latestVersion)};
}

std::vector<ZEBJSONProperty<ForumCommunityInfo>> ForumCommunityInfo::makeJSONKeyPaths()
{
    using T = ForumCommunityInfo;
    return {key(u"communityId"_s, u"id"_s, &T::communityId),
            key(u"name"_s, u"name"_s, &T::name),
            key(u"intro"_s, u"intro"_s, &T::intro),
            key(u"avatar"_s, u"avatar"_s, &T::avatar),
            key(u"membersTotal"_s, u"members_total"_s, &T::membersTotal),
            roleProperty(u"role"_s, &T::role),
            key(u"imGroupId"_s, u"im_gid"_s, &T::imGroupId)};
}

QVariantMap ForumCreateTeamInfo::JSONDictionary() const
{
    return {{u"name"_s, forum::jsonText(name)},
            {u"category"_s, categoryIds},
            {u"tags"_s, tagIds},
            {u"intro"_s, forum::jsonText(intro)},
            {u"avatar"_s, avatarId}};
}

QVariantMap ForumEditTeamInfo::JSONDictionary() const
{
    return {{u"id"_s, teamId},
            {u"name"_s, forum::jsonText(name)},
            {u"category"_s, jsonList(categoryIds)},
            {u"tags"_s, jsonList(tagIds)},
            {u"intro"_s, forum::jsonText(intro)},
            {u"avatar"_s, avatarId}};
}

QVariantMap ForumCreateCategoryInfo::JSONDictionary() const
{
    return {{u"name"_s, forum::jsonText(name)}, {u"intro"_s, forum::jsonText(intro)}, {u"avatar"_s, avatarId}};
}

QVariantMap ForumCreateTagInfo::JSONDictionary() const
{
    return {{u"name"_s, forum::jsonText(name)}};
}

std::vector<ZEBJSONProperty<ForumCreateTeamResult>> ForumCreateTeamResult::makeJSONKeyPaths()
{
    return {key(u"teamId"_s, u"id"_s, &ForumCreateTeamResult::teamId),
            key(u"msg"_s, u"msg"_s, &ForumCreateTeamResult::msg)};
}

std::vector<ZEBJSONProperty<ForumFollowTeamResult>> ForumFollowTeamResult::makeJSONKeyPaths()
{
    return {key(u"msg"_s, u"msg"_s, &ForumFollowTeamResult::msg)};
}
