#pragma once

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace benchsupport {

// The floor of full place names: for each district code the three single-row look-ups
// (province, city, district) its name is made of, through one statement prepared once on the
// region database's connection, for every iteration of `state`.
inline void stepBarePlaceNameLookups(benchmark::State& state, DbQueue& regions, const QStringList& districtCodes)
{
    regions.inDatabase([&](DbConnection& db) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db.sqliteHandle(),
                           "SELECT name, suffix FROM administrative_regions_item WHERE level = ? AND code = ?", -1,
                           &statement, nullptr);
        for (auto _ : state) {
            for (const QString& code : districtCodes) {
                const QByteArray codes[] = {(code.left(2) + QStringLiteral("0000")).toLatin1(),
                                            (code.left(4) + QStringLiteral("00")).toLatin1(), code.toLatin1()};
                for (int level = 1; level <= 3; ++level) {
                    const QByteArray& key = codes[level - 1];
                    sqlite3_bind_int(statement, 1, level);
                    sqlite3_bind_text(statement, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
                    if (sqlite3_step(statement) == SQLITE_ROW)
                        benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
                    sqlite3_reset(statement);
                }
            }
        }
        sqlite3_finalize(statement);
    });
}

} // namespace benchsupport
