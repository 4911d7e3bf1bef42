#pragma once

#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include <QList>

#include <memory>

// What one open detail page shows: its own copy of the topic (its counts change apart from
// the list item's) and the topic's forwards, comments and praisers, pages appended.
struct TopicDetailCache {
    YbQXEntpWeiboV2TopicPtr topicDetail;
    QList<YbQXEntpWeiboV2TopicPtr> arrweiboTopic;
    QList<YbQXEntpWeiboV2ReplyPtr> arrWeiboReply;
    // The login user comes first once he praises the topic.
    QList<YbQXEntpWeiboV2UserPtr> arrWeiboUser;
};

using TopicDetailCachePtr = std::shared_ptr<TopicDetailCache>;
