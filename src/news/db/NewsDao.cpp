#include "news/db/NewsDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/db/DbStatement.h"
#include "foundation/db/TemplateTables.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QDateTime>
#include <QDir>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

const QString kNewsColumns = u"id, topicid, title, summary, type, url, image, hot, tag"_s;
const QString kCreateNewsInfo = u"CREATE TABLE newsinfo (id text PRIMARY KEY,topicid text,title text,summary text,type "
                                "integer DEFAULT 0,url text,image text,hot integer,tag text,time integer)"_s;
const QString kCreateTopicNewsInfo = u"CREATE TABLE topicnewsinfo (id text PRIMARY KEY,topicid text,title text,summary "
                                     "text,type integer DEFAULT 0,url text,image text,hot integer,tag text,time integer)"_s;
const QString kCreateTopicInfo = u"CREATE TABLE topicinfo (newsid text PRIMARY KEY,topicid text,title text,summary text,image text)"_s;
const QString kCreateNewsIdReaded = u"CREATE TABLE newsidreaded (id text PRIMARY KEY)"_s;

// Runs the block in one transaction on the queue; false when it failed or the block reported a
// failure, in which case the transaction is rolled back.
bool inTransaction(const NewsDao::QueuePtr& queue, const std::function<bool(DbConnection&)>& block)
{
    if (!queue)
        return false;
    bool succeeded = false;
    const platform::Status status = queue->inTransaction([&](DbConnection& db, bool& rollback) {
        succeeded = block(db);
        rollback = !succeeded;
    });
    return status.ok() && succeeded;
}

QVariant textOrNull(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

// The write time of a row, in microseconds since 1970. Rows are read back by it, so it never
// repeats: rows written within one microsecond (a page is saved in a loop) still keep their order.
qint64 nextRowTime()
{
    static std::atomic<qint64> last{0};
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000;
    qint64 previous = last.load();
    qint64 next = 0;
    do {
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

bool saveNewsRows(DbConnection& db, const QString& sql, const QList<NewsInfoPtr>& items)
{
    if (items.isEmpty())
        return true;
    auto statement = db.prepare(sql);
    if (!statement) {
        LOG_ERROR("news rows not stored: %@", statement.error().localizedDescription());
        return false;
    }
    for (const NewsInfoPtr& item : items) {
        if (!item)
            continue;
        const platform::Status saved = statement.value().execute({
            item->newsId,
            textOrNull(item->topicId),
            textOrNull(item->title),
            textOrNull(item->summary),
            item->type,
            textOrNull(item->coverImage),
            item->imageUrlArray.join(u','),
            item->hot,
            textOrNull(item->tag),
            double(nextRowTime()),
        });
        if (!saved) {
            LOG_ERROR("news item %@ not stored: %@", item->newsId, saved.error().localizedDescription());
            return false;
        }
    }
    return true;
}

QList<NewsInfoPtr> readNewsRows(const NewsDao::QueuePtr& queue, const QString& sql, const QVariantList& values)
{
    QList<NewsInfoPtr> items;
    if (!queue)
        return items;
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        if (!rows)
            return;
        DbResultSet& row = rows.value();
        while (row.next()) {
            auto item = std::make_shared<NewsInfo>();
            item->newsId = row.text(u"id"_s);
            item->topicId = row.text(u"topicid"_s);
            item->title = row.text(u"title"_s);
            item->summary = row.text(u"summary"_s);
            item->type = row.value(u"type"_s).toLongLong();
            item->coverImage = row.text(u"url"_s);
            const QString images = row.text(u"image"_s);
            if (!images.isEmpty())
                item->imageUrlArray = images.split(u',');
            item->hot = row.value(u"hot"_s).toLongLong();
            item->tag = row.text(u"tag"_s);
            items << item;
        }
    });
    return items;
}

bool runOne(const NewsDao::QueuePtr& queue, const QString& sql, const QVariantList& values = {})
{
    return inTransaction(queue, [&](DbConnection& db) { return db.executeUpdate(sql, values).ok(); });
}

const QString kSaveNewsInfo = u"REPLACE INTO newsinfo(id, topicid, title, summary, type, url, image, hot, tag, time) "
                              "values(?,?,?,?,?,?,?,?,?,?)"_s;

} // namespace

NewsDao::QueuePtr NewsDao::snsDatabaseQueue()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->snsDatabaseQueue() : nullptr;
}

bool NewsDao::batchSaveNewsInfos(const QList<NewsInfoPtr>& items, const QueuePtr& queue)
{
    return inTransaction(queue, [&](DbConnection& db) { return saveNewsRows(db, kSaveNewsInfo, items); });
}

bool NewsDao::clearNewsInfos(const QueuePtr& queue)
{
    return runOne(queue, u"delete from newsinfo"_s);
}

bool NewsDao::replaceNewsInfos(const QList<NewsInfoPtr>& items, const QueuePtr& queue)
{
    return inTransaction(queue, [&](DbConnection& db) {
        return db.executeUpdate(u"delete from newsinfo"_s).ok() && saveNewsRows(db, kSaveNewsInfo, items);
    });
}

QList<NewsInfoPtr> NewsDao::getAllNewsInfo(const QueuePtr& queue)
{
    return readNewsRows(queue, u"SELECT "_s + kNewsColumns + u" FROM newsinfo order by time"_s, {});
}

bool NewsDao::saveTopicInfo(const TopicInfo& info, const QueuePtr& queue)
{
    return runOne(queue, u"REPLACE INTO topicinfo (newsid, topicid, title, summary, image) VALUES (?,?,?,?,?)"_s,
                  {info.newsId, textOrNull(info.topicId), textOrNull(info.title), textOrNull(info.summary),
                   textOrNull(info.imageUrl)});
}

bool NewsDao::deleteTopicInfoByTopicId(const QString& topicId, const QueuePtr& queue)
{
    return runOne(queue, u"delete from topicinfo where newsid = ?"_s, {topicId});
}

bool NewsDao::clearTopicInfo(const QueuePtr& queue)
{
    return runOne(queue, u"delete from topicinfo"_s);
}

std::shared_ptr<TopicInfo> NewsDao::getTopicInfoByTopicId(const QString& topicId, const QueuePtr& queue)
{
    std::shared_ptr<TopicInfo> info;
    if (!queue)
        return info;
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(u"SELECT newsid, topicid, title, summary, image FROM topicinfo where newsid=? "_s, {topicId});
        if (!rows || !rows.value().next())
            return;
        DbResultSet& row = rows.value();
        info = std::make_shared<TopicInfo>();
        info->newsId = row.text(u"newsid"_s);
        info->topicId = row.text(u"topicid"_s);
        info->title = row.text(u"title"_s);
        info->summary = row.text(u"summary"_s);
        info->imageUrl = row.text(u"image"_s);
    });
    return info;
}

bool NewsDao::batchSaveNewsInfosOfTopic(const QList<NewsInfoPtr>& items, const QueuePtr& queue)
{
    return inTransaction(queue, [&](DbConnection& db) {
        return saveNewsRows(db,
                            u"INSERT OR REPLACE INTO topicnewsinfo(id, topicid, title, summary, type, url, image, hot, "
                            "tag,time) values(?,?,?,?,?,?,?,?,?,?)"_s,
                            items);
    });
}

QList<NewsInfoPtr> NewsDao::getAllNewsInfoOfTopicByTopicId(const QString& topicId, const QueuePtr& queue)
{
    return readNewsRows(queue, u"SELECT "_s + kNewsColumns + u" FROM topicnewsinfo where topicid=? order by time"_s, {topicId});
}

bool NewsDao::deleteNewsInfosOfTopicByTopicId(const QString& topicId, const QueuePtr& queue)
{
    return runOne(queue, u"delete from topicnewsinfo where topicid = ?"_s, {topicId});
}

bool NewsDao::saveAlreadyReadNewsId(const QString& newsId, const QueuePtr& queue)
{
    return batchSaveAlreadyReadNewsId({newsId}, queue);
}

bool NewsDao::batchSaveAlreadyReadNewsId(const QStringList& newsIds, const QueuePtr& queue)
{
    return inTransaction(queue, [&](DbConnection& db) {
        for (const QString& newsId : newsIds) {
            if (!db.executeUpdate(u"REPLACE INTO newsidreaded(id) values(?)"_s, {newsId}))
                return false;
        }
        return true;
    });
}

QStringList NewsDao::getAlreadyReadNewsId(const QStringList& newsIds, const QueuePtr& queue)
{
    QStringList answers(newsIds.size());
    if (!queue || newsIds.isEmpty())
        return answers;
    // A read, but in one transaction, so the look-ups share one lock.
    (void)inTransaction(queue, [&](DbConnection& db) {
        auto statement = db.prepare(u"select id from newsidreaded where id = ?"_s);
        if (!statement)
            return true;
        for (qsizetype i = 0; i < newsIds.size(); ++i) {
            auto rows = statement.value().query({newsIds[i]});
            if (rows && rows.value().next())
                answers[i] = rows.value().text(0);
        }
        return true;
    });
    return answers;
}

const QStringList& NewsDao::newsTables()
{
    static const QStringList tables{u"newsinfo"_s, u"topicnewsinfo"_s, u"topicinfo"_s, u"newsidreaded"_s};
    return tables;
}

QStringList NewsDao::dbUpdateTo25(std::int64_t oldVersion)
{
    if (oldVersion > 24)
        return {};
    return {u"DROP TABLE if exists newsinfo"_s,     kCreateNewsInfo,     u"DROP TABLE if exists topicnewsinfo"_s,
            kCreateTopicNewsInfo,                   u"DROP TABLE if exists topicinfo"_s,
            kCreateTopicInfo,                       u"DROP TABLE if exists newsidreaded"_s,
            kCreateNewsIdReaded};
}

bool NewsDao::databaseUpdateDao(std::int64_t oldVersion)
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const QString path = database ? database->snsDatabasePath() : QString();
    if (path.isEmpty())
        return false;
    const QString templatePath =
        QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kSnsTemplate);
    return template_tables::upgradeTablesFromTemplate(path, templatePath, newsTables(), dbUpdateTo25(oldVersion), "news");
}
