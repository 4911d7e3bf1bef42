// The user directory's hot paths: a downloaded list of profiles saved into the user table in one
// batch, against the same rows by a raw prepared insert in one transaction (both on an unkeyed
// copy of the user database's template, through libsqlcipher); and profile lookups answered
// from the user-info cache's memory, against a bare hash lookup under a lock.
#include "user/cache/UserInfoCache.h"
#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"

#include "foundation/db/DbQueue.h"

#include "RatioMain.h"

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

QList<DetailUserInfoPtr> downloadedProfiles()
{
    QList<DetailUserInfoPtr> profiles;
    for (int i = 0; i < kProfiles; ++i) {
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = 100000 + static_cast<std::uint64_t>(i);
        info->qwWemUid = 900000 + static_cast<std::uint64_t>(i);
        info->strUserName = QStringLiteral("姓名%1").arg(i);
        info->strNickName = QStringLiteral("昵称%1").arg(i);
        info->strSignature = QStringLiteral("签名 %1").arg(i);
        info->strSpell1 = QStringLiteral("xingming%1").arg(i);
        info->strSpell2 = QStringLiteral("xm");
        info->dwSysAvatar = static_cast<std::uint32_t>(i % 10);
        info->dwUpdateTime = 1700000000;
        profiles.append(info);
    }
    return profiles;
}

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
    const QList<DetailUserInfoPtr> profiles = downloadedProfiles();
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
    const QList<DetailUserInfoPtr> profiles = downloadedProfiles();
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray path = QFile::encodeName(freshUserDatabase(dir));
        sqlite3* db = nullptr;
        sqlite3_open(path.constData(), &db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO info (uid, wemuid, username, nickname, signature, spell1, spell2, sysavatar, "
                           "updatetime) VALUES (?,?,?,?,?,?,?,?,?)",
                           -1, &insert, nullptr);
        for (const DetailUserInfoPtr& info : profiles) {
            const QByteArray texts[] = {info->strUserName.toUtf8(), info->strNickName.toUtf8(),
                                        info->strSignature.toUtf8(), info->strSpell1.toUtf8(), info->strSpell2.toUtf8()};
            sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(info->qwUid));
            sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>(info->qwWemUid));
            for (int i = 0; i < 5; ++i)
                sqlite3_bind_text(insert, 3 + i, texts[i].constData(), static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 8, info->dwSysAvatar);
            sqlite3_bind_int64(insert, 9, info->dwUpdateTime);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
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
