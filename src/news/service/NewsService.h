#pragma once

#include "news/model/NewsInfo.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class DbQueue;
struct ForumNewsInfo;
template<typename Item>
struct ForumList;

// Stands between the news screens and the forum's news: loads the main list and a special
// topic's list in three ways (the stored copy, the latest page, the next older page) into the
// shared lists of NewsCacheManager and the news tables, fetches article and picture-set bodies,
// and keeps the read marks. One per screen (ZqBaseService::create<NewsService>()); its paging
// cursors belong to that screen. Requests are not cancelled with the service: a late answer still
// updates the shared lists and the tables, but calls no callback of a service that has gone.
// Called on the main thread; callbacks come on the main queue.
class NewsService : public ZqBaseService {
public:
    // How a list is loaded.
    enum GetServiceMsgWayType : qint64 {
        WayTypeStored = 0, // the stored copy into the shared list
        WayTypeLatest = 1, // the latest page
        WayTypeMore = 2,   // the next older page
    };
    // Page sizes asked for.
    static constexpr quint64 kLatestNewsCount = 21;
    static constexpr quint64 kMoreNewsCount = 10;
    static constexpr quint64 kTopicNewsCount = 20;

    // Ways 0 and 1: whether the page brought items (way 0: always true). Way 2: whether more may
    // follow, which only a full page says; a short or empty page ends the paging.
    using ListBlock = std::function<void(bool hasMore)>;
    // The topic's head (none for way 2 and when never stored) and the flag as above (ways 0 and
    // 1: always true).
    using TopicListBlock = std::function<void(const std::shared_ptr<TopicInfo>& head, bool hasMore)>;
    using DetailBlock = std::function<void(const std::shared_ptr<NewsDetailInfo>& detail)>;
    using AtlasBlock = std::function<void(const std::shared_ptr<NewsAtlasDetail>& detail)>;
    // The user's text of a failure; empty for a cancelled request, which shows nothing.
    using FailureTextBlock = std::function<void(const QString& message)>;

    // Any other way type does nothing and calls nothing.
    void getNewsListByGetServiceMsgWayType(qint64 wayType, ListBlock success, FailureTextBlock failure);
    void getTopicNewsListWithTopicId(const QString& topicId, qint64 wayType, TopicListBlock success,
                                     FailureTextBlock failure);
    void getNormalNewsDetailWithNewsID(const QString& newsId, DetailBlock success, FailureTextBlock failure);
    void getAltasNewsListWithNewsID(const QString& newsId, AtlasBlock success, FailureTextBlock failure);

    // Marks the item read in both shared lists at once and saves the mark in the background.
    void setNewsReadWithNewsId(const QString& newsId);
    // Sets isRead on the items whose id is marked read (never clears it). Waits for the database.
    static void updateNewsReadState(const QList<NewsInfoPtr>& items, const std::shared_ptr<DbQueue>& queue);
    void updateNewsReadState(const QList<NewsInfoPtr>& items);
    // Replaces the stored main list with the page, in one transaction, off the main thread: the
    // writes of successive pages run in the order posted, counted so a logout waits for them.
    static void updateNewsInfoDb(const QList<NewsInfoPtr>& items, const std::shared_ptr<DbQueue>& queue);

    // The forum ids of the items of a page, mapped in order.
    static QList<NewsInfoPtr> newsInfosFromPage(const ForumList<ForumNewsInfo>& page);

    // Cursors: the oldest time stamp of the last page of each list; 0 at creation.
    quint64 news_max_active = 0; // stays 0
    quint64 news_min_active = 0;
    quint64 topic_max_active = 0; // stays 0
    quint64 topic_min_active = 0;
    quint64 comment_max_active = 0; // stays 0
    quint64 comment_min_active = 0;
    quint64 newsPraise_max_active = 0; // stays 0
    quint64 newsPraise_min_active = 0;
    QString currenrNewsID; // stays empty
    quint64 totalCommentCount = 0;
    quint64 updateTime = 0;
    QSet<QString> praisingNewsIDSet;

private:
    friend class ZqBaseService;
    NewsService() = default;

    void getNewsListFromDBToCache(ListBlock success);
    void getLatestNewsList(ListBlock success, FailureTextBlock failure);
    void getMoreNewsList(ListBlock success, FailureTextBlock failure);
    void getTopicNewsListFromDBWithTopicId(const QString& topicId, TopicListBlock success);
    void getLatestTopicNewsListWithTopicId(const QString& topicId, TopicListBlock success, FailureTextBlock failure);
    void getMoreTopicNewsListWithTopicId(const QString& topicId, TopicListBlock success, FailureTextBlock failure);
};
