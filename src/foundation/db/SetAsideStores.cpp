#include "foundation/db/SetAsideStores.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbError.h"
#include "foundation/db/StoreKeys.h"
#include "foundation/db/detail/DatabaseFiles.h"

#include "platform/Log.h"

#include <QVariantMap>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <ranges>

using namespace std::chrono_literals;

namespace {

// The look-up that finds a row of the store in use standing for the same message or
// conversation as a row of the store set aside: SQL with `?` and the values it binds.
struct SameRow {
    QString sql;
    QVariantList values;
};

using Row = QVariantMap; // column name -> value, as read from the store set aside

// The statement "SELECT <rowId> FROM <table> WHERE a IS ? AND b IS ? ..." over the row's values:
// IS, since columns the program leaves empty hold NULL on both sides.
SameRow sameIn(const QString& table, const QString& rowId, const Row& row, const QStringList& columns)
{
    QStringList conditions;
    QVariantList values;
    for (const QString& column : columns) {
        conditions.append(QStringLiteral("\"%1\" IS ?").arg(column));
        values.append(row.value(column, QVariant::fromValue(nullptr)));
    }
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(rowId, table, conditions.join(QStringLiteral(" AND "))), values};
}

qint64 number(const Row& row, const QString& column)
{
    return row.value(column).toLongLong();
}

// A one-to-one message is the one of its acknowledgement id, else of its offline id, sought in
// both columns; one with neither (never acknowledged) is the one equal in every part the
// message service compares.
SameRow sameChatMessage(const Row& row)
{
    const qint64 ackId = number(row, QStringLiteral("ackid"));
    const qint64 key = ackId != 0 ? ackId : number(row, QStringLiteral("omsid"));
    if (key != 0)
        return {QStringLiteral("SELECT id FROM msg WHERE ackid=? OR omsid=?"), {key, key}};
    return sameIn(QStringLiteral("msg"), QStringLiteral("id"), row,
                  {QStringLiteral("uidfrom"), QStringLiteral("uidto"), QStringLiteral("time"), QStringLiteral("type"),
                   QStringLiteral("subtype"), QStringLiteral("msg"), QStringLiteral("appid"), QStringLiteral("appcode")});
}

// A group's (or a public account's) message is the one of its server id in its group; one not
// sent yet has no server id and is the one of the same time, kind and content.
std::function<SameRow(const Row&)> sameGroupMessageOf(const QString& table)
{
    return [table](const Row& row) {
        if (number(row, QStringLiteral("msgid")) > 0)
            return sameIn(table, QStringLiteral("id"), row, {QStringLiteral("gid"), QStringLiteral("msgid")});
        return sameIn(table, QStringLiteral("id"), row,
                      {QStringLiteral("gid"), QStringLiteral("msgid"), QStringLiteral("time"), QStringLiteral("type"),
                       QStringLiteral("content")});
    };
}

// A system notice is the one equal in every part the notice store compares.
SameRow sameSystemNotice(const Row& row)
{
    return sameIn(QStringLiteral("sysmsg"), QStringLiteral("id"), row,
                  {QStringLiteral("ackid"), QStringLiteral("omsid"), QStringLiteral("time"), QStringLiteral("type"),
                   QStringLiteral("msgid"), QStringLiteral("uidfrom"), QStringLiteral("uidto"), QStringLiteral("multiid"),
                   QStringLiteral("multidesc"), QStringLiteral("msg"), QStringLiteral("gid"), QStringLiteral("gType"),
                   QStringLiteral("gapprvtype"), QStringLiteral("gapprvstr")});
}

// A conversation row is the one of its peer and kind.
SameRow sameConversation(const Row& row)
{
    return sameIn(QStringLiteral("recent"), QStringLiteral("rid"), row, {QStringLiteral("uid"), QStringLiteral("type")});
}

struct MergedTable {
    QString name;
    QString rowId; // the row id column: each store numbers its rows itself
    std::function<SameRow(const Row&)> sameRow;
    // Where both stores have the row: whether the later state of the store set aside replaces
    // the one in use (a conversation's last message and time), else the row in use stays.
    bool laterReplaces = false;
};

// The chat history of the user store: its messages of every kind and its conversation rows.
const QList<MergedTable>& mergedTables()
{
    static const QList<MergedTable> tables{
        {QStringLiteral("msg"), QStringLiteral("id"), sameChatMessage},
        {QStringLiteral("groupmsg"), QStringLiteral("id"), sameGroupMessageOf(QStringLiteral("groupmsg"))},
        {QStringLiteral("pspmsg"), QStringLiteral("id"), sameGroupMessageOf(QStringLiteral("pspmsg"))},
        {QStringLiteral("sysmsg"), QStringLiteral("id"), sameSystemNotice},
        {QStringLiteral("recent"), QStringLiteral("rid"), sameConversation, true},
    };
    return tables;
}

// The table's columns; none when the store has no such table.
platform::Result<QStringList> columnsOf(DbConnection& db, const QString& table)
{
    auto rows = db.executeQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    if (!rows)
        return rows.error();
    QStringList columns;
    while (rows.value().next())
        columns.append(rows.value().text(1));
    if (!rows.value().status())
        return rows.value().status().error();
    return columns;
}

QString quoted(const QStringList& columns)
{
    QStringList names;
    for (const QString& column : columns)
        names.append(u'"' + column + u'"');
    return names.join(u',');
}

// The id of the first row the look-up finds; nothing when none.
platform::Result<std::optional<qint64>> firstId(DbConnection& db, const SameRow& same)
{
    platform::Result<DbStatement> statement = db.cachedStatement(same.sql);
    if (!statement)
        return statement.error();
    platform::Result<DbResultSet> rows = statement.value().query(same.values);
    if (!rows)
        return rows.error();
    std::optional<qint64> first;
    if (rows.value().next())
        first = rows.value().int64(0);
    else if (!rows.value().status())
        return rows.value().status().error();
    rows.value().close();
    return first;
}

// Copies the rows of one table that the store in use lacks; answers how many. The columns are
// those both stores have (the store set aside may be of an older schema), which are names of the
// schema in use and never from the file set aside alone.
platform::Result<int> mergeTable(DbConnection& into, DbConnection& from, const MergedTable& table)
{
    const platform::Result<QStringList> ours = columnsOf(into, table.name);
    if (!ours)
        return ours.error();
    if (ours.value().isEmpty())
        return dberror::make(SQLITE_ERROR, QStringLiteral("the store in use has no table %1").arg(table.name));
    const platform::Result<QStringList> theirs = columnsOf(from, table.name);
    if (!theirs)
        return theirs.error();
    QStringList common;
    for (const QString& column : ours.value()) {
        if (column != table.rowId && theirs.value().contains(column))
            common.append(column);
    }
    if (common.isEmpty())
        return 0; // a store of a schema before this table: nothing of it to merge

    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table.name, quoted(common), QStringList(common.size(), QStringLiteral("?")).join(u','));
    QStringList assignments;
    for (const QString& column : common)
        assignments.append(QStringLiteral("\"%1\"=?").arg(column));
    const QString replaceOlder =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3=? AND time<?").arg(table.name, assignments.join(u','), table.rowId);

    // In the order they were stored, so the rows keep it in the store in use.
    auto rows = from.executeQuery(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(quoted(common), table.name, table.rowId));
    if (!rows)
        return rows.error();
    DbResultSet& read = rows.value();
    int added = 0;
    while (read.next()) {
        Row row;
        QVariantList values;
        for (int column = 0; column < common.size(); ++column) {
            row.insert(common.at(column), read.value(column));
            values.append(read.value(column));
        }
        const platform::Result<std::optional<qint64>> same = firstId(into, table.sameRow(row));
        if (!same)
            return same.error();
        const std::optional<qint64>& found = same.value();
        platform::Status written;
        if (!found) {
            written = into.executeKept(insert, values);
            ++added;
        } else if (table.laterReplaces) {
            written = into.executeKept(replaceOlder, values + QVariantList{*found, row.value(QStringLiteral("time"))});
        }
        if (!written)
            return written.error();
    }
    if (!read.status())
        return read.status().error();
    return added;
}

// Everything of the store set aside merged into the store in use in one transaction: whole, or
// nothing of it.
platform::Status mergeStore(const QString& path, const QString& aside, const QByteArray& passphrase)
{
    DbConnection into(path);
    if (platform::Status opened = into.openMaybeEncrypto(); !opened)
        return opened;
    into.setMaxBusyRetryTimeInterval(10s);
    DbConnection from(aside);
    if (platform::Status opened = from.open(DbConnection::kOpenReadWrite); !opened)
        return opened;
    if (platform::Status keyed = from.setKey(passphrase); !keyed)
        return keyed;
    if (platform::Status begun = into.beginTransaction(); !begun)
        return begun;
    QStringList merged;
    for (const MergedTable& table : mergedTables()) {
        const platform::Result<int> added = mergeTable(into, from, table);
        if (!added) {
            (void)into.rollback();
            return added.error();
        }
        merged.append(QStringLiteral("%1 %2").arg(added.value()).arg(table.name));
    }
    if (platform::Status committed = into.commit(); !committed)
        return committed;
    LOG_INFO(u"the history of %@ is merged into %@: %@", aside, path, merged.join(QStringLiteral(", ")));
    return {};

}

// The file goes after its companions: a removal cut short leaves the store whole, to be merged
// again (finding all of it there already), never a log without its file.
platform::Status removeWithCompanions(const QString& aside)
{
    const QStringList files = dbfiles::withCompanions(aside);
    for (const QString& file : files | std::views::reverse) {
        if (platform::Status removed = dbfiles::removeIfPresent(file); !removed)
            return removed;
    }
    return {};
}

} // namespace

int set_aside_stores::mergeInto(const QString& path)
{
    int merged = 0;
    // Oldest first, so a conversation ends with its latest state.
    const QStringList asides = StoreKeys::storesSetAside(path);
    for (const QString& aside : asides | std::views::reverse) {
        const platform::Result<std::optional<QByteArray>> passphrase = StoreKeys::passphraseOpening(aside);
        if (!passphrase) {
            LOG_ERROR(u"cannot tell the key of %@: %@", aside, passphrase.error().localizedDescription());
            continue;
        }
        if (!passphrase.value())
            continue; // kept for a start with its key
        if (platform::Status done = mergeStore(path, aside, *passphrase.value()); !done) {
            LOG_ERROR(u"cannot merge the history of %@ into %@, kept for the next start: %@", aside, path,
                      done.error().localizedDescription());
            continue;
        }
        if (platform::Status removed = removeWithCompanions(aside); !removed) {
            LOG_ERROR(u"the history of %@ is merged, but it cannot be removed: %@", aside, removed.error().localizedDescription());
            continue;
        }
        ++merged;
    }
    return merged;
}
