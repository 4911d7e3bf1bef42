#include "sns/db/SNSDao.h"

#include "sns/db/detail/SnsDatabase.h"

#include "foundation/db/UserDatabaseCalls.h"

#include "foundation/category/StringExt.h"
#include "foundation/db/DbConnection.h"

#include "platform/Log.h"

using namespace sns_db;

namespace {

const QString kCreateFollowRelation = QStringLiteral(
    "CREATE TABLE followRelation (kivuid bigint NOT NULL PRIMARY KEY, nickname varchar(50), followIt integer, "
    "followMe integer, sn_wb_uid bigint, ts bigint, extra text)");
const QString kCreateBlackRelation = QStringLiteral(
    "CREATE TABLE blackRelation (kivuid bigint NOT NULL PRIMARY KEY, nickname varchar(50), blackIt integer, "
    "blackMe integer, sn_wb_uid bigint, ts bigint, extra text)");

const QString kInsertFollow = QStringLiteral(
    "insert into followRelation (kivuid, nickname, followIt, followMe, sn_wb_uid, ts, extra) values (?, ?, 1, 0, ?, ?, '')");
const QString kReplaceBlack = QStringLiteral(
    "replace into blackRelation (kivuid, nickname, blackIt, blackMe, sn_wb_uid, ts, extra) values (?, '', 1, 0, 0, 0, '')");

// The relation questions are asked for every message: their statements stay prepared on the
// connection.
bool rowExists(const QString& sql, std::uint64_t uid)
{
    bool found = false;
    inDatabase([&](DbConnection& db) {
        auto statement = db.cachedStatement(sql);
        if (!statement)
            return;
        auto rows = statement.value().query({u64(uid)});
        found = rows && rows.value().next();
        if (rows)
            rows.value().close();
    });
    return found;
}

bool runUpdate(const QString& sql, const QVariantList& values = {})
{
    bool done = false;
    inDatabase([&](DbConnection& db) {
        const platform::Status status = db.executeUpdate(sql, values);
        if (!status)
            LOG_ERROR("relation store update failed: %@", status.error().localizedDescription());
        done = static_cast<bool>(status);
    });
    return done;
}

// Inserts the follows, keeping a stored user's row; the records that went in. An insert refused
// as a duplicate is expected (the page overlaps what is stored) and not an error.
QList<YbQXPeopleFollowPtr> insertFollows(DbConnection& db, const QList<YbQXPeopleFollowPtr>& records, bool saveTS)
{
    QList<YbQXPeopleFollowPtr> inserted;
    auto insert = db.prepare(kInsertFollow);
    if (!insert) {
        LOG_ERROR("follow save cannot prepare: %@", insert.error().localizedDescription());
        return inserted;
    }
    for (const YbQXPeopleFollowPtr& record : records) {
        if (!record)
            continue;
        const auto ts = saveTS ? static_cast<std::uint64_t>(record->followTime) : 0;
        if (insert.value().execute({u64(record->_id), record->name, u64(0), u64(ts)}))
            inserted.append(record);
    }
    return inserted;
}

bool replaceBlacks(DbConnection& db, const QList<YbQXPeopleBlackPtr>& records)
{
    auto replace = db.prepare(kReplaceBlack);
    if (!replace) {
        LOG_ERROR("black-list save cannot prepare: %@", replace.error().localizedDescription());
        return false;
    }
    bool all = true;
    for (const YbQXPeopleBlackPtr& record : records) {
        if (record && !replace.value().execute({u64(record->_id)}))
            all = false;
    }
    return all;
}

} // namespace

SNSDao& SNSDao::instance()
{
    static SNSDao dao;
    return dao;
}

bool SNSDao::isFollowingIt(std::uint64_t uid)
{
    return rowExists(QStringLiteral("select * from followRelation where kivuid = ?"), uid);
}

bool SNSDao::isItInBlackList(std::uint64_t uid)
{
    return rowExists(QStringLiteral("select * from blackRelation where kivuid = ?"), uid);
}

bool SNSDao::markAsNotFollowIt(std::uint64_t uid)
{
    return runUpdate(QStringLiteral("delete from followRelation where kivuid = ?"), {u64(uid)});
}

bool SNSDao::markAsItNotInBlackList(std::uint64_t uid)
{
    return runUpdate(QStringLiteral("delete from blackRelation where kivuid = ?"), {u64(uid)});
}

bool SNSDao::removeAllFollowRelation()
{
    return runUpdate(QStringLiteral("delete from followRelation where 1=1"));
}

bool SNSDao::removeAllBlackListRelation()
{
    return runUpdate(QStringLiteral("delete from blackRelation where 1=1"));
}

QList<std::uint64_t> SNSDao::getFollowUid()
{
    QList<std::uint64_t> uids;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select kivuid from followRelation order by ts desc"));
        while (rows && rows.value().next())
            uids.append(static_cast<std::uint64_t>(rows.value().int64(0)));
    });
    return uids;
}

QList<DetailUserInfoPtr> SNSDao::getFollowWithOffset(std::uint64_t offset, std::uint64_t amount)
{
    QList<DetailUserInfoPtr> follows;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select kivuid, nickname from followRelation order by ts desc limit ? offset ?"),
                                    {u64(amount), u64(offset)});
        while (rows && rows.value().next()) {
            auto user = std::make_shared<DetailUserInfo>();
            user->qwUid = static_cast<std::uint64_t>(rows.value().int64(0));
            user->strNickName = rows.value().text(1);
            follows.append(user);
        }
    });
    return follows;
}

std::uint64_t SNSDao::getMaxTimeStampOfFollowChange()
{
    std::uint64_t newest = 0;
    inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select ts from followRelation order by ts desc limit 1"));
        if (rows && rows.value().next())
            newest = static_cast<std::uint64_t>(rows.value().int64(0));
    });
    return newest;
}

QList<YbQXPeopleFollowPtr> SNSDao::saveFollowItRelation(const QList<YbQXPeopleFollowPtr>& records, bool saveTS)
{
    QList<YbQXPeopleFollowPtr> inserted;
    // Committed whatever single inserts were refused: those users were stored already.
    inTransaction([&](DbConnection& db) {
        inserted = insertFollows(db, records, saveTS);
        return true;
    });
    return inserted;
}

QList<YbQXPeopleFollowPtr> SNSDao::addFollowItRelationFromFragment(const QList<YbQXPeopleFollowPtr>& records, bool saveTS)
{
    return saveFollowItRelation(QList<YbQXPeopleFollowPtr>(records), saveTS);
}

bool SNSDao::saveFollowItRelationChange(const QList<YbQXPeopleFollowChangePtr>& changes)
{
    return inTransaction([&](DbConnection& db) {
        std::uint64_t newest = 0;
        std::uint64_t newestFollowTime = 0;
        std::uint64_t newestFollowed = 0;
        bool all = true;
        for (const YbQXPeopleFollowChangePtr& change : changes) {
            if (!change)
                continue;
            const std::uint64_t ts = unsignedLongLongValue(change->timeStr);
            const std::uint64_t uid = change->user ? change->user->uid : 0;
            platform::Status done;
            if (change->changeType == YbQXPeopleFollowChange::kFollowed) {
                done = db.executeUpdate(QStringLiteral("replace into followRelation (kivuid, nickname, followIt, followMe, "
                                                       "sn_wb_uid, ts, extra) values (?, '', 1, 0, ?, ?, '')"),
                                        {u64(uid), u64(change->weiboUid), u64(ts)});
                if (ts > newestFollowTime) {
                    newestFollowTime = ts;
                    newestFollowed = uid;
                }
            } else {
                done = db.executeUpdate(QStringLiteral("delete from followRelation where kivuid=?"), {u64(uid)});
            }
            all = all && done;
            newest = std::max(newest, ts);
        }
        if (newestFollowed != 0)
            all = db.executeUpdate(QStringLiteral("update followRelation set ts = ? where kivuid = ?"),
                                   {u64(newest), u64(newestFollowed)}) && all;
        if (!all)
            LOG_ERROR("follow changes: a statement failed, the page is committed as far as it went");
        return true;
    });
}

bool SNSDao::saveItInBlackListRelation(const QList<YbQXPeopleBlackPtr>& records)
{
    bool all = false;
    inTransaction([&](DbConnection& db) {
        all = replaceBlacks(db, records);
        return true;
    });
    return all;
}

QList<YbQXPeopleBlackPtr> SNSDao::addItInBlackListRelationFromFragment(const QList<YbQXPeopleBlackPtr>& records)
{
    saveItInBlackListRelation(records);
    return records;
}

bool SNSDao::replaceFollowItRelation(const QList<YbQXPeopleFollowPtr>& records)
{
    return inTransaction([&](DbConnection& db) {
        if (!db.executeUpdate(QStringLiteral("delete from followRelation where 1=1")))
            return false;
        // A duplicate within the list keeps its first row; any other refusal undoes the swap.
        QList<YbQXPeopleFollowPtr> unique;
        QSet<std::uint64_t> seen;
        for (const YbQXPeopleFollowPtr& record : records) {
            if (record && !seen.contains(record->_id)) {
                seen.insert(record->_id);
                unique.append(record);
            }
        }
        return insertFollows(db, unique, true).size() == unique.size();
    });
}

bool SNSDao::replaceItInBlackListRelation(const QList<YbQXPeopleBlackPtr>& records)
{
    return inTransaction([&](DbConnection& db) {
        return db.executeUpdate(QStringLiteral("delete from blackRelation where 1=1")) && replaceBlacks(db, records);
    });
}

bool SNSDao::databaseUpdateDao(std::int64_t oldVersion)
{
    return user_db::upgradeTablesFromUserTemplate({QStringLiteral("followRelation"), QStringLiteral("blackRelation")},
                         [oldVersion](const QStringList& made) {
                             const QStringList steps = dbUpdateTo22(oldVersion);
                             QStringList kept;
                             // A table made just now is the template's: its step would only drop it again.
                             for (qsizetype i = 0; i + 1 < steps.size(); i += 2) {
                                 const QString table = i == 0 ? QStringLiteral("followRelation") : QStringLiteral("blackRelation");
                                 if (!made.contains(table))
                                     kept << steps.at(i) << steps.at(i + 1);
                             }
                             return kept;
                         },
                         "relation store");
}

QStringList SNSDao::dbUpdateTo22(std::int64_t oldVersion)
{
    if (oldVersion > 21)
        return {};
    return {QStringLiteral("DROP TABLE if exists followRelation"), kCreateFollowRelation,
            QStringLiteral("DROP TABLE if exists blackRelation"), kCreateBlackRelation};
}
