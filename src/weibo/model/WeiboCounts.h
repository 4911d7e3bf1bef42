#pragma once

#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include <QVariant>

#include <memory>

// The counters of one topic.
struct YbQXEntpWeiboV2SimpleMessage {
    quint64 tid = 0;
    // Non-zero while the topic exists.
    qint64 exists = 0;
    qint64 praised = 0;
    qint64 replys = 0;
    qint64 forwards = 0;
    qint64 praises = 0;
    quint64 glances = 0;

    static std::shared_ptr<YbQXEntpWeiboV2SimpleMessage> initWithDictionary(const QVariant& dictionary);
    // The counters of a topic already held, which exists.
    static std::shared_ptr<YbQXEntpWeiboV2SimpleMessage> initWithWeiboTopic(const YbQXEntpWeiboV2Topic& topic);
};

// The unread counts of the message box.
struct YbQXEntpweiboUnread {
    // "t_at": topics that mention me; "cmt_at": comments that mention me; "cmt": comments on
    // my topics or comments; "t_praised": praises of my topics.
    qint64 atMeTopic = 0;
    qint64 atMeComment = 0;
    qint64 commentMe = 0;
    qint64 praiseMe = 0;

    static std::shared_ptr<YbQXEntpweiboUnread> initWithDictionary(const QVariant& dictionary);
};

// One praise of a topic.
struct YbQXEntpWeiboV2PraisorsTopicUser {
    virtual ~YbQXEntpWeiboV2PraisorsTopicUser() = default;

    qint64 sortId = 0;
    quint64 praise_time = 0;
    YbQXEntpWeiboV2UserPtr user = YbQXEntpWeiboV2User::empty();

    static std::shared_ptr<YbQXEntpWeiboV2PraisorsTopicUser> initWithDictionary(const QVariant& dictionary);
};

// One praise of one of my topics, as the message box lists it.
struct YbQXEntpWeiboV2PraisorsMeUser : YbQXEntpWeiboV2PraisorsTopicUser {
    YbQXEntpWeiboV2TopicPtr topic;

    static std::shared_ptr<YbQXEntpWeiboV2PraisorsMeUser> initWithDictionary(const QVariant& dictionary);
};

using YbQXEntpWeiboV2SimpleMessagePtr = std::shared_ptr<YbQXEntpWeiboV2SimpleMessage>;
using YbQXEntpweiboUnreadPtr = std::shared_ptr<YbQXEntpweiboUnread>;
using YbQXEntpWeiboV2PraisorsMeUserPtr = std::shared_ptr<YbQXEntpWeiboV2PraisorsMeUser>;
