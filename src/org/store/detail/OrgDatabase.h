#pragma once

#include "user/core/DetailUserInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;
class DbResultSet;

// How the organisation stores reach the current user's database and bind their values.
namespace org_db {

// Runs the block on the current user database's queue and waits; false (block not run) when
// no user database is open.
bool inDatabase(const std::function<void(DbConnection&)>& block);
// Runs the block in one transaction that always commits; false when no database is open or
// the transaction could not begin or commit.
bool inTransaction(const std::function<void(DbConnection&)>& block);
// Runs the statements in one block (or one transaction): true when the block ran and they
// answered true.
bool runAll(bool inTransaction, const std::function<bool(DbConnection&)>& statements);
// Runs the statement once per record in one block (or one transaction), going on after a
// failure: true when every one succeeded. An empty list runs nothing and succeeds.
template<typename Record>
bool forEachRecord(const QList<std::shared_ptr<Record>>& records, bool inTransaction,
                   const std::function<bool(DbConnection&, const Record&)>& statement)
{
    if (records.isEmpty())
        return true;
    return runAll(inTransaction, [&](DbConnection& db) {
        bool all = true;
        for (const auto& record : records)
            all = record && statement(db, *record) && all;
        return all;
    });
}
// One statement on the connection; whether it succeeded.
bool run(DbConnection& db, const QString& sql, const QVariantList& values);
// Writes the row as "REPLACE INTO " + `into` would (`into` names the table, its columns and
// the VALUES placeholders); whether it succeeded. A REPLACE keeps a statement journal of every
// page it changes, in case it fails after deleting the row it replaces, and on the encrypted
// file each journalled page is encrypted once more: a class tree's 30,000 students took
// seconds. An insert checks its keys before it writes and needs none, so the row is inserted,
// and only a row whose key is already stored (or that could not be inserted) is written by the
// REPLACE. Both are the connection's kept statements.
bool replaceRow(DbConnection& db, const QString& into, const QVariantList& values);
// One statement in one block; whether it ran.
bool update(const QString& sql, const QVariantList& values);
// The first column of the first row as an integer; 0 without a row or a database.
qint64 firstInteger(const QString& sql, const QVariantList& values);
// The current user database's path; empty before a login.
QString userDatabasePath();
// The template every user database is made from ("user.db" in the resources).
QString userTemplatePath();

inline QVariant u32(quint32 value)
{
    return QVariant::fromValue<qint64>(value);
}
inline QVariant u64(quint64 value)
{
    return QVariant::fromValue<quint64>(value);
}
inline QVariant flag(bool value)
{
    return QVariant::fromValue<qint64>(value ? 1 : 0);
}

// A column by name, NULL and missing as 0 or "".
quint32 columnU32(const DbResultSet& row, const QString& column);
quint64 columnU64(const DbResultSet& row, const QString& column);
bool columnFlag(const DbResultSet& row, const QString& column);
QString columnText(const DbResultSet& row, const QString& column);

// The user id an element of a caller's id list stands for: a number, or a text of decimal
// digits; nothing for anything else (which the statements then leave out).
std::optional<quint64> parseId(const QVariant& element);
// "?,?,...,?" for `count` values.
QString placeholders(qsizetype count);
// Runs `run` once per chunk of the values, each small enough to bind in one statement.
void forEachChunk(const QVariantList& values, const std::function<void(const QString& marks, const QVariantList& chunk)>& run);

// The stored profile of the uid through the user module; none when the user table has none.
DetailUserInfoPtr storedProfile(quint64 uid);
// Gives each record the stored profile of its `qwUid` (none where the user table has none), read
// through the user module in one pass: opening a large department reads thousands of them.
template<typename Records>
void attachStoredProfiles(const Records& records);
// Hands the profiles to the user module on the main queue (counted), in the merge mode.
void handOverProfiles(QList<DetailUserInfoPtr> profiles, int mode);

// The stored profiles of the uids through the user module, keyed by uid.
QHash<std::uint64_t, DetailUserInfoPtr> storedProfiles(const QList<std::uint64_t>& uids);

template<typename Records>
void attachStoredProfiles(const Records& records)
{
    QList<std::uint64_t> uids;
    uids.reserve(records.size());
    for (const auto& record : records)
        uids.append(record->qwUid);
    const QHash<std::uint64_t, DetailUserInfoPtr> profiles = storedProfiles(uids);
    for (const auto& record : records)
        record->userInfo = profiles.value(record->qwUid);
}

} // namespace org_db
