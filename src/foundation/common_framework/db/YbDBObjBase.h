#pragma once

#include "foundation/common_framework/YbMutex.h"
#include "foundation/common_framework/db/YbCppSQLite3Query.h"

#include <QString>
#include <QVariantList>

#include <atomic>
#include <memory>
#include <thread>

class YbCppSQLite3DB;

// Where a database object keeps its file: under "WvAppProdCommon" in the Documents folder
// (initWithYbCommonSubDirName:...), or directly in the Documents folder
// (initWithSandBoxSubDirName:...). The sub-folder name may hold several levels ("a/b").
enum class YbDBFolderBase { YbCommon, SandBox };

// One small SQLite database of the older framework: a file in a folder under the Documents
// folder that starts life as a copy of a template database among the application's resources.
// Feature stores subclass YbSimpleDBObj and write their own SQL; they bind their values.
//
// The object lock covers only opening, closing, the open test and removal. Statements and
// queries run on the caller's thread without it; callers that group calls take lock()/unlock().
// Between a successful beginTransaction() and commitTransaction() the calling thread holds
// the connection's own mutex, so statements from other threads wait for the commit.
class YbDBObjBase {
public:
    virtual ~YbDBObjBase();
    YbDBObjBase(const YbDBObjBase&) = delete;
    YbDBObjBase& operator=(const YbDBObjBase&) = delete;

    // The folder of the file; "" when the Documents folder is not available.
    QString pathOfDirForDBFile() const;
    // The folder joined with the instance file name; "" for a blank folder.
    QString pathOfDBFile(const QString& folder) const;
    QString pathOfDBInstanceFile() const;

    // Copies the template when the file is missing, then opens the file. YES when open.
    bool openDB();
    bool isOpen() const;
    void closeDB();
    // Opens the database when it is not open.
    bool confirmDBOpen();
    // Deletes the file; refused (with an error line) while the database is open.
    void removeDBFile();

    bool beginTransaction();
    // Commits; when the commit fails the transaction is rolled back, the connection's mutex is
    // released and the answer is NO.
    bool commitTransaction();

    // Runs one or more statements that return no rows; answers the rows changed by the last
    // one, or -1 on failure (logged).
    int cppSqlite3ExecDML(const QString& sql);
    // Runs one statement with its values bound in order; the rows changed, or -1 on failure.
    int cppSqlite3ExecDML(const QString& sql, const QVariantList& bindings);

    // The object's recursive lock, for callers that group several calls.
    void lock() { m_lock.lock(); }
    void unlock() { m_lock.unlock(); }

    // Logs every statement text at debug level.
    void YbLogSql(bool logSql) { m_logSql = logSql; }

protected:
    YbDBObjBase(YbDBFolderBase base, const QString& subDirName, const QString& templateDBFileInRes,
                const QString& instanceDBFile);

    // Prepares and steps one statement; an empty query (at its end) on failure, which is logged.
    YbCppSQLite3Query execQuery(const QString& sql, const QVariantList& bindings);

private:
    // The connection while open, read under the lock.
    YbCppSQLite3DB* connection() const;
    bool copyTemplate(const QString& filePath) const;
    // Releases the connection's mutex when the calling thread took it in beginTransaction().
    void releaseTransactionMutex();

    mutable YbMutex m_lock;
    std::unique_ptr<YbCppSQLite3DB> m_db; // owned; guarded by m_lock; present exactly while open
    const QString m_subDirName;
    const YbDBFolderBase m_base;
    const QString m_templateFileName;
    const QString m_instanceFileName;
    std::atomic<bool> m_logSql{false};
    // The thread that holds the connection's mutex for a transaction.
    std::atomic<std::thread::id> m_transactionThread{};
};
