#pragma once

#include "news/model/NewsInfo.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <memory>

class DbQueue;

// The news tables of the current user's social database (SNS.db): `newsinfo`, the stored main
// list (the last latest page that had items); `topicnewsinfo`, the stored items of every special
// topic opened; `topicinfo`, their heads; `newsidreaded`, the ids of the items the user opened.
// Every operation runs synchronously on the database's serial queue (reads in one task, writes
// and the read-mark look-up in one transaction) and may be called from any thread but that
// queue's. Each takes the queue to use, by default the current user's: a caller that hands work
// to another thread captures the queue first, so the work cannot reach the next user's database.
// Writes answer whether every statement succeeded; a failed one rolls its transaction back.
class NewsDao {
public:
    using QueuePtr = std::shared_ptr<DbQueue>;

    // The current user's social database queue; null before the databases are set up.
    static QueuePtr snsDatabaseQueue();

    static bool batchSaveNewsInfos(const QList<NewsInfoPtr>& items, const QueuePtr& queue = snsDatabaseQueue());
    static bool clearNewsInfos(const QueuePtr& queue = snsDatabaseQueue());
    // In the order the rows were written.
    static QList<NewsInfoPtr> getAllNewsInfo(const QueuePtr& queue = snsDatabaseQueue());
    // The stored main list replaced by the page in one transaction.
    static bool replaceNewsInfos(const QList<NewsInfoPtr>& items, const QueuePtr& queue = snsDatabaseQueue());

    static bool saveTopicInfo(const TopicInfo& info, const QueuePtr& queue = snsDatabaseQueue());
    static bool deleteTopicInfoByTopicId(const QString& topicId, const QueuePtr& queue = snsDatabaseQueue());
    static bool clearTopicInfo(const QueuePtr& queue = snsDatabaseQueue());
    // Null when never stored.
    static std::shared_ptr<TopicInfo> getTopicInfoByTopicId(const QString& topicId, const QueuePtr& queue = snsDatabaseQueue());

    static bool batchSaveNewsInfosOfTopic(const QList<NewsInfoPtr>& items, const QueuePtr& queue = snsDatabaseQueue());
    static QList<NewsInfoPtr> getAllNewsInfoOfTopicByTopicId(const QString& topicId, const QueuePtr& queue = snsDatabaseQueue());
    static bool deleteNewsInfosOfTopicByTopicId(const QString& topicId, const QueuePtr& queue = snsDatabaseQueue());

    static bool saveAlreadyReadNewsId(const QString& newsId, const QueuePtr& queue = snsDatabaseQueue());
    static bool batchSaveAlreadyReadNewsId(const QStringList& newsIds, const QueuePtr& queue = snsDatabaseQueue());
    // One entry per given id, in order: the id when it is marked read, an empty text when not.
    static QStringList getAlreadyReadNewsId(const QStringList& newsIds, const QueuePtr& queue = snsDatabaseQueue());

    // Brings the four tables to the current schema on a connection of its own, in one
    // transaction: first creates those the database lacks, as the template has them; then, for
    // a user database of version 24 or lower, drops and creates anew those that were there.
    static bool databaseUpdateDao(std::int64_t oldVersion);
    // The statements of the step to 25 (drop and create each table) for 24 or lower; none above.
    static QStringList dbUpdateTo25(std::int64_t oldVersion);
    static const QStringList& newsTables();
};
