// The gift recipient picker's friends tab against its floor in the same program, on the keyed
// user database of one user with 500 stored friends, each with a stored profile:
// - the tab's profile collection (the stored friend ids, then one profile per friend through the
//   user-info cache, the current user left out), off the main thread as the tab runs it, with the
//   cache warm (after a collection) and cold (its memory emptied before each collection);
// - against one raw prepared SELECT of the same rows (the members joined with their profiles) on
//   the same file.
#include "backpack/gift/SelectGiftPeopleDetailViewController.h"

#include "sns/core/FriendGroupDao.h"
#include "user/UserInterfaceInstance.h"
#include "user/cache/UserInfoCache.h"
#include "user/core/CurUserInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"

#include "OffTheMainThread.h"
#include "RatioMain.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr quint64 kUser = 3000042;
constexpr quint64 kFirstFriend = 4000000;
constexpr int kFriends = 500;

struct Environment {
    QTemporaryDir folder;
    std::shared_ptr<UserInterfaceInstance> users;
};

Environment* g_env = nullptr;

std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
}

qsizetype collectFriends()
{
    qsizetype rows = 0;
    runOffTheMainThread([&rows] {
        rows = SelectGiftPeopleDetailViewController::collectProfiles(
                   SelectGiftPeopleDetailViewController::peopleUids(SelectGiftPeopleDetailViewController::kFriends), kUser)
                   .size();
    });
    return rows;
}

void BM_CollectFriendsWarmCache(benchmark::State& state)
{
    collectFriends();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = collectFriends();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CollectFriendsWarmCache)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CollectFriendsColdCache(benchmark::State& state)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_env->users->infoCache()->clearMemory();
        state.ResumeTiming();
        rows = collectFriends();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_CollectFriendsColdCache)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawPreparedSelect(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        userQueue()->inDatabase([&rows](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(),
                               "select i.* from friendgroupmem m join info i on i.uid = m.member_uid where m.member_uid != ?", -1, &select,
                               nullptr);
            sqlite3_bind_int64(select, 1, sqlite3_int64(kUser));
            rows = 0;
            while (sqlite3_step(select) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(select, 1));
                ++rows;
            }
            sqlite3_finalize(select);
        });
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RawPreparedSelect)->UseRealTime()->Unit(benchmark::kMillisecond);

// Stores the friends in one group and a profile for each; answers the profiles stored.
int storeFriends()
{
    QList<quint64> members;
    for (int i = 0; i < kFriends; ++i)
        members << kFirstFriend + quint64(i);
    if (!FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
            {std::make_shared<FriendGroupInfo>(FriendGroupInfo{0, QStringLiteral("我的好友"), {}, members, 0})}))
        return -1;
    int stored = -1;
    userQueue()->inDatabase([&stored](DbConnection& db) {
        sqlite3* handle = db.sqliteHandle();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(handle,
                           "insert or replace into info (uid, username, notename, nickname, spell1, spell2, studentid, workid, "
                           "signature) values (?, ?, '', ?, '', '', '', '', ?)",
                           -1, &insert, nullptr);
        stored = 0;
        for (int i = 0; i < kFriends; ++i) {
            const QByteArray name = QStringLiteral("同学%1").arg(i).toUtf8();
            const QByteArray signature = QStringLiteral("今天也要加油").toUtf8();
            sqlite3_bind_int64(insert, 1, sqlite3_int64(kFirstFriend + quint64(i)));
            sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, signature.constData(), int(signature.size()), SQLITE_TRANSIENT);
            stored += sqlite3_step(insert) == SQLITE_DONE ? 1 : 0;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    });
    return stored;
}

bool setUp(Environment& env)
{
    CurUserInfo::instance().setQwUid(kUser);
    CurUserInfo::instance().setStrSid(QStringLiteral("bench"));
    UserInterfaceInstance::registerInterface(InterfaceFactory::factory());
    env.users = UserInterfaceInstance::singleton();
    if (!env.users || !benchsupport::setUpUserDatabases(env.folder.filePath(QStringLiteral("cache")), kUser))
        return false;
    env.users->handleNotifyDidLogin();
    if (!env.users->infoCache() || storeFriends() != kFriends)
        return false;
    const qsizetype rows = collectFriends();
    std::printf("gift picker: %d friends stored, %lld rows collected\n", kFriends, static_cast<long long>(rows));
    return rows == kFriends;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Environment env;
    g_env = &env;
    if (!setUp(env)) {
        std::fprintf(stderr, "the gift picker environment could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"the friends tab's collection of 500 profiles, warm user cache, vs one raw prepared SELECT",
          "BM_CollectFriendsWarmCache/real_time", "BM_RawPreparedSelect/real_time"},
         {"the friends tab's collection of 500 profiles, cold user cache, vs one raw prepared SELECT",
          "BM_CollectFriendsColdCache/real_time", "BM_RawPreparedSelect/real_time"}});
    env.users->handleNotifyDidLogout();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
