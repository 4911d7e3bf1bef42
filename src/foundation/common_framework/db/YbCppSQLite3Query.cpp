#include "foundation/common_framework/db/YbCppSQLite3Query.h"

#include "foundation/common_framework/YbLogger.h"
#include "foundation/common_framework/db/YbCppSQLite3Exception.h"

#include <sqlite3.h>

#include <utility>

namespace {

void logWrapperError(const QString& detail)
{
    YBLOG_ERROR("%@", YbCppSQLite3Exception(YbCppSQLite3Exception::kCppSQLiteError, detail).errorMessage());
}

} // namespace

YbCppSQLite3Query::YbCppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool eof)
    : m_db(db)
    , m_statement(statement)
    , m_eof(eof || !statement)
    , m_columnCount(statement ? sqlite3_column_count(statement) : 0)
{
}

YbCppSQLite3Query::~YbCppSQLite3Query()
{
    finalize();
}

YbCppSQLite3Query::YbCppSQLite3Query(YbCppSQLite3Query&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_eof(std::exchange(other.m_eof, true))
    , m_columnCount(std::exchange(other.m_columnCount, 0))
{
}

YbCppSQLite3Query& YbCppSQLite3Query::operator=(YbCppSQLite3Query&& other) noexcept
{
    if (this != &other) {
        finalize();
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_eof = std::exchange(other.m_eof, true);
        m_columnCount = std::exchange(other.m_columnCount, 0);
    }
    return *this;
}

void YbCppSQLite3Query::nextRow()
{
    if (!m_statement) {
        logWrapperError(QStringLiteral("Null Virtual Machine pointer"));
        m_eof = true;
        return;
    }
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return;
    if (result == SQLITE_DONE) {
        finalize();
        return;
    }
    // The legacy statement interface reports the specific error only once the statement ends.
    const int code = sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_eof = true;
    YBLOG_ERROR("%@", YbCppSQLite3Exception(code, QString::fromUtf8(sqlite3_errmsg(m_db))).errorMessage());
}

void YbCppSQLite3Query::finalize()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_eof = true;
}

int YbCppSQLite3Query::fieldIndex(const QString& name) const
{
    if (!m_statement)
        return -1;
    const QByteArray utf8 = name.toUtf8();
    for (int i = 0; i < m_columnCount; ++i) {
        const char* column = sqlite3_column_name(m_statement, i);
        if (column && utf8 == column)
            return i;
    }
    return -1;
}

bool YbCppSQLite3Query::checkField(int index) const
{
    if (!m_statement || m_eof) {
        logWrapperError(QStringLiteral("Null Virtual Machine pointer"));
        return false;
    }
    if (index < 0 || index >= m_columnCount) {
        logWrapperError(QStringLiteral("Invalid field index requested"));
        return false;
    }
    return true;
}

bool YbCppSQLite3Query::fieldIsNull(int index) const
{
    return !checkField(index) || sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

std::int32_t YbCppSQLite3Query::getIntField(int index, std::int32_t nullValue) const
{
    return fieldIsNull(index) ? nullValue : sqlite3_column_int(m_statement, index);
}

double YbCppSQLite3Query::getFloatField(int index, double nullValue) const
{
    return fieldIsNull(index) ? nullValue : sqlite3_column_double(m_statement, index);
}

QString YbCppSQLite3Query::getStringField(int index, const QString& nullValue) const
{
    const QByteArray text = getTextBytes(index);
    return text.isNull() ? nullValue : QString::fromUtf8(text);
}

QByteArray YbCppSQLite3Query::getTextBytes(int index) const
{
    if (fieldIsNull(index))
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
    const int size = sqlite3_column_bytes(m_statement, index);
    // An empty text is not SQL NULL: keep it non-null.
    return text ? QByteArray(text, size) : QByteArray("");
}
