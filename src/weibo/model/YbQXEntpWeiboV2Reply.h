#pragma once

#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include <QString>
#include <QVariant>

#include <memory>

// One comment on a topic, possibly answering another comment. Built only from a reply's
// dictionary, with its rich-text document made once.
class YbQXEntpWeiboV2Reply {
public:
    qint64 rid = 0;
    QString content;
    // Seconds since 1970.
    quint64 post_time = 0;
    QString from_string;
    quint64 uid = 0;
    YbQXEntpWeiboV2UserPtr user = YbQXEntpWeiboV2User::empty();
    // The topic commented on, and the comment answered (0 for none).
    qint64 to_tid = 0;
    qint64 to_rid = 0;
    // The topic commented on, when the reply carries it and it still exists.
    YbQXEntpWeiboV2TopicPtr topic;
    // The comment answered, when it still exists.
    std::shared_ptr<YbQXEntpWeiboV2Reply> reply;
    qint64 sortId = 0;
    double fTVCellHeight = 0;
    QString originalContent;
    std::shared_ptr<STDocument> document;

    static std::shared_ptr<YbQXEntpWeiboV2Reply> initWithDictionary(const QVariant& dictionary);
};

using YbQXEntpWeiboV2ReplyPtr = std::shared_ptr<YbQXEntpWeiboV2Reply>;
