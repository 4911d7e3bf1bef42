// Upgrades of the conversation-row table from older schema versions. Every value is bound: keys
// such as the headline group's "5-u" and peers' message texts never become SQL.
#include "message/db/RecentDao.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"

#include "foundation/db/DbConnection.h"

#include "platform/Log.h"

namespace {

const QString kCreateTable = QStringLiteral(
    "CREATE TABLE recent (rid integer NOT NULL PRIMARY KEY AUTOINCREMENT,\"time\" integer NOT NULL DEFAULT 0,type "
    "integer NOT NULL,uid text NOT NULL,detail text,appid integer  NOT NULL DEFAULT 0,appcode Varchar,localtime "
    "integer,original text,stick integer)");

// Row types before version 17 stored one-to-one rows under the message types.
constexpr qint64 kChatType = 0;
constexpr qint64 kSignificanceChatType = 195;

struct StoredRow {
    QString uid;
    qint64 type;
};

bool tableExists(DbConnection& db, const QString& table)
{
    auto rows = db.executeQuery(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"), {table});
    return rows && rows.value().next() && rows.value().int64(0) > 0;
}

bool hasColumn(DbConnection& db, const QString& column)
{
    auto rows = db.executeQuery(QStringLiteral("PRAGMA table_info(recent)"));
    while (rows && rows.value().next()) {
        if (rows.value().text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<StoredRow> storedRows(DbConnection& db)
{
    QList<StoredRow> rows;
    auto result = db.executeQuery(QStringLiteral("SELECT uid, type FROM recent ORDER BY time DESC"));
    while (result && result.value().next())
        rows.append({result.value().text(0), result.value().int64(1)});
    return rows;
}

bool run(DbConnection& db, const QString& sql, const QVariantList& values = {})
{
    const platform::Status ran = db.executeUpdate(sql, values);
    if (!ran)
        LOG_ERROR("recent upgrade: %@ failed: %@", sql, ran.error().localizedDescription());
    return static_cast<bool>(ran);
}

// 15: the table re-created in its current form.
bool dbUpdateTo15(DbConnection& db)
{
    return run(db, QStringLiteral("DROP TABLE if exists recent")) && run(db, kCreateTable);
}

// 17: one-to-one rows take their row type and the summary of their newest message; group rows
// the summary of theirs.
bool dbUpdateTo17(DbConnection& db, const QList<StoredRow>& rows)
{
    bool done = true;
    for (const StoredRow& row : rows) {
        if (row.type == kChatType || row.type == kSignificanceChatType) {
            done = run(db,
                       QStringLiteral("update recent set detail=(select decodemsg from msg where uidfrnd=? and type in "
                                      "(?,?) order by id desc limit 1), type=? where uid=? and type in (?,?)"),
                       {row.uid, kChatType, kSignificanceChatType, qint64(RecentInfo::FriendRow), row.uid, kChatType,
                        kSignificanceChatType})
                   && done;
        } else if (row.type == RecentInfo::GroupRow) {
            done = run(db,
                       QStringLiteral("update recent set detail=(select decodemsg from groupmsg where gid=? order by id "
                                      "desc limit 1) where uid=? and type=?"),
                       {row.uid, row.uid, qint64(RecentInfo::GroupRow)})
                   && done;
        }
    }
    return done;
}

// 19, first part: the column of the raw text, and friends' rows summarised anew from their
// newest message. Best effort, as a summary is only a display text.
void refreshFriendSummaries(DbConnection& db, const QList<StoredRow>& rows)
{
    if (!hasColumn(db, QStringLiteral("original")))
        run(db, QStringLiteral("alter table recent add column original text"));
    if (!tableExists(db, QStringLiteral("msg")))
        return;
    for (const StoredRow& row : rows) {
        if (row.type != RecentInfo::FriendRow)
            continue;
        auto newest = db.executeQuery(
            QStringLiteral("select * from msg where uidfrnd=? and type in (?,?) order by id desc limit 1"),
            {row.uid, kChatType, kSignificanceChatType});
        if (!newest || !newest.value().next())
            continue;
        const ChatMsgPtr message = MsgDao::pickMsgFromDB(newest.value());
        run(db, QStringLiteral("update recent set detail = ?, original = ? where uid=? and type=?"),
            {ChatMsgProcess::decodeMsgToString(message), message->text, row.uid, row.type});
    }
}

bool upgrade(DbConnection& db, std::int64_t oldVersion)
{
    // A database made before the table existed gets its current form, which needs no step.
    if (!tableExists(db, QStringLiteral("recent")))
        return run(db, kCreateTable);
    if (oldVersion <= 14 && !dbUpdateTo15(db))
        return false;
    const QList<StoredRow> rows = storedRows(db);
    // Step 19 reads the rows as stored before step 17 changes their types.
    if (oldVersion <= 18)
        refreshFriendSummaries(db, rows);
    if (oldVersion <= 16 && !dbUpdateTo17(db, rows))
        return false;
    if (oldVersion <= 18 && !run(db, QStringLiteral("delete from recent where type=?"), {qint64(RecentInfo::AppRow)}))
        return false;
    // 26: the pin time, unless the table has it already (step 15 made it so).
    if (oldVersion <= 25 && !hasColumn(db, QStringLiteral("stick")))
        return run(db, QStringLiteral("ALTER TABLE recent ADD COLUMN stick INTEGER DEFAULT(0)"));
    return true;
}

} // namespace

bool RecentDao::databaseUpdateDao(std::int64_t oldVersion) const
{
    const QString path = m_databasePath();
    if (path.isEmpty())
        return false;
    DbConnection db(path);
    if (const platform::Status opened = db.openMaybeEncrypto(); !opened) {
        LOG_ERROR("recent upgrade: opening the database failed: %@", opened.error().localizedDescription());
        return false;
    }
    if (!db.beginTransaction())
        return false;
    if (!upgrade(db, oldVersion)) {
        (void)db.rollback();
        LOG_ERROR("recent upgrade from %@ failed", oldVersion);
        return false;
    }
    if (const platform::Status committed = db.commit(); !committed) {
        (void)db.rollback();
        return false;
    }
    return true;
}
