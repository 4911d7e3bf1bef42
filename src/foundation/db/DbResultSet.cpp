#include "foundation/db/DbResultSet.h"

#include "foundation/db/detail/StatementHandle.h"

#include <sqlite3.h>

DbResultSet::DbResultSet(std::shared_ptr<dbdetail::StatementHandle> statement)
    : m_statement(std::move(statement))
{
}

DbResultSet::~DbResultSet()
{
    close();
}

DbResultSet::DbResultSet(DbResultSet&& other) noexcept
    : m_statement(std::move(other.m_statement))
    , m_onRow(std::exchange(other.m_onRow, false))
    , m_error(std::move(other.m_error))
{
}

DbResultSet& DbResultSet::operator=(DbResultSet&& other) noexcept
{
    if (this != &other) {
        close();
        m_statement = std::move(other.m_statement);
        m_onRow = std::exchange(other.m_onRow, false);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool DbResultSet::next()
{
    if (!m_statement)
        return false;
    const int rc = m_statement->step();
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        m_error = m_statement->lastError();
    close();
    return false;
}

platform::Status DbResultSet::status() const
{
    if (m_error)
        return *m_error;
    return {};
}

void DbResultSet::close()
{
    m_onRow = false;
    if (m_statement) {
        m_statement->reset();
        m_statement.reset();
    }
}

bool DbResultSet::hasRow() const
{
    return m_statement && m_onRow;
}

int DbResultSet::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement->stmt()) : 0;
}

QString DbResultSet::columnName(int column) const
{
    if (!m_statement || column < 0 || column >= columnCount())
        return {};
    return QString::fromUtf8(sqlite3_column_name(m_statement->stmt(), column));
}

int DbResultSet::columnIndex(const QString& name) const
{
    return m_statement->columnIndex(name);
}

bool DbResultSet::hasColumn(int column) const
{
    return hasRow() && column >= 0 && column < columnCount();
}

bool DbResultSet::isNull(int column) const
{
    return !hasColumn(column) || sqlite3_column_type(m_statement->stmt(), column) == SQLITE_NULL;
}

QVariant DbResultSet::value(int column) const
{
    if (isNull(column))
        return QVariant::fromValue(nullptr);
    sqlite3_stmt* stmt = m_statement->stmt();
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
        return blob(column);
    default:
        return text(column);
    }
}

QVariant DbResultSet::value(const QString& column) const
{
    return value(columnIndex(column));
}

QString DbResultSet::text(int column) const
{
    if (isNull(column))
        return {};
    sqlite3_stmt* stmt = m_statement->stmt();
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(stmt, column));
}

QString DbResultSet::text(const QString& column) const
{
    return text(columnIndex(column));
}

qint64 DbResultSet::int64(int column) const
{
    // SQLite reads a NULL as 0.
    return hasColumn(column) ? sqlite3_column_int64(m_statement->stmt(), column) : 0;
}

double DbResultSet::real(int column) const
{
    return isNull(column) ? 0.0 : sqlite3_column_double(m_statement->stmt(), column);
}

QByteArray DbResultSet::blob(int column) const
{
    if (isNull(column))
        return {};
    sqlite3_stmt* stmt = m_statement->stmt();
    const void* bytes = sqlite3_column_blob(stmt, column);
    return QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(stmt, column));
}
