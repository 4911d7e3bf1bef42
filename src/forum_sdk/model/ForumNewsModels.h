#pragma once

// The school news: news items, topics and picture collections.

#include "forum_sdk/model/ForumPostModels.h"

// A news item's kind: a number in paths, a text in records ("news", "topic", "gallery").
enum ForumNewsType : qint64 {
    ForumNewsTypeNews = 3,
    ForumNewsTypeTopic = 5,
    ForumNewsTypeGallery = 6,
};

enum ForumNewsContentType : qint64 {
    ForumNewsContentText = 0,
    ForumNewsContentImage = 1,
    ForumNewsContentAudio = 2,
    ForumNewsContentVideo = 3,
};

// A topic a news item belongs to; its news id is the region id of its news list.
struct ForumNewsTopicInfo : ForumBaseModel {
    quint64 newsId = 0;
    QString title;

    FORUM_KEY_TABLE(ForumNewsTopicInfo)
};

struct ForumNewsInfo : ForumBaseModel {
    quint64 newsId = 0;
    std::optional<ForumUserInfo> user;
    qint64 newsType = 0;    // from its text only
    qint64 contentType = 0; // from its text only
    QString title;
    QString source;
    QString summary;
    QString content;
    std::shared_ptr<ForumFileInfo> coverImg;
    QString extraId;
    quint64 time = 0;
    QString relateId;
    std::optional<QList<std::shared_ptr<ForumFileInfo>>> fileArr; // a gallery's pictures
    std::optional<QList<std::shared_ptr<ForumNewsTopicInfo>>> relateTopicArr;
    double heat = 0;
    quint64 praiseNum = 0;
    bool isPraised = false;
    quint64 replyNum = 0;
    bool isFavorited = false;

    FORUM_KEY_TABLE(ForumNewsInfo)
};
