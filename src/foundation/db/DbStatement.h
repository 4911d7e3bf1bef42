#pragma once

#include "foundation/db/DbResultSet.h"

#include "platform/Result.h"

#include <QVariantList>

#include <memory>

namespace dbdetail {
class StatementHandle;
}

// A statement prepared once and run many times with different values (bulk inserts, paged
// reads). Every value is bound, never written into the SQL. Made by DbConnection::prepare();
// it must not outlive its connection. Running it again resets the result set of the last run.
class DbStatement {
public:
    explicit DbStatement(std::shared_ptr<dbdetail::StatementHandle> handle);

    // Runs to completion; rows, if any, are skipped.
    platform::Status execute(const QVariantList& values = {});
    platform::Result<DbResultSet> query(const QVariantList& values = {});

private:
    std::shared_ptr<dbdetail::StatementHandle> m_handle;
};
