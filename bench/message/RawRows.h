#pragma once

#include <QString>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace bench_message {

// Steps a prepared SELECT to its end reading every column as text, as a row reader does, and
// finalizes it; answers the rows read. The baseline of the message tables' readers.
inline int readAllColumns(sqlite3_stmt* select)
{
    int rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(select); ++column)
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                                                       sqlite3_column_bytes(select, column)));
        ++rows;
    }
    sqlite3_finalize(select);
    return rows;
}

} // namespace bench_message
