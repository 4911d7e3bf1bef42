// The group module against its floors in the same program, on the generated benchmark-size
// university (30,000 students, 2,000 personal groups of T2010, a large group of 5,000):
// - the refresh of the four joined lists (the groups in pages of 100) into an empty store,
//   against the same GETs through a bare QNetworkAccessManager plus raw prepared inserts of the
//   rows it stored, in one transaction on the same keyed file;
// - the save of 5,000 group records against raw prepared inserts of the same rows;
// - the large group's member list (25 pages joined into one text) parsed, mapped and saved in
//   place of the stored one, against QJsonDocument parsing of the same text plus raw inserts;
// - the local keyword search (search and sort) over the stored groups for a table of 20
//   keywords, against the same SQL through a raw prepared statement on the same keyed file.
#include "group/GroupInterfaceInstance.h"
#include "group/core/GroupReplies.h"
#include "group/db/GroupInfoDao.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupRequestOperationManager.h"

#include "user/core/CurUserInfo.h"

#include "devserver/core/DevServer.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "shell/core/InterfaceFactory.h"

#include "EventLoopWait.h"
#include "GeneratedUniversity.h"
#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

constexpr quint64 kStaffInGroups = 200010;
constexpr quint32 kLargeGroup = 810000;
constexpr int kSavedGroups = 5000;

struct Environment {
    QTemporaryDir folder;
    std::unique_ptr<benchsupport::GeneratedUniversity> backend;
    QString sid;
    std::shared_ptr<GroupInterfaceInstance> groups;
    QList<QUrl> refreshGets;
    qint64 refreshedRows = 0;
    QList<GroupInfoPtr> records; // kSavedGroups of them
    QString memberText;          // the large group's pages joined
    qint64 memberCount = 0;
};

Environment* g_env = nullptr;

std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
}

void execute(const char* sql)
{
    userQueue()->inDatabase([sql](DbConnection& db) { sqlite3_exec(db.sqliteHandle(), sql, nullptr, nullptr, nullptr); });
}

// One refresh on a background thread while the main thread runs what it hands over.
void refreshOnce()
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        g_env->groups->updateGroup();
        done = true;
    });
    sleepInEventLoopUntil([&done] { return done && pendingDispatchCount() == 0; });
    worker.join();
}

void BM_Refresh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        execute("DELETE FROM grouplist");
        state.ResumeTiming();
        refreshOnce();
    }
}
BENCHMARK(BM_Refresh)->UseRealTime()->Unit(benchmark::kMillisecond);

// `rows` group rows of every column the store writes, by raw prepared inserts in one transaction.
void rawGroupRows(qint64 rows)
{
    userQueue()->inDatabase([rows](DbConnection& db) {
        benchsupport::rawInsertsInOneTransaction(
            db.sqliteHandle(),
            "INSERT OR REPLACE INTO grouplist(gid,gname,category,level,isservice,membernum,introduction,notice,"
            "joinperm,viewperm,creatorid,updatetime,updatetime2,videotype,project,isalreadyjoin,deptid,unitid,"
            "classid,club,spell1,spell2) values(?,?,2,1,0,20,'','',0,0,200010,1700000000,0,0,0,1,0,1001,0,0,'','')",
            int(rows), [](sqlite3_stmt* insert, int i) {
                const QByteArray gid = QByteArray::number(900000 + i);
                sqlite3_bind_text(insert, 1, gid.constData(), int(gid.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, "教研组讨论群", -1, SQLITE_STATIC);
            });
    });
}

void BM_FloorGetsAndRawInserts(benchmark::State& state)
{
    QNetworkAccessManager network;
    for (auto _ : state) {
        state.PauseTiming();
        execute("DELETE FROM grouplist");
        state.ResumeTiming();
        g_env->backend->fetchBare(network, g_env->refreshGets, g_env->sid);
        rawGroupRows(g_env->refreshedRows);
    }
}
BENCHMARK(BM_FloorGetsAndRawInserts)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SaveGroups(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        execute("DELETE FROM grouplist");
        state.ResumeTiming();
        benchmark::DoNotOptimize(GroupInfoDao::instance().saveAllGroupInfo(g_env->records));
    }
}
BENCHMARK(BM_SaveGroups)->Unit(benchmark::kMillisecond);

void BM_RawGroupInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        execute("DELETE FROM grouplist");
        state.ResumeTiming();
        rawGroupRows(kSavedGroups);
    }
}
BENCHMARK(BM_RawGroupInserts)->Unit(benchmark::kMillisecond);

void BM_MemberList(benchmark::State& state)
{
    const QString gid = QString::number(kLargeGroup);
    for (auto _ : state) {
        const QVariantMap joined = QJsonDocument::fromJson(g_env->memberText.toUtf8()).toVariant().toMap();
        const QList<GroupMemberInfoPtr> members = group_replies::praseGroupMemberListForGid(
            kLargeGroup, joined.value(QStringLiteral("updatemember")).toList(), {});
        benchmark::DoNotOptimize(GroupMemberDao::instance().saveAllGroupMember(members, gid, true));
    }
}
BENCHMARK(BM_MemberList)->Unit(benchmark::kMillisecond);

void BM_MemberListFloor(benchmark::State& state)
{
    for (auto _ : state) {
        const QJsonArray members =
            QJsonDocument::fromJson(g_env->memberText.toUtf8()).object().value(QStringLiteral("updatemember")).toArray();
        userQueue()->inDatabase([&members](DbConnection& db) {
            sqlite3_exec(db.sqliteHandle(), "DELETE FROM groupmember WHERE gid='810000'", nullptr, nullptr, nullptr);
            benchsupport::rawInsertsInOneTransaction(
                db.sqliteHandle(),
                "INSERT OR REPLACE INTO groupmember(gid,uid,grade,sex,nick,updatetime,phone,email,allowadmin,notes,"
                "inneruid) VALUES('810000',?,?,?,?,?,'','',0,'',0)",
                int(members.size()), [&members](sqlite3_stmt* insert, int i) {
                    const QJsonObject member = members.at(i).toObject();
                    const QByteArray nick = member.value(QStringLiteral("nick")).toString().toUtf8();
                    sqlite3_bind_int64(insert, 1, member.value(QStringLiteral("uid")).toInteger());
                    sqlite3_bind_int64(insert, 2, member.value(QStringLiteral("grade")).toInteger());
                    sqlite3_bind_int64(insert, 3, member.value(QStringLiteral("sex")).toInteger());
                    sqlite3_bind_text(insert, 4, nick.constData(), int(nick.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int64(insert, 5, member.value(QStringLiteral("updatetime")).toInteger());
                });
        });
    }
}
BENCHMARK(BM_MemberListFloor)->Unit(benchmark::kMillisecond);

// Keywords a user types into the group search: names, numbers, spellings, and misses.
const char* const kSearchKeywords[] = {"群", "qun", "1", "2", "10", "99", "100", "199", "1999", "8",
                                       "5 qun", "组", "教", "学", "社", "a", "zz", "xin", "81", "25"};

void BM_LocalSearch(benchmark::State& state)
{
    qint64 found = 0;
    for (auto _ : state) {
        for (const char* keyword : kSearchKeywords) {
            const auto groups = g_env->groups->searchGroupListByKeyWord(QString::fromUtf8(keyword));
            found += groups ? groups->size() : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    // Seconds per search, on the wall clock: the search runs on the database queue, so the
    // calling thread's CPU time says nothing of it. The bar is 5 ms.
    state.counters["s_per_search"] = benchmark::Counter(double(std::size(kSearchKeywords)),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_LocalSearch)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LocalSearchRaw(benchmark::State& state)
{
    qint64 found = 0;
    for (auto _ : state) {
        userQueue()->inDatabase([&found](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(),
                               "SELECT * FROM grouplist WHERE isalreadyjoin=1 AND (category<>?) AND (category<>?) AND "
                               "((gname LIKE ? ESCAPE '/') OR (gid LIKE ? ESCAPE '/') OR (spell1 LIKE ? ESCAPE '/') OR "
                               "(spell2 LIKE ? ESCAPE '/'))",
                               -1, &select, nullptr);
            for (const char* keyword : kSearchKeywords) {
                const QByteArray pattern = QByteArray("%") + keyword + "%";
                sqlite3_reset(select);
                sqlite3_bind_int64(select, 1, 3843);
                sqlite3_bind_int64(select, 2, 0);
                for (int i = 3; i <= 6; ++i)
                    sqlite3_bind_text(select, i, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
                QList<std::pair<int, QByteArray>> rows;
                const int columns = sqlite3_column_count(select);
                while (sqlite3_step(select) == SQLITE_ROW) {
                    QByteArray name;
                    for (int column = 0; column < columns; ++column) {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
                        if (column == 1 && text)
                            name = text;
                    }
                    rows.append({int(QString::fromUtf8(name).size()), name});
                }
                std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                found += rows.size();
            }
            sqlite3_finalize(select);
        });
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_LocalSearchRaw)->UseRealTime()->Unit(benchmark::kMillisecond);

bool setUp(Environment& env)
{
    env.backend = benchsupport::GeneratedUniversity::start(
        env.folder.path(), {QStringLiteral("--students"), QStringLiteral("30000"), QStringLiteral("--staff"),
                            QStringLiteral("2000"), QStringLiteral("--personal-groups"), QStringLiteral("2000"),
                            QStringLiteral("--large-group"), QStringLiteral("5000")});
    if (!env.backend)
        return false;

    // The large group's members as its owner reads them, joined from their pages.
    const QString ownerSid = env.backend->signIn(QStringLiteral("T2001@1001"), QStringLiteral("tv200001"));
    env.sid = env.backend->signIn(QStringLiteral("T2010@1001"), QStringLiteral("tv200010"));
    if (ownerSid.isEmpty() || env.sid.isEmpty())
        return false;
    CurUserInfo& me = CurUserInfo::instance();
    me.setDwUnitId(1001);
    me.setUserType(1);
    me.setStrSid(ownerSid);
    std::thread members([&env] {
        GroupRequestOperationManager rest(env.backend->server().baseUrl());
        std::optional<platform::Error> error;
        if (const auto result = rest.getGroupMemberList(kLargeGroup, 0, &error); result && !error)
            env.memberText = result->strRetContent();
    });
    members.join();
    env.memberCount = QJsonDocument::fromJson(env.memberText.toUtf8()).object().value(QStringLiteral("updatemember")).toArray().size();
    if (env.memberCount == 0)
        return false;

    me.setQwUid(kStaffInGroups);
    me.setStrSid(env.sid);
    InterfaceFactory& registry = InterfaceFactory::factory();
    GroupInterfaceInstance::registerInterface(registry);
    env.groups = std::dynamic_pointer_cast<GroupInterfaceInstance>(registry.groupInterface());
    if (!env.groups || !benchsupport::setUpUserDatabases(env.folder.filePath(QStringLiteral("cache")), kStaffInGroups))
        return false;
    env.groups->createNetRequestmanager();

    // One refresh to learn its GETs and the rows it stores.
    env.refreshGets = env.backend->requestsDuring(refreshOnce);
    env.records = GroupInfoDao::instance().getAllGroupInfoList();
    env.refreshedRows = env.records.size();
    for (qsizetype i = env.records.size(); i < kSavedGroups; ++i) {
        auto record = std::make_shared<GroupInfo>(*env.records.at(i % env.refreshedRows));
        record->dwGid = quint32(950000 + i);
        env.records.append(record);
    }
    std::printf("refresh: %lld GETs, %lld groups stored; large group: %lld members, %lld bytes\n",
                static_cast<long long>(env.refreshGets.size()), static_cast<long long>(env.refreshedRows),
                static_cast<long long>(env.memberCount), static_cast<long long>(env.memberText.toUtf8().size()));
    return env.refreshedRows > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Environment env;
    g_env = &env;
    if (!setUp(env)) {
        std::fprintf(stderr, "the group environment could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"four-list refresh vs the same GETs plus raw inserts of its rows", "BM_Refresh/real_time",
          "BM_FloorGetsAndRawInserts/real_time"},
         {"save of 5,000 groups vs raw prepared inserts in one transaction", "BM_SaveGroups", "BM_RawGroupInserts"},
         {"5,000-member list parsed, mapped and saved vs QJsonDocument plus raw inserts", "BM_MemberList",
          "BM_MemberListFloor"},
         {"local search of 20 keywords (search and sort) vs the same SQL through a raw prepared statement",
          "BM_LocalSearch/real_time", "BM_LocalSearchRaw/real_time"}});
    env.groups->deleteNetRequestmanager();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
