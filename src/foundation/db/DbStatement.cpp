#include "foundation/db/DbStatement.h"

#include "foundation/db/detail/StatementHandle.h"

#include <sqlite3.h>

DbStatement::DbStatement(std::shared_ptr<dbdetail::StatementHandle> handle) : m_handle(std::move(handle)) {}

platform::Status DbStatement::execute(const QVariantList& values)
{
    if (platform::Status bound = m_handle->bind(values); !bound)
        return bound;
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = m_handle->step();
    if (rc != SQLITE_DONE) {
        platform::Error error = m_handle->lastError();
        m_handle->reset();
        return error;
    }
    m_handle->reset();
    return {};
}

platform::Result<DbResultSet> DbStatement::query(const QVariantList& values)
{
    if (platform::Status bound = m_handle->bind(values); !bound)
        return bound.error();
    return DbResultSet(m_handle);
}
