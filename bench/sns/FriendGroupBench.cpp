// The friend-group store against raw SQLite in the same program, on a keyed user database made
// from the template holding 5,000 known people, 500 of them friends:
// - the local friend search as typed, one query per keystroke of five keywords (a name growing
//   character by character, a student id, a spelling), against the same statement prepared once
//   and stepped raw with the same bound pattern;
// - replacing the stored groups by 30 groups of 50 members (1,500 memberships), against
//   deleting both tables and raw prepared inserts of the same rows in one transaction on the
//   same file.
#include "sns/core/FriendGroupDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/SqlLike.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr quint64 kUser = 7;
constexpr int kPeople = 5000;
constexpr int kFriends = 500;
constexpr int kGroups = 30;
constexpr int kMembersPerGroup = 50;

// The search's statement, as the store runs it.
constexpr const char* kSearchSql =
    "SELECT info.uid, info.studentid, info.workid, fgroup.friendgroup_id from info as info, friendgroupmem as fgroup "
    "where info.uid == fgroup.member_uid AND (info.username LIKE ?1 ESCAPE '/' OR info.notename LIKE ?1 ESCAPE '/' "
    "OR info.nickname LIKE ?1 ESCAPE '/' OR info.spell1 LIKE ?1 ESCAPE '/' OR info.spell2 LIKE ?1 ESCAPE '/' "
    "OR info.studentid LIKE ?1 ESCAPE '/' OR info.workid LIKE ?1 ESCAPE '/') "
    "ORDER BY info.username, info.spell2, info.spell1";

const QStringList& keystrokes()
{
    static const QStringList typed{QStringLiteral("王"), QStringLiteral("王芳"), QStringLiteral("王芳1"),
                                   QStringLiteral("20211"), QStringLiteral("wangf")};
    return typed;
}

std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
}

QList<FriendGroupInfoPtr> g_groups; // 30 groups of 50 members

void BM_FriendSearchPerKeystroke(benchmark::State& state)
{
    qsizetype hits = 0;
    for (auto _ : state) {
        for (const QString& keyword : keystrokes())
            hits += FriendGroupDao::instance().searchFriendByKeyWord(keyword)->size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["s_per_keystroke"] = benchmark::Counter(double(keystrokes().size()),
                                                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FriendSearchPerKeystroke)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawSearch(benchmark::State& state)
{
    QList<QByteArray> patterns;
    for (const QString& keyword : keystrokes())
        patterns.append(sqllike::containing(keyword, u'/').toUtf8());
    for (auto _ : state) {
        userQueue()->inDatabase([&patterns](DbConnection& db) {
            sqlite3_stmt* search = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), kSearchSql, -1, &search, nullptr);
            int hits = 0;
            for (const QByteArray& pattern : patterns) {
                sqlite3_bind_text(search, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
                while (sqlite3_step(search) == SQLITE_ROW)
                    ++hits;
                sqlite3_reset(search);
            }
            sqlite3_finalize(search);
            benchmark::DoNotOptimize(hits);
        });
    }
}
BENCHMARK(BM_RawSearch)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReplaceGroups(benchmark::State& state)
{
    for (auto _ : state)
        FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(g_groups);
}
BENCHMARK(BM_ReplaceGroups)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawReplaceGroups(benchmark::State& state)
{
    for (auto _ : state) {
        userQueue()->inDatabase([](DbConnection& db) {
            sqlite3* handle = db.sqliteHandle();
            sqlite3_exec(handle, "BEGIN; DELETE FROM friendgroupmem; DELETE FROM friendgroup", nullptr, nullptr, nullptr);
            sqlite3_stmt* group = nullptr;
            sqlite3_stmt* member = nullptr;
            sqlite3_prepare_v2(handle, "INSERT INTO friendgroup(group_id,group_name,group_comment) VALUES(?,?,'')", -1, &group, nullptr);
            sqlite3_prepare_v2(handle, "INSERT INTO friendgroupmem(friendgroup_id,member_uid,expand) VALUES(?,?,'')", -1, &member,
                               nullptr);
            for (const FriendGroupInfoPtr& info : g_groups) {
                const QByteArray name = info->sName.toUtf8();
                sqlite3_bind_int64(group, 1, static_cast<sqlite3_int64>(info->dwID));
                sqlite3_bind_text(group, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_step(group);
                sqlite3_reset(group);
                for (const quint64 uid : info->arrMember) {
                    sqlite3_bind_int64(member, 1, static_cast<sqlite3_int64>(info->dwID));
                    sqlite3_bind_int64(member, 2, static_cast<sqlite3_int64>(uid));
                    sqlite3_step(member);
                    sqlite3_reset(member);
                }
            }
            sqlite3_finalize(group);
            sqlite3_finalize(member);
            sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
}
BENCHMARK(BM_RawReplaceGroups)->UseRealTime()->Unit(benchmark::kMillisecond);

bool setUp(const QString& folder)
{
    CurUserInfo::instance().setQwUid(kUser);
    if (!benchsupport::setUpUserDatabases(folder, kUser))
        return false;
    bool filled = false;
    userQueue()->inDatabase([&filled](DbConnection& db) {
        benchsupport::rawInsertsInOneTransaction(
            db.sqliteHandle(),
            "INSERT INTO info (uid, username, notename, nickname, spell1, spell2, studentid, workid) VALUES (?, ?, '', ?, ?, ?, ?, '')",
            kPeople, [](sqlite3_stmt* insert, int i) {
                static const char* const surnames[] = {"王", "李", "张", "刘", "陈"};
                static const char* const spellings[] = {"wang", "li", "zhang", "liu", "chen"};
                const QByteArray name = QByteArray(surnames[i % 5]) + "芳" + QByteArray::number(i);
                const QByteArray spell = QByteArray(spellings[i % 5]) + "fang" + QByteArray::number(i);
                const QByteArray studentId = "2021" + QByteArray::number(100000 + i);
                sqlite3_bind_int64(insert, 1, 100000 + i);
                sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 4, spell.constData(), int(spell.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 5, spell.constData(), int(spell.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 6, studentId.constData(), int(studentId.size()), SQLITE_TRANSIENT);
            });
        filled = true;
    });
    // 500 friends, every tenth person, in one group for the search.
    auto friends = std::make_shared<FriendGroupInfo>();
    for (int i = 0; i < kFriends; ++i)
        friends->arrMember.append(100000 + quint64(i) * (kPeople / kFriends));
    if (!filled || !FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup({friends}))
        return false;
    for (int g = 0; g < kGroups; ++g) {
        auto group = std::make_shared<FriendGroupInfo>();
        group->dwID = quint64(g);
        group->sName = QStringLiteral("分组%1").arg(g);
        for (int m = 0; m < kMembersPerGroup; ++m)
            group->arrMember.append(100000 + quint64(g) * kMembersPerGroup + quint64(m));
        g_groups.append(group);
    }
    const auto hits = FriendGroupDao::instance().searchFriendByKeyWord(QStringLiteral("王"));
    std::printf("search for 王: %lld hits among %d friends\n", static_cast<long long>(hits ? hits->size() : -1), kFriends);
    return hits && !hits->isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!setUp(folder.filePath(QStringLiteral("cache")))) {
        std::fprintf(stderr, "the friend-group environment could not be set up\n");
        return 1;
    }
    // The search first, on the 500 friends; the replacements then leave 1,500 memberships.
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"the friend search, per keystroke, vs the same statement prepared raw", "BM_FriendSearchPerKeystroke/real_time",
          "BM_RawSearch/real_time"},
         {"replacing 30 groups of 50 members vs raw inserts in one transaction", "BM_ReplaceGroups/real_time",
          "BM_RawReplaceGroups/real_time"}});
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
