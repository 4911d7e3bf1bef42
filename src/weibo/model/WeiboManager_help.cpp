#include "weibo/model/WeiboManager_help.h"

void WeiboManager_help::changeTopicForAddForward(bool bothSend, const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (!topic)
        return;
    ++topic->forwards;
    if (bothSend)
        ++topic->replys;
}

void WeiboManager_help::changeTopicForComment(bool bothSend, const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (!topic)
        return;
    ++topic->replys;
    if (bothSend)
        ++topic->forwards;
}

void WeiboManager_help::changeTopicForPraise(bool isAdd, const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (!topic)
        return;
    topic->praised = isAdd ? 1 : 0;
    topic->praises += isAdd ? 1 : -1;
}

void WeiboManager_help::changeTopicForDetailForwards(qint64 forwards, qint64 replys, qint64 praises, qint64 praised,
                                                     const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (!topic)
        return;
    topic->forwards = forwards;
    topic->replys = replys;
    topic->praises = praises;
    topic->praised = praised;
}
