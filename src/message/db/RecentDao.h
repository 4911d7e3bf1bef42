#pragma once

#include "message/RecentInfo.h"
#include "message/db/UserTableAccess.h"

#include <QList>
#include <QString>

#include <functional>

class DbConnection;
class DbResultSet;

// Table `recent` of the current user's database: the stored part of the conversation rows
// (key, type, time, local time, summary, application, pin time), one row per (key, type). The
// only owner of the table's SQL, and of its upgrade.
//
// Every operation runs in one synchronous block of the user database's queue; any thread. The
// writes report nothing: a failed write leaves the table as it was.
class RecentDao {
public:
    using PathProvider = std::function<QString()>;

    static RecentDao& instance();
    RecentDao(UserTableAccess::QueueProvider queue, PathProvider databasePath)
        : m_access(std::move(queue)), m_databasePath(std::move(databasePath))
    {
    }

    // Every stored row, newest time first (pinned rows are not moved to the front).
    QList<RecentInfoPtr> getAllRecentInfo() const;
    // Every stored row in the table's own order, for a caller that sorts the rows itself: the
    // store's sort moves whole rows, which costs more than the read.
    QList<RecentInfoPtr> getAllRecentInfoUnsorted() const;
    bool hasRecentInfo(const RecentInfo& row) const;
    void addRecentInfo(const RecentInfo& row) const;
    // Writes time, local time, summary and pin time; never the application.
    void updateRecentInfo(const RecentInfo& row) const;
    void saveRecentInfo(const RecentInfo& row) const;
    void removeRecentInfo(const RecentInfo& row) const;
    static RecentInfoPtr makeRecentInfoFromDB(const DbResultSet& row);

    // Brings the table from the schema version `oldVersion` to the running one on a connection
    // of its own, in one transaction that commits only when every step succeeded. A database
    // made before the table existed gets it in its current form and no step.
    bool databaseUpdateDao(std::int64_t oldVersion) const;

private:
    UserTableAccess m_access;
    PathProvider m_databasePath;
};
