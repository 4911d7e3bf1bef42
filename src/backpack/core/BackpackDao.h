#pragma once

#include "backpack/core/BpItemTypeList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class DbConnection;

// The item-type catalogue's table `bpitemtypelist` in the current user's database. Each call
// runs on the user database queue and waits; without a logged-in user nothing runs (false, 0
// or nothing). The thank-you texts are stored only as the JSON text [jsonstr]; [thankmsg]
// stays empty. Stateless; any thread but the queue's own.
class BackpackDao {
public:
    static inline const QString kCreateTable = QStringLiteral(
        "CREATE TABLE bpitemtypelist ([itemtype] integer, [monopoly] integer, [save_time] integer, [icontime] integer, "
        "[iconurl] varchar, [title] varchar, [desc] varchar, [thankmsg] varchar, [givemsg] varchar, [updatetime] "
        "integer, [jsonstr] varchar, Primary Key(itemtype))");
    static inline const QString kTable = QStringLiteral("bpitemtypelist");

    static BackpackDao& instance();

    // Brings the table of the current user's database up to date from the stored schema
    // version: made from the template where missing, else dropped and made anew from 20 or
    // lower. Whether it committed. At login, before the database queues open.
    bool databaseUpdateDao(std::int64_t oldVersion) const;
    // The statements of the step from the old version: for 20 or lower drop and create.
    static QStringList dbUpdateTo21(std::int64_t oldVersion);

    // Inserts each record, or updates its row when its type is stored, in one transaction. The
    // result is the last record's statement; false for an empty list.
    bool addRecord(const QList<BpItemTypeList>& records) const;
    bool isRecordExist(std::int64_t itemType) const;
    bool insertRecord(const BpItemTypeList& record) const;
    bool updateRecord(const BpItemTypeList& record) const;
    // Every stored type, keyed by its number; empty without any (or without a user).
    QHash<std::int64_t, BpItemTypeListPtr> getAllItemTypeListOnMainThread() const;
    // The newest stored `updatetime`; 0 for an empty table.
    std::uint64_t getItemMaxTime() const;

private:
    BackpackDao() = default;

    static bool isRecordExist(DbConnection& db, std::int64_t itemType);
    static bool insertRecord(DbConnection& db, const BpItemTypeList& record);
    static bool updateRecord(DbConnection& db, const BpItemTypeList& record);
};
