#include "forum_sdk/model/ForumNewsModels.h"

using namespace Qt::StringLiterals;
using forum::key;

std::vector<ZEBJSONProperty<ForumNewsTopicInfo>> ForumNewsTopicInfo::makeJSONKeyPaths()
{
    return {key(u"newsId"_s, u"post_id"_s, &ForumNewsTopicInfo::newsId),
            key(u"title"_s, u"title"_s, &ForumNewsTopicInfo::title)};
}

std::vector<ZEBJSONProperty<ForumNewsInfo>> ForumNewsInfo::makeJSONKeyPaths()
{
    using T = ForumNewsInfo;
    static const forum::ValueTable newsTypes{
        {u"news"_s, ForumNewsTypeNews}, {u"topic"_s, ForumNewsTypeTopic}, {u"gallery"_s, ForumNewsTypeGallery}};
    static const forum::ValueTable contentTypes{{u"text"_s, ForumNewsContentText},
                                                {u"image"_s, ForumNewsContentImage},
                                                {u"audio"_s, ForumNewsContentAudio},
                                                {u"video"_s, ForumNewsContentVideo}};
    return {key(u"newsId"_s, u"post_id"_s, &T::newsId),
            forum::nested(u"user"_s, u"user_info"_s, &T::user),
            forum::valueTable(u"newsType"_s, u"post_type"_s, &T::newsType, newsTypes),
            forum::valueTable(u"contentType"_s, u"cont_type"_s, &T::contentType, contentTypes),
            key(u"title"_s, u"title"_s, &T::title),
            key(u"source"_s, u"source"_s, &T::source),
            key(u"summary"_s, u"summary"_s, &T::summary),
            key(u"content"_s, u"content"_s, &T::content),
            forum::nested(u"coverImg"_s, u"cover_img"_s, &T::coverImg),
            key(u"extraId"_s, u"extra_id"_s, &T::extraId),
            key(u"time"_s, u"post_time"_s, &T::time),
            key(u"relateId"_s, u"relate_id"_s, &T::relateId),
            forum::nestedArray<ForumFileInfo>(u"fileArr"_s, u"file_info"_s, &T::fileArr),
            forum::nestedArray<ForumNewsTopicInfo>(u"relateTopicArr"_s, u"relate_topic"_s, &T::relateTopicArr),
            key(u"heat"_s, u"heat"_s, &T::heat),
            key(u"praiseNum"_s, u"praises"_s, &T::praiseNum),
            key(u"isPraised"_s, u"praised"_s, &T::isPraised),
            key(u"replyNum"_s, u"replys"_s, &T::replyNum),
            key(u"isFavorited"_s, u"favorited"_s, &T::isFavorited)};
}
