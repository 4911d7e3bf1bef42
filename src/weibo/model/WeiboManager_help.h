#pragma once

#include "weibo/model/YbQXEntpWeiboV2Topic.h"

// The count changes of a topic already shown after the login user forwarded, commented or
// praised it, or after a detail page read its counts afresh. Each does nothing for no topic.
// Main thread (the topics are the session's).
class WeiboManager_help {
public:
    WeiboManager_help() = delete;

    // `forwards` + 1, and `replys` + 1 when the forward was also a comment.
    static void changeTopicForAddForward(bool bothSend, const YbQXEntpWeiboV2TopicPtr& topic);
    // `replys` + 1, and `forwards` + 1 when the comment was also a forward.
    static void changeTopicForComment(bool bothSend, const YbQXEntpWeiboV2TopicPtr& topic);
    // `praised` becomes the flag; `praises` goes up by 1 when adding, down by 1 when withdrawing.
    static void changeTopicForPraise(bool isAdd, const YbQXEntpWeiboV2TopicPtr& topic);
    static void changeTopicForDetailForwards(qint64 forwards, qint64 replys, qint64 praises, qint64 praised,
                                             const YbQXEntpWeiboV2TopicPtr& topic);
};
