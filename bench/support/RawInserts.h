#pragma once

#include <sqlite3.h>

namespace benchsupport {

// The floor a store's bulk write is held against: `sql` prepared once, then `bind(insert, i)`,
// one step and a reset for each of `rows` rows, all in one transaction opened with `begin`.
template<typename Bind>
void rawInsertsInOneTransaction(sqlite3* db, const char* sql, int rows, Bind bind, const char* begin = "BEGIN")
{
    sqlite3_exec(db, begin, nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
        bind(insert, i);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace benchsupport
