#include "square/db/SquareDao.h"

#include "foundation/category/JsonExt.h"
#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/db/TemplateTables.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

const QString kReplacePost = u"REPLACE INTO post(id, user, scope, praiseNum, commentNum, article, isMoreActicle, "
                             "imageURLs, isPraised, active, time, comments) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"_s;

QString jsonText(const QVariant& value)
{
    return JSONRepresentationExt(value);
}

// A JSON text column as bound: null for nothing.
QVariant textOrNull(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

// Runs the block in one transaction on the queue; false when it failed or the block reported a
// failure, in which case the transaction is rolled back.
bool inTransaction(const std::shared_ptr<DbQueue>& queue, const std::function<bool(DbConnection&)>& block)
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

QStringList imageURLsFromColumn(const QString& text)
{
    QStringList urls;
    for (const QVariant& url : JSONValueExt(text).toList())
        urls << url.toString();
    return urls;
}

template<typename T>
std::shared_ptr<T> recordFromColumn(const QString& text)
{
    auto mapped = forum::mapObject<T>(JSONValueExt(text));
    return mapped ? std::move(mapped).value() : nullptr;
}

} // namespace

std::shared_ptr<DbQueue> SquareDao::snsDatabaseQueue()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->snsDatabaseQueue() : nullptr;
}

std::shared_ptr<SquareInfo> SquareDao::getSquareInfo()
{
    return getSquareInfo(snsDatabaseQueue());
}

std::shared_ptr<SquareInfo> SquareDao::getSquareInfo(const std::shared_ptr<DbQueue>& queue)
{
    if (!queue)
        return nullptr;
    QString content;
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(u"SELECT content FROM square"_s);
        if (rows && rows.value().next())
            content = rows.value().text(u"content"_s);
    });
    if (content.isEmpty())
        return nullptr;
    return SquareInfo::fromJSON(JSONValueExt(content));
}

bool SquareDao::saveSquareInfo(const std::shared_ptr<SquareInfo>& info)
{
    return saveSquareInfo(info, snsDatabaseQueue());
}

bool SquareDao::saveSquareInfo(const std::shared_ptr<SquareInfo>& info, const std::shared_ptr<DbQueue>& queue)
{
    if (!info)
        return false;
    SquareInfo stored = *info;
    // The data-bundle banner has no text of its kind (it would read back as kind 0); each refresh
    // adds it again.
    stored.banners.removeIf([](const std::shared_ptr<BannerInfo>& banner) {
        return banner && banner->scopeType == BannerInfo::ScopeTypeDataBundle;
    });
    const QString content = jsonText(stored.JSONDictionary());
    if (content.isEmpty())
        return false;
    return inTransaction(queue, [&](DbConnection& db) {
        const bool deleted = static_cast<bool>(db.executeUpdate(u"delete from square"_s));
        const bool inserted = deleted && static_cast<bool>(db.executeUpdate(u"insert into square(content) values(?)"_s, {content}));
        return deleted && inserted;
    });
}

std::shared_ptr<PostList> SquareDao::getMyRSSPostList()
{
    auto list = std::make_shared<PostList>();
    const std::shared_ptr<DbQueue> queue = snsDatabaseQueue();
    if (!queue)
        return list;
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(u"SELECT id,user,scope,praiseNum,commentNum,article,isMoreActicle,imageURLs,isPraised,"
                                    "active,time,comments FROM post order by active desc"_s);
        if (rows) {
            DbResultSet& row = rows.value();
            while (row.next()) {
                auto item = std::make_shared<PostWithComment>();
                item->active = quint64(row.value(u"active"_s).toLongLong());
                auto post = std::make_shared<PostInfo>();
                post->postId = quint64(row.value(u"id"_s).toLongLong());
                post->praiseNum = quint64(row.value(u"praiseNum"_s).toLongLong());
                post->commentNum = quint64(row.value(u"commentNum"_s).toLongLong());
                post->article = row.text(u"article"_s);
                post->isMoreArticle = row.value(u"isMoreActicle"_s).toLongLong() != 0;
                post->isPraised = row.value(u"isPraised"_s).toLongLong() != 0;
                post->time = quint64(row.value(u"time"_s).toLongLong());
                post->imageURLs = imageURLsFromColumn(row.text(u"imageURLs"_s));
                post->user = recordFromColumn<SquareUserInfo>(row.text(u"user"_s));
                post->scope = recordFromColumn<ScopeInfo>(row.text(u"scope"_s));
                item->postInfo = std::move(post);
                item->comments = square_json::commentsFromJSON(JSONValueExt(row.text(u"comments"_s)));
                list->posts << item;
            }
        }
        auto range = db.executeQuery(u"SELECT min(active) as minActive,max(active) as maxActive FROM post"_s);
        if (range && range.value().next()) {
            list->minActive = quint64(range.value().value(u"minActive"_s).toLongLong());
            list->maxActive = quint64(range.value().value(u"maxActive"_s).toLongLong());
        }
    });
    list->count = quint64(list->posts.size());
    return list;
}

bool SquareDao::saveRSSPost(const std::shared_ptr<PostWithComment>& item, DbConnection& db)
{
    if (!item || !item->postInfo)
        return false;
    const PostInfo& post = *item->postInfo;
    QVariantList imageURLs;
    for (const QString& url : post.imageURLs)
        imageURLs << url;
    const QVariantList values{
        square_json::unsignedValue(post.postId),
        textOrNull(post.user ? jsonText(post.user->JSONDictionary()) : QString()),
        textOrNull(post.scope ? jsonText(post.scope->JSONDictionary()) : QString()),
        square_json::unsignedValue(post.praiseNum),
        square_json::unsignedValue(post.commentNum),
        textOrNull(post.article),
        post.isMoreArticle,
        textOrNull(jsonText(imageURLs)),
        post.isPraised,
        square_json::unsignedValue(item->active),
        square_json::unsignedValue(post.time),
        textOrNull(jsonText(square_json::commentsJSON(item->comments))),
    };
    const platform::Status replaced = db.executeUpdate(kReplacePost, values);
    if (!replaced)
        LOG_ERROR("square post %llu not stored: %@", post.postId, replaced.error().localizedDescription());
    return replaced.ok();
}

bool SquareDao::saveRSSPost(const std::shared_ptr<PostWithComment>& item)
{
    if (!item)
        return false;
    return inTransaction(snsDatabaseQueue(), [&](DbConnection& db) { return saveRSSPost(item, db); });
}

bool SquareDao::batchSaveRSSPost(const QList<std::shared_ptr<PostWithComment>>& items)
{
    return inTransaction(snsDatabaseQueue(), [&](DbConnection& db) {
        for (const auto& item : items) {
            if (!saveRSSPost(item, db))
                return false;
        }
        return true;
    });
}

bool SquareDao::deleteRSSPostById(quint64 postId)
{
    return batchDeleteRSSPostByIds({postId});
}

bool SquareDao::batchDeleteRSSPostByIds(const QList<quint64>& postIds)
{
    // One statement per chunk, its ids bound to an IN list of "?" (well under SQLite's limit
    // of bound values).
    constexpr qsizetype kIdsPerStatement = 500;
    return inTransaction(snsDatabaseQueue(), [&](DbConnection& db) {
        for (qsizetype start = 0; start < postIds.size(); start += kIdsPerStatement) {
            const QList<quint64> chunk = postIds.mid(start, kIdsPerStatement);
            QStringList marks;
            QVariantList values;
            for (quint64 postId : chunk) {
                marks << u"?"_s;
                values << square_json::unsignedValue(postId);
            }
            if (!db.executeUpdate(u"delete from post where id in (%1)"_s.arg(marks.join(u',')), values))
                return false;
        }
        return true;
    });
}

bool SquareDao::deleteAllRSSPost()
{
    return inTransaction(snsDatabaseQueue(), [](DbConnection& db) { return db.executeUpdate(u"delete from post"_s).ok(); });
}

const QStringList& SquareDao::squareTables()
{
    static const QStringList tables{u"square"_s, u"post"_s};
    return tables;
}

QStringList SquareDao::dbUpdateTo25(std::int64_t oldVersion)
{
    if (oldVersion > 24)
        return {};
    return {u"DROP TABLE if exists square"_s, u"CREATE TABLE square (content text)"_s, u"DROP TABLE if exists post"_s,
            u"CREATE TABLE post (id integer  PRIMARY KEY,user text,scope text,praiseNum integer DEFAULT 0,commentNum integer "
            "DEFAULT 0,article text,imageURLs text,isMoreActicle boolean DEFAULT 'false',isPraised boolean DEFAULT "
            "'false',active integer DEFAULT 0,comments text,time integer DEFAULT 0)"_s};
}

bool SquareDao::databaseUpdateDao(std::int64_t oldVersion)
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const QString path = database ? database->snsDatabasePath() : QString();
    if (path.isEmpty())
        return false;
    const QString templatePath =
        QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kSnsTemplate);
    return template_tables::upgradeTablesFromTemplate(path, templatePath, squareTables(), dbUpdateTo25(oldVersion), "square");
}
