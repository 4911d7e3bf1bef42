#include "foundation/db/detail/StatementHandle.h"

#include "foundation/db/DbError.h"
#include "foundation/db/detail/BindValue.h"

#include <sqlite3.h>

namespace dbdetail {

StatementHandle::~StatementHandle()
{
    sqlite3_finalize(m_stmt);
}

int StatementHandle::step()
{
    m_steppedSinceReset = true;
    return sqlite3_step(m_stmt);
}

void StatementHandle::reset()
{
    sqlite3_reset(m_stmt);
    m_steppedSinceReset = false;
}

platform::Status StatementHandle::bind(const QVariantList& values)
{
    // Every parameter is bound again below, so the last run's values need no clearing.
    if (m_steppedSinceReset)
        reset();
    m_columnsByFoldedName.clear();
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != values.size()) {
        return dberror::make(SQLITE_RANGE, QStringLiteral("the statement takes %1 values, %2 were given")
                                               .arg(expected)
                                               .arg(values.size()));
    }
    for (int i = 0; i < expected; ++i) {
        const int rc = bindValue(m_stmt, i + 1, values.at(i));
        if (rc == SQLITE_MISMATCH)
            return dberror::make(dberror::UnsupportedValue, mismatchMessage(i + 1, values.at(i)));
        if (rc != SQLITE_OK)
            return lastError();
    }
    return {};
}

int StatementHandle::columnIndex(const QString& name) const
{
    if (m_columnsByFoldedName.isEmpty()) {
        const int count = sqlite3_column_count(m_stmt);
        for (int i = 0; i < count; ++i) {
            const QString folded = QString::fromUtf8(sqlite3_column_name(m_stmt, i)).toCaseFolded();
            if (!m_columnsByFoldedName.contains(folded))
                m_columnsByFoldedName.insert(folded, i);
        }
    }
    return m_columnsByFoldedName.value(name.toCaseFolded(), -1);
}

platform::Error StatementHandle::lastError() const
{
    return dberror::make(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

} // namespace dbdetail
