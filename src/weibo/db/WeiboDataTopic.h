#pragma once

#include "weibo/db/WeiboDataUser.h"

#include "weibo/core/WeiboImage.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>
#include <optional>

// The plain record of a microblog topic: the reply's fields as they stand, without the rich-text
// document, the book-title marks or a root topic of the rich model.
struct WeiboDataTopic {
    quint64 tid = 0;
    quint64 unit_id = 0;
    quint64 group_id = 0;
    QString content;
    QString article;
    QString location;
    QString type;
    QString category;
    QString extra_id;
    quint64 root_id = 0;
    quint64 post_time = 0;
    // "来自 " and the reply's "from_string"; none when the reply names no source.
    QString from_string;
    quint64 replys = 0;
    quint64 forwards = 0;
    quint64 glances = 0;
    quint64 praised = 0;
    qint64 praises = 0;
    std::shared_ptr<WeiboDataUser> user;
    // Set only when the reply holds an "image" list.
    std::optional<QList<std::shared_ptr<WeiboImage>>> arrImage;
    // Never read from a reply; a caller that knows the forwarded topic sets it.
    std::shared_ptr<WeiboDataTopic> rootTopic;

    // From a topic dictionary. The ids read at 64 bits; the root id, the time and the counts at
    // 32 bits (as the server writes them).
    static std::shared_ptr<WeiboDataTopic> initWithDictionary(const QVariantMap& dictionary);
};

using WeiboDataTopicPtr = std::shared_ptr<WeiboDataTopic>;
