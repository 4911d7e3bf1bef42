// The user directory's hot paths: a downloaded list of profiles saved into the user table in one
// batch, against the same rows by a raw prepared insert in one transaction (both on an unkeyed
// copy of the user database's template, through libsqlcipher); and profile lookups answered
// from the user-info cache's memory, against a bare hash lookup under a lock.
#include "user/cache/UserInfoCache.h"
#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"

#include "foundation/db/DbQueue.h"

#include "ProfileRows.h"
#include "RatioMain.h"
#include "RawInserts.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <mutex>

namespace {

constexpr int kProfiles = 1000;
constexpr int kHits = 10000;
constexpr int kCachedPeople = 200;

QString freshUserDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("user.db"));
    QFile::remove(path);
    QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/user.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void BM_SaveProfilesInOneBatch(benchmark::State& state)
{
    QTemporaryDir dir;
    const QList<DetailUserInfoPtr> profiles = bench_user::madeUpProfiles(kProfiles, 100000, 1700000000);
    for (auto _ : state) {
        state.PauseTiming();
        const std::shared_ptr<DbQueue> queue = DbQueue::databaseQueueWithPath(freshUserDatabase(dir));
        const UserDao users([queue] { return queue; });
        state.ResumeTiming();
        if (!users.saveAllUserInfo(profiles))
            state.SkipWithError("the batch save failed");
    }
}
BENCHMARK(BM_SaveProfilesInOneBatch)->Unit(benchmark::kMillisecond);

void BM_RawPreparedInsertInOneTransaction(benchmark::State& state)
{
    QTemporaryDir dir;
    const QList<DetailUserInfoPtr> profiles = bench_user::madeUpProfiles(kProfiles, 100000, 1700000000);
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray path = QFile::encodeName(freshUserDatabase(dir));
        sqlite3* db = nullptr;
        sqlite3_open(path.constData(), &db);
        state.ResumeTiming();
        benchsupport::rawInsertsInOneTransaction(
            db, bench_user::kProfileInsert, static_cast<int>(profiles.size()),
            [&](sqlite3_stmt* insert, int i) { bench_user::bindProfile(insert, *profiles[i]); }, "BEGIN EXCLUSIVE");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawPreparedInsertInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_CacheMemoryHits(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::shared_ptr<DbQueue> queue = DbQueue::databaseQueueWithPath(freshUserDatabase(dir));
    UserDao users([queue] { return queue; });
    const UserFaceIncDao faces([queue] { return queue; });
    const auto cache = UserInfoCache::create(QStringLiteral("bench"), users, faces, QUrl());
    for (int i = 0; i < kCachedPeople; ++i) {
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = 1 + static_cast<std::uint64_t>(i);
        cache->updateUserInfo(info, info->qwUid, false);
    }
    std::uint64_t found = 0;
    const UserInfoCompletion count = [&found](const DetailUserInfoPtr& info, UserInfoCacheType,
                                              const std::optional<platform::Error>&) { found += info ? 1 : 0; };
    for (auto _ : state) {
        for (int i = 0; i < kHits; ++i)
            cache->userInfoWithUid(1 + static_cast<std::uint64_t>(i % kCachedPeople), count);
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_CacheMemoryHits)->Unit(benchmark::kMicrosecond);

void BM_BareLockedHashHits(benchmark::State& state)
{
    std::mutex mutex;
    QHash<std::uint64_t, DetailUserInfoPtr> map;
    for (int i = 0; i < kCachedPeople; ++i)
        map.insert(1 + static_cast<std::uint64_t>(i), std::make_shared<DetailUserInfo>());
    std::uint64_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kHits; ++i) {
            DetailUserInfoPtr info;
            {
                std::lock_guard lock(mutex);
                info = map.value(1 + static_cast<std::uint64_t>(i % kCachedPeople));
            }
            found += info ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_BareLockedHashHits)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"1,000 profiles saved in one batch vs a raw prepared insert in one transaction", "BM_SaveProfilesInOneBatch",
          "BM_RawPreparedInsertInOneTransaction"},
         {"10,000 cache hits from memory vs a bare locked hash lookup", "BM_CacheMemoryHits", "BM_BareLockedHashHits"}});
}
