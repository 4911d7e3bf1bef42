// A staff user's first organisation refresh of the generated 30,000-student university over
// loopback (departments, members, the class tree and the students' profiles) against its floor
// in the same program: the same GETs sent one after another through a bare
// QNetworkAccessManager, plus as many rows as the refresh stored written by raw prepared inserts
// in one transaction on the same keyed file. Also the longest main-thread block while the user
// records are handed to the user directory (its memory cache, as the user module does).
#include "SeededTeacher.h"

#include "user/cache/UserInfoCache.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"

#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kStudents = 30000;
constexpr int kStaff = 2000;
const char* const kTables[] = {"unit", "dept", "deptuser", "class", "student", "master", "orgversion", "info"};

// The user directory's memory side, timed on the main thread.
class TimedUserInterface : public UserInterface {
public:
    explicit TimedUserInterface(std::shared_ptr<UserInfoCache> cache) : m_cache(std::move(cache)) {}

    void updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode) override
    {
        QElapsedTimer timer;
        timer.start();
        m_cache->updateUsersInfos(infos, mode);
        longestBlockNs = std::max<qint64>(longestBlockNs, timer.nsecsElapsed());
    }

    qint64 longestBlockNs = 0;

private:
    std::shared_ptr<UserInfoCache> m_cache;
};

struct Environment {
    QTemporaryDir folder;
    std::unique_ptr<benchsupport::GeneratedUniversity> backend;
    std::unique_ptr<UserDao> users;
    std::unique_ptr<UserFaceIncDao> faces;
    std::shared_ptr<TimedUserInterface> userInterface;
    QList<QUrl> refreshGets;
    QHash<QString, qint64> storedRows;
};

Environment* g_env = nullptr;

void clearStore()
{
    orgbench::userQueue()->inDatabase([](DbConnection& db) {
        for (const char* table : kTables)
            sqlite3_exec(db.sqliteHandle(), QByteArray(QByteArray("delete from ") + table).constData(), nullptr, nullptr,
                         nullptr);
    });
}

void BM_FirstRefresh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearStore();
        state.ResumeTiming();
        orgbench::refreshOnce();
    }
    state.counters["longest_main_block_ms"] = double(g_env->userInterface->longestBlockNs) / 1e6;
}
BENCHMARK(BM_FirstRefresh)->UseRealTime()->Unit(benchmark::kMillisecond);

void rawRows()
{
    orgbench::userQueue()->inDatabase([](DbConnection& db) {
        sqlite3* handle = db.sqliteHandle();
        sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        for (const char* table : kTables) {
            const qint64 rows = g_env->storedRows.value(QString::fromLatin1(table));
            // Two-column rows keyed like the table's: the floor of writing that many rows.
            const bool info = std::string_view(table) == "info";
            const QByteArray sql = info ? QByteArray("INSERT INTO info (uid, username) VALUES (?, 'x')")
                                        : QByteArray(QByteArray("INSERT INTO scratch_") + table + " VALUES (?, 'x')");
            if (!info)
                sqlite3_exec(handle,
                             QByteArray(QByteArray("CREATE TEMP TABLE IF NOT EXISTS scratch_") + table
                                        + " (id integer PRIMARY KEY, value text); DELETE FROM scratch_" + table)
                                 .constData(),
                             nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(handle, sql.constData(), -1, &insert, nullptr);
            for (qint64 i = 0; i < rows; ++i) {
                sqlite3_bind_int64(insert, 1, 1 + i);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    });
}

void BM_FloorGets(benchmark::State& state)
{
    QNetworkAccessManager network;
    for (auto _ : state)
        g_env->backend->fetchBare(network, g_env->refreshGets, CurUserInfo::instance().strSid());
}
BENCHMARK(BM_FloorGets)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FloorGetsAndRawInserts(benchmark::State& state)
{
    QNetworkAccessManager network;
    for (auto _ : state) {
        state.PauseTiming();
        clearStore();
        state.ResumeTiming();
        g_env->backend->fetchBare(network, g_env->refreshGets, CurUserInfo::instance().strSid());
        rawRows();
    }
}
BENCHMARK(BM_FloorGetsAndRawInserts)->UseRealTime()->Unit(benchmark::kMillisecond);

bool setUp(Environment& env)
{
    env.backend = orgbench::startAsSeededTeacher(env.folder.path(), kStudents, kStaff, [&env] {
        env.users = std::make_unique<UserDao>([] { return orgbench::userQueue(); });
        env.faces = std::make_unique<UserFaceIncDao>([] { return orgbench::userQueue(); });
        env.userInterface = std::make_shared<TimedUserInterface>(
            UserInfoCache::create(QStringLiteral("bench"), *env.users, *env.faces, QUrl()));
        return env.userInterface;
    });
    if (!env.backend)
        return false;

    // One refresh to learn its GETs and the rows it stores.
    env.refreshGets = env.backend->requestsDuring(orgbench::refreshOnce);
    orgbench::userQueue()->inDatabase([&](DbConnection& db) {
        for (const char* table : kTables) {
            auto rows = db.executeQuery(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
            if (rows && rows.value().next())
                env.storedRows.insert(QString::fromLatin1(table), rows.value().int64(0));
        }
    });
    std::printf("refresh: %lld GETs, %lld memberships, %lld students, %lld user records\n",
                static_cast<long long>(env.refreshGets.size()), static_cast<long long>(env.storedRows.value(QStringLiteral("deptuser"))),
                static_cast<long long>(env.storedRows.value(QStringLiteral("student"))),
                static_cast<long long>(env.storedRows.value(QStringLiteral("info"))));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Environment env;
    g_env = &env;
    if (!setUp(env)) {
        std::fprintf(stderr, "the refresh environment could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"first refresh vs the same GETs through a bare QNetworkAccessManager", "BM_FirstRefresh/real_time",
          "BM_FloorGets/real_time"},
         {"first refresh vs the same GETs plus raw inserts of its rows", "BM_FirstRefresh/real_time",
          "BM_FloorGetsAndRawInserts/real_time"}});
    orgbench::tearDown();
    return status;
}
