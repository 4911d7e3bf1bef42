// The freshman welcome against its floors in the same program:
// - a page of 10 seniors upserted and read back through the DAO on the keyed user database,
//   against bare prepared statements (look-up, update or insert, then the list) on the same file;
// - a this-year check answered from a fresh cached entrance date, against a bare read of that
//   user-defaults entry.
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/WelcomeNewJoinDateCheck.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include "RatioMain.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr quint64 kJunior = 100031;
constexpr qint64 kEntrance = 1756656000;

SeniorInfoList g_page;

SeniorInfoList pageOfTen()
{
    SeniorInfoList page;
    for (quint64 i = 0; i < 10; ++i) {
        auto senior = std::make_shared<SeniorInfo>();
        senior->uid = 100001 + i;
        senior->name = QStringLiteral("学长%1").arg(i);
        senior->hometownCode = QStringLiteral("350200");
        senior->highSchoolCode = QStringLiteral("35020001");
        senior->seniorDeclar = QStringLiteral("5a2m6ZW/5Zyo5q2k");
        senior->professionalName = QStringLiteral("计算机科学与技术");
        senior->sex = 1;
        senior->joinDate = QStringLiteral("2021");
        page.append(senior);
    }
    return page;
}

void BM_DaoPageUpsertAndRead(benchmark::State& state)
{
    JuniorAndSeniorDao& dao = JuniorAndSeniorDao::instance();
    for (auto _ : state) {
        dao.addSeniorRecord(g_page);
        benchmark::DoNotOptimize(dao.getNotApplyForTutorSeniorsList().size());
    }
}
BENCHMARK(BM_DaoPageUpsertAndRead)->UseRealTime()->Unit(benchmark::kMicrosecond);

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void BM_RawPageUpsertAndRead(benchmark::State& state)
{
    const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
    for (auto _ : state) {
        // One block per statement, as the DAO enters the queue for each.
        for (const SeniorInfoPtr& senior : g_page) {
            bool exists = false;
            queue->inDatabase([&](DbConnection& db) {
                sqlite3_stmt* query = nullptr;
                sqlite3_prepare_v2(db.sqliteHandle(), "SELECT * FROM seniorRelation WHERE relationuid=?", -1, &query, nullptr);
                sqlite3_bind_int64(query, 1, sqlite3_int64(senior->uid));
                exists = sqlite3_step(query) == SQLITE_ROW;
                sqlite3_finalize(query);
            });
            queue->inDatabase([&](DbConnection& db) {
                sqlite3_stmt* write = nullptr;
                sqlite3_prepare_v2(db.sqliteHandle(),
                                   exists ? "UPDATE seniorRelation SET nickname=?,hometowncode=?,highschoolcode=?,signture=?,"
                                            "professionname=?,sex=?,joindate=?,classname=?,isapplyfortutor=0 WHERE relationuid=?"
                                          : "INSERT INTO seniorRelation(nickname,hometowncode,highschoolcode,signture,"
                                            "professionname,sex,joindate,classname,isapplyfortutor,relationuid,kivuid) "
                                            "values(?,?,?,?,?,?,?,?,0,?,100031)",
                                   -1, &write, nullptr);
                bindText(write, 1, senior->name);
                bindText(write, 2, senior->hometownCode);
                bindText(write, 3, senior->highSchoolCode);
                bindText(write, 4, senior->seniorDeclar);
                bindText(write, 5, senior->professionalName);
                sqlite3_bind_int(write, 6, senior->sex);
                bindText(write, 7, senior->joinDate);
                bindText(write, 8, senior->className);
                sqlite3_bind_int64(write, 9, sqlite3_int64(senior->uid));
                sqlite3_step(write);
                sqlite3_finalize(write);
            });
        }
        int rows = 0;
        queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* list = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), "SELECT * FROM seniorRelation WHERE isapplyfortutor=0", -1, &list, nullptr);
            while (sqlite3_step(list) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(list, 2));
                ++rows;
            }
            sqlite3_finalize(list);
        });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_RawPageUpsertAndRead)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_CachedThisYearCheck(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(welcome_join_date::isThisYearsJoinDate(kEntrance));
}
BENCHMARK(BM_CachedThisYearCheck)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BareDefaultsRead(benchmark::State& state)
{
    const QString key = welcome_join_date::entranceCacheKey();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::UserDefaults::standardUserDefaults().objectForKey(key));
}
BENCHMARK(BM_BareDefaultsRead)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!platform::Sandbox::setDataRoot(folder.filePath(QStringLiteral("data")))) {
        std::fprintf(stderr, "no sandbox\n");
        return 1;
    }
    CurUserInfo& me = CurUserInfo::instance();
    me.setQwUid(kJunior);
    me.setDwUnitId(1001);
    if (!benchsupport::setUpUserDatabases(folder.filePath(QStringLiteral("cache")), kJunior)) {
        std::fprintf(stderr, "the user databases could not be set up\n");
        return 1;
    }
    g_page = pageOfTen();
    // A fresh entrance date, so the checks never ask a server.
    const QDateTime entrance = QDateTime::fromSecsSinceEpoch(kEntrance + 8 * 3600, Qt::UTC);
    platform::UserDefaults::standardUserDefaults().setObject(
        QVariantMap{{QStringLiteral("entranceDate"), entrance}, {QStringLiteral("updateTime"), platform::Clock::shared().now()}},
        welcome_join_date::entranceCacheKey());
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"a page of 10 seniors upserted and read back vs bare prepared statements", "BM_DaoPageUpsertAndRead/real_time",
          "BM_RawPageUpsertAndRead/real_time"},
         {"a cached this-year check vs a bare user-defaults read", "BM_CachedThisYearCheck/real_time",
          "BM_BareDefaultsRead/real_time"}});
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
