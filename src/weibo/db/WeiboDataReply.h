#pragma once

#include "weibo/db/WeiboDataTopic.h"
#include "weibo/db/WeiboDataUser.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

// The plain record of a microblog comment: its ids, text and source as the reply has them, its
// author, and the topic and comment it answers when the reply says they still exist.
struct WeiboDataReply {
    quint64 rid = 0;
    quint64 post_time = 0;
    quint64 uid = 0;
    quint64 to_tid = 0;
    quint64 to_rid = 0;
    QString content;
    QString from_string;
    std::shared_ptr<WeiboDataUser> user;
    // From "to_topic"."topic" when "to_topic"."exists" is not 0; else none.
    std::shared_ptr<WeiboDataTopic> topic;
    // From "to_reply"."reply" when "to_reply"."exists" is not 0; else none.
    std::shared_ptr<WeiboDataReply> reply;

    static std::shared_ptr<WeiboDataReply> initWithDictionary(const QVariantMap& dictionary);
};

using WeiboDataReplyPtr = std::shared_ptr<WeiboDataReply>;
