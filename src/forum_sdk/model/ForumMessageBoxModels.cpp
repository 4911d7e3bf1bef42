#include "forum_sdk/model/ForumMessageBoxModels.h"

using namespace Qt::StringLiterals;
using forum::key;
using forum::nested;
using forum::nestedArray;

std::vector<ZEBJSONProperty<ForumUnreadCounter>> ForumUnreadCounter::makeJSONKeyPaths()
{
    using T = ForumUnreadCounter;
    static const forum::ValueTable latest{{u"praise"_s, ForumLastestUpdatePraise},
                                          {u"reply"_s, ForumLastestUpdateReply},
                                          {u"mention"_s, ForumLastestUpdateMention}};
    return {key(u"mentionNum"_s, u"mention"_s, &T::mentionNum), key(u"praiseNum"_s, u"praise"_s, &T::praiseNum),
            key(u"replyNum"_s, u"reply"_s, &T::replyNum),
            forum::valueTable(u"lastestUpdateModule"_s, u"latest_u"_s, &T::lastestUpdateModule, latest)};
}

std::vector<ZEBJSONProperty<ForumMyReceiveReply>> ForumMyReceiveReply::makeJSONKeyPaths()
{
    using T = ForumMyReceiveReply;
    return {nested(u"toPostInfo"_s, u"to_post_info"_s, &T::toPostInfo), nested(u"postInfo"_s, u"post_info"_s, &T::postInfo),
            nested(u"replyInfo"_s, u"reply_info"_s, &T::replyInfo), nested(u"userInfo"_s, u"user_info"_s, &T::userInfo)};
}

std::vector<ZEBJSONProperty<ForumMyReceivePraise>> ForumMyReceivePraise::makeJSONKeyPaths()
{
    using T = ForumMyReceivePraise;
    return {nested(u"postInfo"_s, u"post_info"_s, &T::postInfo), nested(u"userInfo"_s, u"user_info"_s, &T::userInfo),
            key(u"from"_s, u"from_string"_s, &T::from), key(u"postTime"_s, u"post_time"_s, &T::postTime)};
}

std::vector<ZEBJSONProperty<ForumMyReceivePraiseList>> ForumMyReceivePraiseList::makeJSONKeyPaths()
{
    using T = ForumMyReceivePraiseList;
    return {key(u"total"_s, u"total"_s, &T::total), key(u"count"_s, u"count"_s, &T::count),
            key(u"maxTimestamp"_s, u"max_ts"_s, &T::maxTimestamp),
            key(u"minTimestamp"_s, u"min_ts"_s, &T::minTimestamp),
            nestedArray<ForumMyReceivePraise>(u"list"_s, u"list"_s, &T::list)};
}

std::vector<ZEBJSONProperty<ForumMyReceiveMention>> ForumMyReceiveMention::makeJSONKeyPaths()
{
    using T = ForumMyReceiveMention;
    static const forum::ValueTable types{{u"t"_s, ForumMentionInPost}, {u"r"_s, ForumMentionInReply}};
    return {forum::valueTable(u"type"_s, u"type"_s, &T::type, types),
            nested(u"postInfo"_s, u"post_info"_s, &T::postInfo),
            nested(u"replyInfo"_s, u"reply_info"_s, &T::replyInfo),
            nested(u"userInfo"_s, u"user_info"_s, &T::userInfo),
            key(u"postId"_s, u"post_id"_s, &T::postId),
            nested(u"scope"_s, u"scope"_s, &T::scope)};
}

std::vector<ZEBJSONProperty<ForumMySubscibePost>> ForumMySubscibePost::makeJSONKeyPaths()
{
    return {key(u"active"_s, u"active"_s, &ForumMySubscibePost::active),
            nested(u"postInfo"_s, u"post"_s, &ForumMySubscibePost::postInfo)};
}

std::vector<ZEBJSONProperty<ForumMySubscibePostList>> ForumMySubscibePostList::makeJSONKeyPaths()
{
    using T = ForumMySubscibePostList;
    return {key(u"total"_s, u"total"_s, &T::total), key(u"count"_s, u"count"_s, &T::count),
            nestedArray<ForumMySubscibePost>(u"posts"_s, u"posts"_s, &T::posts),
            key(u"minActive"_s, u"min_active"_s, &T::minActive), key(u"maxActive"_s, u"max_active"_s, &T::maxActive)};
}

std::vector<ZEBJSONProperty<ForumMyReplyPostInfo>> ForumMyReplyPostInfo::makeJSONKeyPaths()
{
    using T = ForumMyReplyPostInfo;
    static const forum::ValueTable types{{u"c"_s, ForumMyReplyComment}, {u"r"_s, ForumMyReplyFloor}};
    return {nested(u"postInfo"_s, u"posts"_s, &T::postInfo),
            forum::valueTable(u"replyType"_s, u"type"_s, &T::replyType, types),
            nested(u"myReplyPostInfo"_s, u"my_posts"_s, &T::myReplyPostInfo),
            nested(u"myReplyInfo"_s, u"my_reply"_s, &T::myReplyInfo)};
}
