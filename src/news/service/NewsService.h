#pragma once

#include "news/model/CommentReplyPraise.h"
#include "news/model/NewsInfo.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include "uikit/UIImage.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class DbQueue;
struct CommentWithRecentReply;
struct ForumNewsInfo;
struct ForumPraiseList;
struct ForumReplyInfo;
struct PraiseInfo;
struct SchoolHomePageInfo;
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

    // The unit's menu for the school home page, asked with `updateTime` (0): its entries in
    // the server's order, or the failure's text.
    using SchoolHomePageBlock = std::function<void(const QList<std::shared_ptr<SchoolHomePageInfo>>& entries)>;
    void getSchoolHomePageInfoListSuccess(SchoolHomePageBlock success, FailureTextBlock failure);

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

    // ---- Comments and praise (NewsService_Comment.cpp) ----
    // They keep the cache's shared comment and praise lists (one news item at a time) and the
    // praise flags of the main list's items, and post kReloadNewsNotification after each change.
    // Called on the main thread; the forum answers there too. A failure changes no list, count or
    // cursor (only the combined load keeps the comment cursor its first request set) and posts
    // nothing.
    static inline const QString kReloadNewsNotification = QStringLiteral("ReloadNews");
    // The notification's object, a qint64.
    enum ReloadNewsType : qint64 {
        ReloadNewsCommentPublished = 1,
        ReloadNewsCommentDeleted = 2,
        ReloadNewsPraised = 3,
        ReloadNewsPraiseWithdrawn = 4,
    };
    static constexpr quint64 kCommentPageSize = 10;
    static constexpr quint64 kPraisePageSize = 10;

    using DoneBlock = std::function<void()>;
    using MoreBlock = std::function<void(bool hasMore)>;
    using CommentReplyPraiseBlock = std::function<void(const std::shared_ptr<CommentReplyPraise>& record)>;
    using PraiseStatusBlock = std::function<void(bool isPraised)>;

    // The newest 10 comments replace the shared list; an empty page keeps it (the total is set
    // either way).
    void getNewsCommentListByID(const QString& newsId, DoneBlock success, FailureTextBlock failure);
    // The next 10 older comments, appended; more may follow when the page was full.
    void getNewsCommentListMoreByID(const QString& newsId, MoreBlock success, FailureTextBlock failure);
    // The newest `count` praises (10 for 0) replace the shared list.
    void getNewsPraiseListByID(const QString& newsId, quint64 count, qint64 forumNewsType, DoneBlock success,
                               FailureTextBlock failure);
    // The next 10 older praises, appended.
    void getNewsPraiseListMoreByID(const QString& newsId, qint64 forumNewsType, DoneBlock success,
                                   FailureTextBlock failure);
    // Removes the first comment of that id from the shared list (none when absent).
    void deleteNewsComment(quint64 commentId, DoneBlock success, FailureTextBlock failure);
    void CommitNewsPraise(const QString& newsId, qint64 forumNewsType, DoneBlock success, FailureTextBlock failure);
    void CancelNewsPraise(const QString& newsId, qint64 forumNewsType, DoneBlock success, FailureTextBlock failure);
    // Whether a praise or withdrawal of the item is in flight on this service.
    bool isNewsPariseOperationExecuting(const QString& newsId) const { return praisingNewsIDSet.contains(newsId); }
    // A text comment (region 512); the published comment goes first in the shared list. A news
    // comment carries no picture, so `image` is not sent and no progress is reported.
    void newsCommentCreate(const QString& newsId, const QString& content, const UIImage& image,
                           const QList<quint64>& mention, DoneBlock success, FailureTextBlock failure,
                           std::function<void(qint64 done, qint64 total)> progress);
    // The newest `pageSize` comments, then the newest 10 praises, as one record; with `bDetail`
    // they also replace the shared lists. Both cursors move either way.
    void getNewsPraiseAndCommentInfoByID(const QString& newsId, quint64 pageSize, qint64 forumNewsType, bool bDetail,
                                         CommentReplyPraiseBlock success, FailureTextBlock failure);
    // Whether the current user has praised the item, from its detail; no cache changes.
    void getNewsPraiseStatusByID(const QString& newsId, qint64 forumNewsType, PraiseStatusBlock success,
                                 FailureTextBlock failure);

    static QList<std::shared_ptr<CommentWithRecentReply>> commentsOfPage(const ForumList<ForumReplyInfo>& page);
    static QList<std::shared_ptr<PraiseInfo>> praisesOfPage(const ForumPraiseList& page);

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
