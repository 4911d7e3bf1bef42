#pragma once

#include "app_center/model/AppInfo.h"
#include "app_center/model/AppTypeInfo.h"

#include <QList>
#include <QString>

#include <cstdint>

class DbConnection;
class DbResultSet;

// The application centre's tables of the per-user database: the unit's applications
// (`appinfo`, keyed by appid and code), the menu types that group them (`appmenutype`, keyed by
// typevalue) and the send-patch-message permission flag (row "sendpatchmessage" of `paramdef`).
//
// Every operation runs on the user database's queue and waits (at once when already on it), so
// it may be called from any thread; a failed statement answers false, nothing or an empty
// list. The list saves and the replacement run in one transaction that is rolled back when any
// statement fails, so a failed save leaves the stored rows as they were.
class AppDao {
public:
    static AppDao& instance();

    bool insertAppRecord(const AppInfo& app);
    bool updateAppRecord(const AppInfo& app);
    bool isAppRecordExist(std::uint32_t appId, const QString& code);
    // Updates the stored row of the record's (id, code), else inserts one.
    bool addAppRecord(const AppInfo& app);
    bool saveAppInfo(const AppInfo& app);
    // Inserts or replaces every record, in list order; true for an empty list.
    bool saveAllAppInfo(const QList<AppInfoPtr>& apps);
    QList<AppInfoPtr> getAllAppInfo();
    AppInfoPtr getAppInfoByID(std::uint32_t appId, const QString& code);
    bool clearAllAppInfo();
    // A record from a row: no icon address (built on first use), no unread messages.
    static AppInfoPtr pickAppInfoFromDBRecode(const DbResultSet& row);

    // Replaces the stored applications and menu types by the downloaded ones.
    bool replaceAllAppInfoAndType(const QList<AppInfoPtr>& apps, const QList<AppTypeInfoPtr>& types);

    // Menu types.
    bool saveAppType(const QList<AppTypeInfoPtr>& types);
    QList<AppTypeInfoPtr> getAllAppType();
    bool clearAllAppType();
    static AppTypeInfoPtr pickAppTypeFromDBRecode(const DbResultSet& row);

    // The send-patch-message permission: true only when the stored flag is 1.
    bool hasAppPermOfSendPatchMsg();
    bool hasRecordExist_AppPermOfSendPatchMsg();
    bool insertNewRecord_AppPermOfSendPatchMsg(quint64 flag);
    bool updateNewRecord_AppPermOfSendPatchMsg(quint64 flag);
    bool saveAppPermOfSendPatchMsg(quint64 flag);

    // Brings the tables to the running schema on a connection of its own, at the database
    // set-up before the queue opens: the application tables made from the template where the
    // database lacks them, and `paramdef` given the columns `type`, `desc` and `remark` where
    // an earlier build made it with `name` and `value` only. One transaction, committed only
    // when every statement succeeded.
    bool databaseUpdateDao(std::int64_t oldVersion);

private:
    AppDao() = default;
};
