#include "forum_sdk/model/ForumPostModels.h"

using namespace Qt::StringLiterals;
using forum::key;
using forum::nested;
using forum::nestedArray;

namespace forum {

const ValueTable& postCategoryTable()
{
    static const ValueTable table{{u"text"_s, ForumPostCategoryText},   {u"audio"_s, ForumPostCategoryAudio},
                                  {u"music"_s, ForumPostCategoryMusic}, {u"video"_s, ForumPostCategoryVideo},
                                  {u"schedule"_s, ForumPostCategorySchedule}, {u"film"_s, ForumPostCategoryFilm},
                                  {u"photo"_s, ForumPostCategoryPhoto}};
    return table;
}

const ValueTable& fileTypeTable()
{
    static const ValueTable table{
        {u"image"_s, ForumFileTypeImage}, {u"audio"_s, ForumFileTypeAudio}, {u"video"_s, ForumFileTypeVideo}};
    return table;
}

namespace {

const ValueTable& scopeTypeTable()
{
    static const ValueTable table{{ForumRegionTeam, ForumRegionTeam}, {ForumRegionCommunity, ForumRegionCommunity}};
    return table;
}

const ValueTable& timeLineTable()
{
    static const ValueTable table{{u"star"_s, ForumTimeLineStar},   {u"schedule"_s, ForumTimeLineSchedule},
                                  {u"task"_s, ForumTimeLineTask},   {u"forum"_s, ForumTimeLineForum},
                                  {u"group"_s, ForumTimeLineGroup}, {u"bulletin"_s, ForumTimeLineBulletin}};
    return table;
}

// Region types a new post may name; the rest go out as null.
const ValueTable& publishPostRegionTable()
{
    static const ValueTable table{{4, 4}, {ForumRegionTeam, ForumRegionTeam}, {ForumRegionCommunity, ForumRegionCommunity}};
    return table;
}

const ValueTable& publishFloorRegionTable()
{
    static const ValueTable table{{ForumRegionPostReply, ForumRegionPostReply},
                                  {ForumRegionNewsComment, ForumRegionNewsComment}};
    return table;
}

QVariantList fileDictionaries(const QList<std::shared_ptr<ForumFileInfo>>& files)
{
    QVariantList list;
    for (const auto& file : files) {
        if (file)
            list.append(file->JSONDictionary());
    }
    return list;
}

} // namespace

} // namespace forum

std::vector<ZEBJSONProperty<ForumFileInfo>> ForumFileInfo::makeJSONKeyPaths()
{
    using T = ForumFileInfo;
    return {key(u"fileId"_s, u"fid"_s, &T::fileId),
            forum::valueTable(u"type"_s, u"type"_s, &T::type, forum::fileTypeTable()),
            key(u"group"_s, u"group"_s, &T::group),
            key(u"name"_s, u"name"_s, &T::name),
            key(u"source"_s, u"source"_s, &T::source),
            key(u"descr"_s, u"desc"_s, &T::descr),
            key(u"fileSize"_s, u"size"_s, &T::fileSize),
            key(u"ext"_s, u"ext"_s, &T::ext),
            key(u"createTime"_s, u"create_time"_s, &T::createTime),
            key(u"length"_s, u"length"_s, &T::length),
            key(u"width"_s, u"width"_s, &T::width),
            key(u"height"_s, u"height"_s, &T::height),
            key(u"gridNum"_s, u"grid"_s, &T::gridNum)};
}

QVariantMap ForumFileInfo::JSONDictionary() const
{
    return {{u"fid"_s, fileId},
            {u"type"_s, forum::fileTypeTable().jsonFor(type)},
            {u"group"_s, forum::jsonText(group)},
            {u"name"_s, forum::jsonText(name)},
            {u"source"_s, forum::jsonText(source)},
            {u"desc"_s, forum::jsonText(descr)},
            {u"size"_s, fileSize},
            {u"ext"_s, forum::jsonText(ext)},
            {u"create_time"_s, createTime},
            {u"length"_s, length},
            {u"width"_s, width},
            {u"height"_s, height},
            {u"grid"_s, gridNum}};
}

std::vector<ZEBJSONProperty<ForumScopeInfo>> ForumScopeInfo::makeJSONKeyPaths()
{
    using T = ForumScopeInfo;
    return {key(u"scopeId"_s, u"id"_s, &T::scopeId),
            forum::valueTable(u"type"_s, u"type"_s, &T::type, forum::scopeTypeTable()),
            key(u"name"_s, u"name"_s, &T::name),
            key(u"avatarId"_s, u"avatar"_s, &T::avatarId),
            key(u"role"_s, u"role"_s, &T::role)};
}

std::vector<ZEBJSONProperty<ForumStarPostInfo>> ForumStarPostInfo::makeJSONKeyPaths()
{
    using T = ForumStarPostInfo;
    return {key(u"isPicked"_s, u"picked"_s, &T::isPicked),
            key(u"stampNum"_s, u"stamp"_s, &T::stampNum),
            key(u"isStamped"_s, u"stamped"_s, &T::isStamped),
            nested(u"bgImage"_s, u"bg_img"_s, &T::bgImage),
            forum::valueTable(u"timeLineType"_s, u"tl_type"_s, &T::timeLineType, forum::timeLineTable()),
            key(u"label"_s, u"label"_s, &T::label),
            key(u"relateId"_s, u"relate_id"_s, &T::relateId)};
}

std::vector<ZEBJSONProperty<ForumPostExtData>> ForumPostExtData::makeJSONKeyPaths()
{
    return {nested(u"starPostInfo"_s, u"star"_s, &ForumPostExtData::starPostInfo)};
}

std::vector<ZEBJSONProperty<ForumReplyInfo>> ForumReplyInfo::makeJSONKeyPaths()
{
    using T = ForumReplyInfo;
    return {key(u"replyId"_s, u"rid"_s, &T::replyId),
            key(u"content"_s, u"content"_s, &T::content),
            key(u"time"_s, u"post_time"_s, &T::time),
            key(u"floorId"_s, u"floor_id"_s, &T::floorId),
            key(u"uid"_s, u"uid"_s, &T::uid),
            key(u"toObjectId"_s, u"oid"_s, &T::toObjectId),
            nested(u"user"_s, u"user"_s, &T::user),
            key(u"toFloorId"_s, u"to_floor_id"_s, &T::toFloorId),
            nested(u"toUser"_s, u"to_user"_s, &T::toUser)};
}

std::vector<ZEBJSONProperty<ForumPostInfo>> ForumPostInfo::makeJSONKeyPaths()
{
    using T = ForumPostInfo;
    return {key(u"postId"_s, u"tid"_s, &T::postId),
            key(u"rootId"_s, u"root_tid"_s, &T::rootId),
            key(u"unitId"_s, u"unit_id"_s, &T::unitId),
            key(u"content"_s, u"content"_s, &T::content),
            key(u"article"_s, u"article"_s, &T::article),
            key(u"title"_s, u"title"_s, &T::title),
            forum::valueTable(u"category"_s, u"category"_s, &T::category, forum::postCategoryTable()),
            key(u"isMoreContent"_s, u"more_content"_s, &T::isMoreContent),
            nestedArray<ForumFileInfo>(u"files"_s, u"file_info"_s, &T::files),
            key(u"time"_s, u"post_time"_s, &T::time),
            key(u"location"_s, u"location"_s, &T::location),
            key(u"city"_s, u"city"_s, &T::city),
            key(u"latitude"_s, u"latitude"_s, &T::latitude),
            key(u"longitude"_s, u"longitude"_s, &T::longitude),
            key(u"fromDeviceType"_s, u"from_string"_s, &T::fromDeviceType),
            nested(u"user"_s, u"user_info"_s, &T::user),
            key(u"atUserIds"_s, u"at_uids"_s, &T::atUserIds),
            key(u"floorNum"_s, u"floor"_s, &T::floorNum),
            key(u"praiseNum"_s, u"praises"_s, &T::praiseNum),
            key(u"isPraised"_s, u"praised"_s, &T::isPraised),
            key(u"replyNum"_s, u"replys"_s, &T::replyNum),
            key(u"isFavorited"_s, u"favorited"_s, &T::isFavorited),
            nested(u"scope"_s, u"scope"_s, &T::scope),
            nestedArray<ForumReplyInfo>(u"replyArr"_s, u"reply_info"_s, &T::replyArr),
            nestedArray<ForumPostInfo>(u"postArr"_s, u"post_info"_s, &T::postArr),
            key(u"heat"_s, u"heat"_s, &T::heat),
            key(u"glanceNum"_s, u"glances"_s, &T::glanceNum),
            nestedArray<ForumUserInfo>(u"praiseUserArr"_s, u"praisor"_s, &T::praiseUserArr),
            nested(u"otherData"_s, u"data"_s, &T::otherData)};
}

QVariantMap ForumPublishPostInfo::JSONDictionary() const
{
    return {{u"post_type"_s, postType},
            {u"category"_s, forum::postCategoryTable().jsonFor(category)},
            {u"region_type"_s, forum::publishPostRegionTable().jsonFor(regionType)},
            {u"region_id"_s, regionId},
            {u"article"_s, forum::jsonText(article)},
            {u"at_uids"_s, forum::jsonText(atUserIds)},
            {u"location"_s, forum::jsonText(location)},
            {u"city"_s, forum::jsonText(city)},
            {u"latitude"_s, latitude},
            {u"longitude"_s, longitude},
            {u"title"_s, forum::jsonText(title)},
            {u"file"_s, forum::fileDictionaries(fileArr)}};
}

QVariantMap ForumPublishReplyParam::JSONDictionary() const
{
    return {{u"post_type"_s, postType},
            {u"region_type"_s, regionType},
            {u"region_id"_s, regionId},
            {u"content"_s, forum::jsonText(article)},
            {u"at_uids"_s, forum::jsonText(atUserIds)},
            {u"from_string"_s, forum::jsonText(from)},
            {u"location"_s, forum::jsonText(location)},
            {u"birthplace"_s, forum::jsonText(birthplace)},
            {u"to_rid"_s, toReplyId}};
}

QVariantMap ForumPublishReplyPostParam::JSONDictionary() const
{
    return {{u"post_type"_s, postType},
            {u"category"_s, forum::postCategoryTable().jsonFor(category)},
            {u"region_type"_s, forum::publishFloorRegionTable().jsonFor(regionType)},
            {u"region_id"_s, regionId},
            {u"article"_s, forum::jsonText(article)},
            {u"at_uids"_s, forum::jsonText(atUserIds)},
            {u"file"_s, forum::fileDictionaries(fileArr)}};
}

std::vector<ZEBJSONProperty<ForumPostList>> ForumPostList::makeJSONKeyPaths()
{
    using T = ForumPostList;
    return {key(u"total"_s, u"total"_s, &T::total), key(u"count"_s, u"count"_s, &T::count),
            key(u"maxTimestamp"_s, u"max_ts"_s, &T::maxTimestamp),
            key(u"minTimestamp"_s, u"min_ts"_s, &T::minTimestamp),
            nestedArray<ForumPostInfo>(u"postArr"_s, u"data"_s, &T::postArr)};
}

std::vector<ZEBJSONProperty<ForumHotPostList>> ForumHotPostList::makeJSONKeyPaths()
{
    using T = ForumHotPostList;
    return {key(u"total"_s, u"total"_s, &T::total), key(u"count"_s, u"count"_s, &T::count),
            nestedArray<ForumPostInfo>(u"posts"_s, u"posts"_s, &T::posts),
            key(u"ghostVersion"_s, u"ghost_v"_s, &T::ghostVersion),
            key(u"latestVersion"_s, u"latest_v"_s, &T::latestVersion)};
}
