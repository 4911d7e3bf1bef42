#include "backpack/core/BackpackDao.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "foundation/db/DbResultSet.h"
#include "foundation/db/UserDatabaseCalls.h"

#include "platform/Log.h"

namespace {

const QString kSelectAll = QStringLiteral("SELECT * FROM bpitemtypelist ");
// [thankmsg] is written empty, not NULL: the texts live in [jsonstr].
const QString kNoThankText = QStringLiteral("");

// A bound value for an unsigned 64-bit column; SQLite keeps integers signed.
QVariant stored(std::uint64_t value)
{
    return QVariant::fromValue<qint64>(static_cast<qint64>(value));
}

QVariant stored(std::int64_t value)
{
    return QVariant::fromValue<qint64>(value);
}

} // namespace

BackpackDao& BackpackDao::instance()
{
    static BackpackDao dao;
    return dao;
}

bool BackpackDao::databaseUpdateDao(std::int64_t oldVersion) const
{
    return user_db::upgradeTablesFromUserTemplate(
        {kTable},
        [oldVersion](const QStringList& made) { return made.contains(kTable) ? QStringList() : dbUpdateTo21(oldVersion); },
        "backpack");
}

QStringList BackpackDao::dbUpdateTo21(std::int64_t oldVersion)
{
    if (oldVersion > 20)
        return {};
    return {QStringLiteral("DROP TABLE if exists bpitemtypelist"), kCreateTable};
}

bool BackpackDao::addRecord(const QList<BpItemTypeList>& records) const
{
    if (records.isEmpty())
        return false;
    bool last = false;
    // One transaction for the whole refresh; a record whose statement fails is skipped, as
    // without one, and the others are kept.
    const bool committed = user_db::inTransaction(user_db::currentUserQueue(), [&](DbConnection& db) {
        for (const BpItemTypeList& record : records)
            last = isRecordExist(db, record.itemtype) ? updateRecord(db, record) : insertRecord(db, record);
        return true;
    });
    return committed && last;
}

bool BackpackDao::isRecordExist(std::int64_t itemType) const
{
    bool exists = false;
    user_db::inDatabase(user_db::currentUserQueue(), [&](DbConnection& db) { exists = isRecordExist(db, itemType); });
    return exists;
}

bool BackpackDao::insertRecord(const BpItemTypeList& record) const
{
    bool done = false;
    user_db::inDatabase(user_db::currentUserQueue(), [&](DbConnection& db) { done = insertRecord(db, record); });
    return done;
}

bool BackpackDao::updateRecord(const BpItemTypeList& record) const
{
    bool done = false;
    user_db::inDatabase(user_db::currentUserQueue(), [&](DbConnection& db) { done = updateRecord(db, record); });
    return done;
}

QHash<std::int64_t, BpItemTypeListPtr> BackpackDao::getAllItemTypeListOnMainThread() const
{
    QHash<std::int64_t, BpItemTypeListPtr> types;
    user_db::inDatabase(user_db::currentUserQueue(), [&](DbConnection& db) {
        auto rows = db.executeQuery(kSelectAll);
        if (!rows) {
            LOG_ERROR("item types cannot be read: %@", rows.error().localizedDescription());
            return;
        }
        while (rows.value().next()) {
            auto record = std::make_shared<BpItemTypeList>();
            const DbResultSet& row = rows.value();
            record->itemtype = row.value(QStringLiteral("itemtype")).toLongLong();
            record->monopoly = row.value(QStringLiteral("monopoly")).toLongLong();
            record->save_time = row.value(QStringLiteral("save_time")).toLongLong();
            record->icontime = row.value(QStringLiteral("icontime")).toULongLong();
            record->updatetime = row.value(QStringLiteral("updatetime")).toULongLong();
            record->iconurl = row.text(QStringLiteral("iconurl"));
            record->title = row.text(QStringLiteral("title"));
            record->desc = row.text(QStringLiteral("desc"));
            record->givemsg = row.text(QStringLiteral("givemsg"));
            record->jsonstr = row.text(QStringLiteral("jsonstr"));
            record->thankmsgArr = BpItemTypeList::thankMessagesOfJson(record->jsonstr);
            types.insert(record->itemtype, record);
        }
    });
    return types;
}

std::uint64_t BackpackDao::getItemMaxTime() const
{
    return static_cast<std::uint64_t>(user_db::firstInteger(
        user_db::currentUserQueue(), QStringLiteral("SELECT MAX(updatetime) updatetime FROM bpitemtypelist "), {}));
}

bool BackpackDao::isRecordExist(DbConnection& db, std::int64_t itemType)
{
    auto rows = db.executeQuery(QStringLiteral("SELECT * FROM bpitemtypelist WHERE itemtype=? "), {stored(itemType)});
    return rows && rows.value().next();
}

bool BackpackDao::insertRecord(DbConnection& db, const BpItemTypeList& record)
{
    const platform::Status done = db.executeUpdate(
        QStringLiteral("INSERT INTO bpitemtypelist(itemtype,monopoly,save_time,icontime,iconurl,title,desc,thankmsg,"
                       "givemsg,updatetime,jsonstr) values(?,?,?,?,?,?,?,?,?,?,?)"),
        {stored(record.itemtype), stored(record.monopoly), stored(record.save_time), stored(record.icontime),
         record.iconurl, record.title, record.desc, kNoThankText, record.givemsg, stored(record.updatetime),
         record.jsonstr});
    if (!done)
        LOG_ERROR("item type %@ cannot be stored: %@", record.itemtype, done.error().localizedDescription());
    return static_cast<bool>(done);
}

bool BackpackDao::updateRecord(DbConnection& db, const BpItemTypeList& record)
{
    const platform::Status done = db.executeUpdate(
        QStringLiteral("UPDATE bpitemtypelist SET monopoly=?,save_time=?,icontime=?,iconurl=?,title=?,desc=?,thankmsg=?,"
                       "givemsg=?,updatetime=?,jsonstr=? WHERE itemtype=? "),
        {stored(record.monopoly), stored(record.save_time), stored(record.icontime), record.iconurl, record.title,
         record.desc, kNoThankText, record.givemsg, stored(record.updatetime), record.jsonstr, stored(record.itemtype)});
    if (!done)
        LOG_ERROR("item type %@ cannot be updated: %@", record.itemtype, done.error().localizedDescription());
    return static_cast<bool>(done);
}
