#include "foundation/common_framework/db/detail/YbCppSQLite3DB.h"

#include "foundation/common_framework/db/YbCppSQLite3Exception.h"
#include "foundation/db/detail/BindValue.h"

#include <QFile>

#include <sqlite3.h>

namespace {

struct StatementGuard {
    sqlite3_stmt* statement = nullptr;
    ~StatementGuard()
    {
        if (statement)
            sqlite3_finalize(statement);
    }
    sqlite3_stmt* release() { return std::exchange(statement, nullptr); }
};

} // namespace

YbCppSQLite3DB::~YbCppSQLite3DB()
{
    close();
}

void YbCppSQLite3DB::open(const QString& path)
{
    close();
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        const YbCppSQLite3Exception error(result, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(result)));
        close();
        throw error;
    }
}

void YbCppSQLite3DB::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3_mutex* YbCppSQLite3DB::mutex() const
{
    return m_db ? sqlite3_db_mutex(m_db) : nullptr;
}

void YbCppSQLite3DB::raise(int code) const
{
    throw YbCppSQLite3Exception(code, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString());
}

int YbCppSQLite3DB::execDML(const QString& sql)
{
    if (!m_db)
        throw YbCppSQLite3Exception(YbCppSQLite3Exception::kCppSQLiteError, QStringLiteral("Database not open"));
    char* message = nullptr;
    const int result = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        const QString detail = QString::fromUtf8(message);
        sqlite3_free(message);
        throw YbCppSQLite3Exception(result, detail);
    }
    return sqlite3_changes(m_db);
}

int YbCppSQLite3DB::execDML(const QString& sql, const QVariantList& bindings)
{
    YbCppSQLite3Query query = execQuery(sql, bindings);
    query.finalize();
    return sqlite3_changes(m_db);
}

YbCppSQLite3Query YbCppSQLite3DB::execQuery(const QString& sql, const QVariantList& bindings)
{
    if (!m_db)
        throw YbCppSQLite3Exception(YbCppSQLite3Exception::kCppSQLiteError, QStringLiteral("Database not open"));
    StatementGuard guard;
    // The legacy prepare, as the framework has always used: a schema change shows as an error
    // of the next step rather than a silent re-preparation.
    const QByteArray utf8 = sql.toUtf8();
    int result = sqlite3_prepare(m_db, utf8.constData(), static_cast<int>(utf8.size()), &guard.statement, nullptr);
    if (result != SQLITE_OK)
        raise(result);
    if (!guard.statement) // the text held no statement
        return YbCppSQLite3Query();
    if (sqlite3_bind_parameter_count(guard.statement) != bindings.size())
        throw YbCppSQLite3Exception(SQLITE_RANGE, QStringLiteral("%1 values for %2 parameters")
                                                      .arg(bindings.size())
                                                      .arg(sqlite3_bind_parameter_count(guard.statement)));
    for (int i = 0; i < bindings.size(); ++i) {
        result = dbdetail::bindValue(guard.statement, i + 1, bindings.at(i));
        if (result == SQLITE_MISMATCH)
            throw YbCppSQLite3Exception(result, dbdetail::mismatchMessage(i + 1, bindings.at(i)));
        if (result != SQLITE_OK)
            raise(result);
    }
    result = sqlite3_step(guard.statement);
    if (result == SQLITE_ROW || result == SQLITE_DONE)
        return YbCppSQLite3Query(m_db, guard.release(), result == SQLITE_DONE);
    // The legacy interface reports the specific error once the statement is finished.
    result = sqlite3_finalize(guard.release());
    raise(result);
}
