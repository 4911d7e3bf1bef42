// A page of the send-flower wall against its floor in the same program, on the keyed user
// database of a student whose unit holds 10,000 other stored students, each with a profile:
// - the wall's page work as it runs off the main thread: the photo wall's schoolmate search (on
//   the first page a fresh one over the whole unit, on a later page a cut of the cached result)
//   and the 36 portrait records from the stored profiles and the classes;
// - against one raw prepared SELECT of the same 36 users by id on the same file.
#include "backpack/flower/SendFlowerTaskWall.h"

#include "org/TovaneUnvOrgInterface.h"
#include "photowall/PhotoWallModuleInterfaceInstance.h"
#include "user/UserInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"

#include "OffTheMainThread.h"
#include "RatioMain.h"
#include "UserDatabases.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr quint64 kUser = 3000042;
constexpr quint64 kFirstSchoolmate = 6000000;
constexpr int kSchoolmates = 10000;
constexpr quint32 kUnit = 1001;
constexpr int kClasses = 250;

struct Environment {
    QTemporaryDir folder;
    std::shared_ptr<UserInterfaceInstance> users;
};

std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
}

SendFlowerTaskWall::Page wallPage(std::uint64_t offset, bool resetCache)
{
    YbQXPhotoWallSearchCondition condition;
    condition.amount = SendFlowerTaskWall::kPageAmount;
    condition.offset = offset;
    SendFlowerTaskWall::Page page;
    runOffTheMainThread([&] { page = SendFlowerTaskWall::searchSchoolmatePage(condition, resetCache); });
    return page;
}

void BM_WallFirstPage(benchmark::State& state)
{
    qsizetype cards = 0;
    for (auto _ : state)
        cards = wallPage(0, true).portraits.size();
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_WallFirstPage)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WallLaterPage(benchmark::State& state)
{
    wallPage(0, true);
    qsizetype cards = 0;
    std::uint64_t offset = SendFlowerTaskWall::kPageAmount;
    for (auto _ : state) {
        cards = wallPage(offset, false).portraits.size();
        offset = (offset + SendFlowerTaskWall::kPageAmount) % (kSchoolmates - SendFlowerTaskWall::kPageAmount);
    }
    state.counters["cards"] = double(cards);
}
BENCHMARK(BM_WallLaterPage)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawSelectOfThirtySix(benchmark::State& state)
{
    QByteArray sql = "select * from info where uid in (?";
    for (quint64 i = 1; i < SendFlowerTaskWall::kPageAmount; ++i)
        sql += ", ?";
    sql += ")";
    int rows = 0;
    for (auto _ : state) {
        userQueue()->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), sql.constData(), -1, &select, nullptr);
            for (int i = 0; i < int(SendFlowerTaskWall::kPageAmount); ++i)
                sqlite3_bind_int64(select, i + 1, sqlite3_int64(kFirstSchoolmate) + i);
            rows = 0;
            while (sqlite3_step(select) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(select, 2));
                ++rows;
            }
            sqlite3_finalize(select);
        });
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RawSelectOfThirtySix)->UseRealTime()->Unit(benchmark::kMillisecond);

// Stores the unit's students, each with a profile and a class; answers how many were stored.
int storeSchoolmates()
{
    int stored = -1;
    userQueue()->inDatabase([&stored](DbConnection& db) {
        sqlite3* handle = db.sqliteHandle();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* profile = nullptr;
        sqlite3_prepare_v2(handle,
                           "insert or replace into info (uid, wemuid, username, nickname, notename, spell1, spell2, studentid, "
                           "workid, signature, unitid, type, sysavatar) values (?, ?, ?, '', '', ?, '', ?, '', '', ?, 2, 1)",
                           -1, &profile, nullptr);
        sqlite3_stmt* student = nullptr;
        sqlite3_prepare_v2(handle, "insert or replace into student (uid, classid, wemuid, unitid) values (?, ?, ?, ?)", -1,
                           &student, nullptr);
        stored = 0;
        for (int i = 0; i < kSchoolmates; ++i) {
            const auto uid = sqlite3_int64(kFirstSchoolmate) + i;
            const QByteArray name = QStringLiteral("同学%1").arg(i).toUtf8();
            const QByteArray spell = QStringLiteral("tongxue%1").arg(i).toUtf8();
            const QByteArray number = QByteArray::number(2021000000 + i);
            sqlite3_bind_int64(profile, 1, uid);
            sqlite3_bind_int64(profile, 2, uid);
            sqlite3_bind_text(profile, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(profile, 4, spell.constData(), int(spell.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(profile, 5, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(profile, 6, kUnit);
            sqlite3_bind_int64(student, 1, uid);
            sqlite3_bind_int64(student, 2, 10001 + i % kClasses);
            sqlite3_bind_int64(student, 3, uid);
            sqlite3_bind_int64(student, 4, kUnit);
            stored += sqlite3_step(profile) == SQLITE_DONE && sqlite3_step(student) == SQLITE_DONE ? 1 : 0;
            sqlite3_reset(profile);
            sqlite3_reset(student);
        }
        sqlite3_finalize(profile);
        sqlite3_finalize(student);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    });
    return stored;
}

bool setUp(Environment& env)
{
    CurUserInfo& me = CurUserInfo::instance();
    me.setQwUid(kUser);
    me.setDwUnitId(kUnit);
    me.setStrSid(QStringLiteral("bench"));
    InterfaceFactory& registry = InterfaceFactory::factory();
    UserInterfaceInstance::registerInterface(registry);
    TovaneUnvOrgInterface::registerInterface(registry);
    PhotoWallModuleInterfaceInstance::registerInterface(registry);
    env.users = UserInterfaceInstance::singleton();
    if (!env.users || !benchsupport::setUpUserDatabases(env.folder.filePath(QStringLiteral("cache")), kUser))
        return false;
    env.users->handleNotifyDidLogin();
    if (storeSchoolmates() != kSchoolmates)
        return false;
    const SendFlowerTaskWall::Page first = wallPage(0, true);
    std::printf("send-flower wall: %d schoolmates stored, the first page found %llu with %lld cards\n", kSchoolmates,
                static_cast<unsigned long long>(first.found), static_cast<long long>(first.portraits.size()));
    return first.found == SendFlowerTaskWall::kPageAmount && first.portraits.size() == qsizetype(SendFlowerTaskWall::kPageAmount);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Environment env;
    if (!setUp(env)) {
        std::fprintf(stderr, "the send-flower wall environment could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"the wall's first page (a fresh search over 10,000 schoolmates, 36 portraits) vs one raw prepared SELECT of 36",
          "BM_WallFirstPage/real_time", "BM_RawSelectOfThirtySix/real_time"},
         {"a later wall page (the cached search, 36 portraits) vs one raw prepared SELECT of 36", "BM_WallLaterPage/real_time",
          "BM_RawSelectOfThirtySix/real_time"}});
    env.users->handleNotifyDidLogout();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
