// The prize lists' department look-up: the department names of 1,000 winners among 50,000
// members of a unit's 500 departments, on the keyed user database set up as at a login, through
// the directory's getDeptsInfoByUids (as the all-prizes and single-prize screens ask it) vs one
// raw prepared IN query joining the memberships to their departments, in chunks of 999 ids, on
// the same file.
#include "lottery/controller/detail/LotteryPrizeGrades.h"

#include "org/OrgInterfaceInstance.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"

#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QVariantList>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int kMembers = 50000;
constexpr int kDepartments = 500;
constexpr int kWinners = 1000;
constexpr int kChunk = 999; // SQLite's default bound-parameter limit
constexpr std::int64_t kUnit = 1001;
constexpr std::int64_t kFirstUid = 300000;
constexpr std::int64_t kFirstDept = 100;

// The user's keyed databases, set up once for the program, with the unit's departments and
// memberships stored.
class WinnersDatabase {
public:
    static WinnersDatabase& shared()
    {
        static WinnersDatabase database;
        return database;
    }

    std::shared_ptr<ZqEncryptoDatabaseQueue> queue() const
    {
        return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    }
    bool ready() const { return m_ready; }

private:
    WinnersDatabase()
    {
        if (!benchsupport::setUpUserDatabases(m_dir.path(), 1))
            return;
        queue()->inDatabase([&](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            benchsupport::rawInsertsInOneTransaction(
                handle, "insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?, ?, ?, 0, ?, 100)",
                kDepartments, [](sqlite3_stmt* insert, int i) {
                    const std::string name = "学院" + std::to_string(i);
                    sqlite3_bind_int64(insert, 1, kFirstDept + i);
                    sqlite3_bind_text(insert, 2, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int64(insert, 3, kUnit);
                    sqlite3_bind_int64(insert, 4, i);
                });
            benchsupport::rawInsertsInOneTransaction(
                handle, "insert into deptuser (uid, deptid, unitid, seq, updatetime) values (?, ?, ?, ?, 0)", kMembers,
                [](sqlite3_stmt* insert, int i) {
                    sqlite3_bind_int64(insert, 1, kFirstUid + i);
                    sqlite3_bind_int64(insert, 2, kFirstDept + i % kDepartments);
                    sqlite3_bind_int64(insert, 3, kUnit);
                    sqlite3_bind_int64(insert, 4, i);
                });
            sqlite3_stmt* count = nullptr;
            sqlite3_prepare_v2(handle, "select count(*) from deptuser", -1, &count, nullptr);
            m_ready = sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int64(count, 0) == kMembers;
            sqlite3_finalize(count);
        });
    }

    QTemporaryDir m_dir;
    bool m_ready = false;
};

// The winners: every 50th member, as the screens hand them over (numbers in a variant list).
QVariantList winnerUids()
{
    QVariantList uids;
    for (int i = 0; i < kWinners; ++i)
        uids.append(QVariant::fromValue<qint64>(kFirstUid + std::int64_t(i) * (kMembers / kWinners)));
    return uids;
}

void BM_DepartmentsThroughTheDirectory(benchmark::State& state)
{
    if (!WinnersDatabase::shared().ready()) {
        state.SkipWithError("the user database did not set up");
        return;
    }
    const OrgInterfaceInstance org;
    const QVariantList uids = winnerUids();
    for (auto _ : state) {
        const QHash<std::int64_t, QString> names = lottery_detail::departmentNames(org, uids);
        if (names.size() != kWinners)
            state.SkipWithError("not every winner's department was found");
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_DepartmentsThroughTheDirectory)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DepartmentsRawInQuery(benchmark::State& state)
{
    const WinnersDatabase& database = WinnersDatabase::shared();
    if (!database.ready()) {
        state.SkipWithError("the user database did not set up");
        return;
    }
    const QVariantList uids = winnerUids();
    for (auto _ : state) {
        QHash<std::int64_t, QString> names;
        database.queue()->inDatabase([&](DbConnection& db) {
            for (qsizetype from = 0; from < uids.size(); from += kChunk) {
                const qsizetype size = std::min<qsizetype>(kChunk, uids.size() - from);
                std::string sql = "select deptuser.uid, dept.deptname from deptuser join dept on dept.deptid = deptuser.deptid"
                                  " and dept.unitid = deptuser.unitid where deptuser.uid in (?";
                for (qsizetype i = 1; i < size; ++i)
                    sql += ",?";
                sql += ")";
                sqlite3_stmt* query = nullptr;
                sqlite3_prepare_v2(db.sqliteHandle(), sql.c_str(), -1, &query, nullptr);
                for (qsizetype i = 0; i < size; ++i)
                    sqlite3_bind_int64(query, int(i + 1), uids.at(from + i).toLongLong());
                while (sqlite3_step(query) == SQLITE_ROW)
                    names.insert(sqlite3_column_int64(query, 0),
                                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 1))));
                sqlite3_finalize(query);
            }
        });
        if (names.size() != kWinners)
            state.SkipWithError("not every winner's department was found");
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_DepartmentsRawInQuery)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"1,000 winners' departments through getDeptsInfoByUids vs a raw IN query", "BM_DepartmentsThroughTheDirectory/real_time",
          "BM_DepartmentsRawInQuery/real_time"}});
    // The database queues' threads stop only while the application object lives.
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
