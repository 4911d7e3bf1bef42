#include "weibo/db/WeiboDao.h"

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

const QString kCreateDraft = u"CREATE TABLE draft(uid INTEGER NOT NULL,time TEXT NOT NULL PRIMARY KEY UNIQUE,"
                             "content TEXT,at TEXT,picture TEXT,show BOOL,has3dpicture INTEGER)"_s;

bool inTransaction(const WeiboDao::QueuePtr& queue, const std::function<bool(DbConnection&)>& block)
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

bool runOne(const WeiboDao::QueuePtr& queue, const QString& sql, const QVariantList& values = {})
{
    return inTransaction(queue, [&](DbConnection& db) { return db.executeUpdate(sql, values).ok(); });
}

QVariant textOrNull(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

bool isListKnown(quint64 uid, quint64 type)
{
    return uid != 0 && type <= WeiboDao::kMaxListCode;
}

} // namespace

WeiboDao::QueuePtr WeiboDao::dbQueue()
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->snsDatabaseQueue() : nullptr;
}

QStringList WeiboDao::dbUpdateTo25(std::int64_t oldVersion)
{
    if (oldVersion > 24)
        return {};
    return {u"DROP TABLE if exists draft"_s, kCreateDraft};
}

bool WeiboDao::databaseUpdateDao(std::int64_t oldVersion)
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    const QString path = database ? database->snsDatabasePath() : QString();
    if (path.isEmpty())
        return false;
    const QString templatePath =
        QDir(platform::Bundle::mainBundle().resourcePath()).filePath(DatabaseInterfaceInstance::kSnsTemplate);
    // `draft` first: the step's two statements belong to it.
    return template_tables::upgradeTablesFromTemplate(path, templatePath, {u"draft"_s, u"weibo"_s},
                                                      dbUpdateTo25(oldVersion), "microblog");
}

std::optional<QStringList> WeiboDao::getCacheWithUid(quint64 uid, quint64 type, const QueuePtr& queue)
{
    if (!isListKnown(uid, type) || !queue)
        return std::nullopt;
    QStringList contents;
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(u"SELECT content FROM weibo WHERE uid=? AND type=?"_s, {uid, type});
        if (!rows)
            return;
        while (rows.value().next())
            contents << rows.value().text(0);
    });
    if (contents.isEmpty())
        return std::nullopt;
    return contents;
}

bool WeiboDao::updateCacheWithUid(quint64 uid, quint64 type, const QStringList& contents, const QueuePtr& queue)
{
    if (!isListKnown(uid, type) || contents.isEmpty())
        return false;
    // The old rows go only with the new ones in: one transaction.
    return inTransaction(queue, [&](DbConnection& db) {
        if (!db.executeUpdate(u"DELETE FROM weibo WHERE uid=? AND type=?"_s, {uid, type}))
            return false;
        for (const QString& content : contents) {
            if (!db.executeUpdate(u"INSERT INTO weibo VALUES (?, ?, ?)"_s, {uid, type, content}))
                return false;
        }
        return true;
    });
}

bool WeiboDao::clearAllCache(const QueuePtr& queue)
{
    return runOne(queue, u"DELETE FROM weibo"_s);
}

bool WeiboDao::addDraftWithUid(quint64 uid, const DraftObject& draft, const QueuePtr& queue)
{
    const bool stored = runOne(queue, u"INSERT INTO draft VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                               {uid, draft.time, textOrNull(draft.content), textOrNull(draft.at), textOrNull(draft.pic),
                                draft.show ? 1 : 0, draft.has3dPicture});
    if (!stored)
        LOG_ERROR("插入数据库失败");
    return stored;
}

bool WeiboDao::deleteDraftWithTime(const QString& time, const QueuePtr& queue)
{
    return runOne(queue, u"DELETE FROM draft WHERE time=?"_s, {time});
}

bool WeiboDao::deleteAllDraftWithUid(quint64 uid, const QueuePtr& queue)
{
    return runOne(queue, u"DELETE FROM draft where uid=?"_s, {uid});
}

std::optional<QList<DraftObjectPtr>> WeiboDao::getAllDraftWithUid(quint64 uid, const QueuePtr& queue)
{
    if (!queue)
        return std::nullopt;
    QList<DraftObjectPtr> drafts;
    queue->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(u"SELECT * FROM draft where uid=? ORDER BY time DESC"_s, {uid});
        if (!rows)
            return;
        DbResultSet& row = rows.value();
        while (row.next()) {
            auto draft = std::make_shared<DraftObject>();
            draft->time = row.text(u"time"_s);
            draft->content = row.text(u"content"_s);
            draft->at = row.text(u"at"_s);
            draft->pic = row.text(u"picture"_s);
            draft->show = row.int64(row.columnIndex(u"show"_s)) != 0;
            draft->has3dPicture = row.int64(row.columnIndex(u"has3dpicture"_s));
            drafts << draft;
        }
    });
    if (drafts.isEmpty())
        return std::nullopt;
    return drafts;
}
