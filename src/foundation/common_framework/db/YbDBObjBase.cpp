#include "foundation/common_framework/db/YbDBObjBase.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/common_framework/YbLogger.h"
#include "foundation/common_framework/db/YbCppSQLite3Exception.h"
#include "foundation/common_framework/db/detail/YbCppSQLite3DB.h"

#include "platform/Bundle.h"
#include "platform/Error.h"
#include "platform/PathBelow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

const QString kYbCommonFolder = QStringLiteral("WvAppProdCommon");

void logExecFailure(const YbCppSQLite3Exception& error, const char* where)
{
    if (error.detail().isEmpty())
        YBLOG_ERROR("cppSqlite3ExecDML catch an unknown exception in %s", where);
    else
        YBLOG_ERROR("cppSqlite3ExecDML catch exception \"%s\"in %s", error.detail(), where);
}

} // namespace

YbDBObjBase::YbDBObjBase(YbDBFolderBase base, const QString& subDirName, const QString& templateDBFileInRes,
                         const QString& instanceDBFile)
    : m_subDirName(subDirName)
    , m_base(base)
    , m_templateFileName(templateDBFileInRes)
    , m_instanceFileName(instanceDBFile)
{
}

YbDBObjBase::~YbDBObjBase()
{
    closeDB();
}

QString YbDBObjBase::pathOfDirForDBFile() const
{
    const QString documents = YbCommonFunc::getDocumentsDir();
    if (documents.isEmpty())
        return QStringLiteral("");
    const QString base = m_base == YbDBFolderBase::YbCommon ? platform::pathBelow(documents, kYbCommonFolder) : documents;
    // A sub-folder written with a leading "/" still lies below the base, never at the root.
    return platform::pathBelow(base, m_subDirName);
}

QString YbDBObjBase::pathOfDBFile(const QString& folder) const
{
    if (YbCommonFunc::stringIsNullOrEmpty(folder))
        return QStringLiteral("");
    return QDir(folder).filePath(m_instanceFileName);
}

QString YbDBObjBase::pathOfDBInstanceFile() const
{
    const QString folder = pathOfDirForDBFile();
    return YbCommonFunc::stringIsNullOrEmpty(folder) ? QStringLiteral("") : pathOfDBFile(folder);
}

bool YbDBObjBase::copyTemplate(const QString& filePath) const
{
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    const QString templatePath = bundle.pathForResource(m_templateFileName);
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile()) {
        YBLOG_ERROR("template db file miss %@", QDir(bundle.resourcePath()).filePath(m_templateFileName));
        return false;
    }
    QFile templateFile(templatePath);
    if (!templateFile.copy(filePath)) {
        YBLOG_ERROR("failt to create db file %@", filePath);
        const platform::Error error = platform::Error::make(QStringLiteral("QFileDevice"), templateFile.error(),
                                                            templateFile.errorString());
        YBLOG_DEBUG("%@", error.localizedDescription());
        YBLOG_DEBUG("%@", error.localizedFailureReason());
        YBLOG_DEBUG("%@", error.localizedRecoverySuggestion());
        YBLOG_DEBUG("%@", error.localizedRecoveryOptions());
        return false;
    }
    // Resources may be read-only; the working copy must not be.
    QFile::setPermissions(filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    YBLOG_IMPORTANT("拷贝数据库模板文件 成功(%p) %@", reinterpret_cast<quintptr>(this), filePath);
    return true;
}

bool YbDBObjBase::openDB()
{
    YbMutexLocker lock(m_lock);
    if (m_db)
        return true;
    const QString folder = pathOfDirForDBFile();
    if (YbCommonFunc::stringIsNullOrEmpty(folder))
        return false;
    if (!YbCommonFunc::checkDirExistWithCreate(true, folder)) {
        YBLOG_ERROR("fail to create dir %@", folder);
        return false;
    }
    const QString filePath = pathOfDBFile(folder);
    if (!QFileInfo::exists(filePath) && !copyTemplate(filePath))
        return false;

    auto db = std::make_unique<YbCppSQLite3DB>();
    try {
        db->open(filePath);
    } catch (const YbCppSQLite3Exception&) {
        YBLOG_ERROR("打开数据库文件 失败(%p - %p) %@", reinterpret_cast<quintptr>(this),
                    reinterpret_cast<quintptr>(db.get()), filePath);
        return false;
    }
    YBLOG_IMPORTANT("打开数据库文件 成功(%p - %p) %@", reinterpret_cast<quintptr>(this),
                    reinterpret_cast<quintptr>(db.get()), filePath);
    m_db = std::move(db);
    return true;
}

bool YbDBObjBase::isOpen() const
{
    YbMutexLocker lock(m_lock);
    return m_db != nullptr;
}

void YbDBObjBase::closeDB()
{
    YbMutexLocker lock(m_lock);
    if (!m_db)
        return;
    YBLOG_INFO("关闭数据库文件(%p - %p) ", reinterpret_cast<quintptr>(this), reinterpret_cast<quintptr>(m_db.get()));
    // A transaction left open by this thread ends here, so the connection's mutex is free
    // when the connection goes.
    if (m_transactionThread.load() == std::this_thread::get_id()) {
        try {
            m_db->execDML(QStringLiteral("rollback transaction"));
        } catch (const YbCppSQLite3Exception&) {
        }
        releaseTransactionMutex();
    }
    m_db.reset();
}

bool YbDBObjBase::confirmDBOpen()
{
    YbMutexLocker lock(m_lock);
    return m_db ? true : openDB();
}

void YbDBObjBase::removeDBFile()
{
    YbMutexLocker lock(m_lock);
    if (m_db) {
        YBLOG_ERROR("CppSqlite3DBObj 没有关闭时试图删除");
        return;
    }
    const QString folder = pathOfDirForDBFile();
    if (YbCommonFunc::stringIsNullOrEmpty(folder) || !QFileInfo(folder).isDir())
        return;
    const QString filePath = pathOfDBFile(folder);
    if (QFileInfo::exists(filePath))
        QFile::remove(filePath);
}

YbCppSQLite3DB* YbDBObjBase::connection() const
{
    YbMutexLocker lock(m_lock);
    return m_db.get();
}

void YbDBObjBase::releaseTransactionMutex()
{
    if (m_transactionThread.load() != std::this_thread::get_id())
        return;
    m_transactionThread = std::thread::id();
    if (m_db)
        sqlite3_mutex_leave(m_db->mutex());
}

bool YbDBObjBase::beginTransaction()
{
    YbCppSQLite3DB* db = connection();
    if (!db)
        return false;
    sqlite3_mutex_enter(db->mutex());
    try {
        db->execDML(QStringLiteral("begin transaction"));
    } catch (const YbCppSQLite3Exception& error) {
        YBLOG_ERROR("%@", error.errorMessage());
        sqlite3_mutex_leave(db->mutex());
        return false;
    }
    m_transactionThread = std::this_thread::get_id();
    return true;
}

bool YbDBObjBase::commitTransaction()
{
    YbCppSQLite3DB* db = connection();
    if (!db)
        return false;
    try {
        db->execDML(QStringLiteral("commit transaction"));
        releaseTransactionMutex();
        return true;
    } catch (const YbCppSQLite3Exception& error) {
        YBLOG_ERROR("%@", error.errorMessage());
    }
    // A failed commit leaves the transaction open; end it so no change is half-kept and no
    // other thread waits on the connection for ever.
    try {
        db->execDML(QStringLiteral("rollback transaction"));
    } catch (const YbCppSQLite3Exception& error) {
        YBLOG_ERROR("%@", error.errorMessage());
    }
    releaseTransactionMutex();
    return false;
}

int YbDBObjBase::cppSqlite3ExecDML(const QString& sql)
{
    return cppSqlite3ExecDML(sql, {});
}

int YbDBObjBase::cppSqlite3ExecDML(const QString& sql, const QVariantList& bindings)
{
    if (m_logSql)
        YBLOG_DEBUG("%@", sql);
    YbCppSQLite3DB* db = connection();
    try {
        if (!db)
            throw YbCppSQLite3Exception(YbCppSQLite3Exception::kCppSQLiteError, QStringLiteral("Database not open"));
        return bindings.isEmpty() ? db->execDML(sql) : db->execDML(sql, bindings);
    } catch (const YbCppSQLite3Exception& error) {
        logExecFailure(error, "execDML");
        return -1;
    }
}

YbCppSQLite3Query YbDBObjBase::execQuery(const QString& sql, const QVariantList& bindings)
{
    if (m_logSql)
        YBLOG_DEBUG("%@", sql);
    YbCppSQLite3DB* db = connection();
    try {
        if (!db)
            throw YbCppSQLite3Exception(YbCppSQLite3Exception::kCppSQLiteError, QStringLiteral("Database not open"));
        return db->execQuery(sql, bindings);
    } catch (const YbCppSQLite3Exception& error) {
        logExecFailure(error, "execQuery");
        return YbCppSQLite3Query();
    }
}
