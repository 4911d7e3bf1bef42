#pragma once

// The school news records that every news screen passes around, built from the forum SDK's news
// models and, for `NewsInfo` and `TopicInfo`, read back from the news tables.

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation/dispatch/ZqMainThreadArray.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct ForumFileInfo;
struct ForumNewsInfo;

// One news item of the main list or of a special topic's list. `newsId` is the forum's
// unsigned 64-bit id in decimal and keys the item everywhere (read marks, details).
struct NewsInfo : ZqBaseModel {
    // The module's own kinds; the forum's kind of an item maps onto them (parseForumNewsType).
    enum Type : qint64 {
        TypeOther = 0,
        TypeArticle = 1,
        TypePictureSet = 2,
        TypeTopic = 3,
    };

    QStringList imageUrlArray; // picture URLs in the forum's order; files of id 0 left out
    QString tag;               // the forum's related id
    QString coverImage;        // null when the item has no cover
    QString title;
    QString summary;
    QString newsId;
    qint64 type = TypeOther;
    QString topicId; // the special topic it belongs to; null for none
    qint64 hot = 0;
    QString content; // not filled from the forum
    qint64 praises = 0;
    bool isPraises = false;
    qint64 replys = 0;
    bool isFavorited = false;
    qint64 glances = 0; // not filled from the forum
    bool isRead = false;

    static std::shared_ptr<NewsInfo> initWithFourmSdkModel(const ForumNewsInfo& model);
    // 3 → 1, 6 → 2, 5 → 3, anything else → 0.
    static qint64 parseForumNewsType(qint64 forumNewsType);
    // The URLs of the files whose id is not 0, in order; an empty list for none.
    static QStringList fileId2ImageArrayUrl(const QList<std::shared_ptr<ForumFileInfo>>& files);
};

using NewsInfoPtr = std::shared_ptr<NewsInfo>;
// A shared list of news items: the cache's lists, which the screens hold as the same object.
using NewsInfoArray = ZqMainThreadArray<NewsInfoPtr>;
using NewsInfoArrayPtr = std::shared_ptr<NewsInfoArray>;

// One picture of an article or picture set.
struct NewsImageInfo : ZqBaseModel {
    QString imageUrl; // null for file id 0
    QString descinfo;
    QString source;
    quint64 timestamp = 0;
    quint64 width = 0;
    quint64 height = 0;

    static std::shared_ptr<NewsImageInfo> initWithFourmSdkModel(const ForumFileInfo& model);
    static QString fileId2Url(quint64 fileId) { return ZqBaseModel::fileId2Url(fileId); }
};

// The head of a special topic.
struct TopicInfo : ZqBaseModel {
    QString newsId;  // the topic id the list was asked for; set by the caller
    QString topicId; // the forum id of the topic item
    QString title;
    QString summary;
    QString imageUrl;

    static std::shared_ptr<TopicInfo> initWithFourmSdkModel(const ForumNewsInfo& model);
};

// A topic head with its items.
struct TopicList : ZqBaseModel {
    std::shared_ptr<TopicInfo> topicinfo;
    QList<NewsInfoPtr> newsInfoArray;
};

// The body of an ordinary article.
struct NewsDetailInfo : ZqBaseModel {
    QString title;
    QString source;
    QString content;
    quint64 time = 0;
    QList<std::shared_ptr<NewsImageInfo>> imageInfoArray; // every file, those of id 0 without URL

    static std::shared_ptr<NewsDetailInfo> initWithFourmSdkModel(const ForumNewsInfo& model);
};

// The body of a picture set.
struct NewsAtlasDetail : ZqBaseModel {
    qint64 totalImages = 0;
    QString title;
    QList<std::shared_ptr<NewsImageInfo>> imageInfoArray;
    qint64 praiseNum = 0;
    qint64 replyNum = 0;

    static std::shared_ptr<NewsAtlasDetail> initWithFourmSdkModel(const ForumNewsInfo& model);
    // One record per file in order, those of id 0 without URL.
    static QList<std::shared_ptr<NewsImageInfo>> fileId2ImageArrayUrl(const QList<std::shared_ptr<ForumFileInfo>>& files);
};
