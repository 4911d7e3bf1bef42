#pragma once

#include "GeneratedUniversity.h"

#include "user/cache/UserInfoCache.h"
#include "user/core/UserInterface.h"
#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

class ZqEncryptoDatabaseQueue;

namespace orgbench {

// The user module's profile reads and hand-overs, on its own tables (no memory cache in front).
class StoredUserInterface : public UserInterface {
public:
    explicit StoredUserInterface(std::shared_ptr<UserInfoCache> cache) : m_cache(std::move(cache)) {}

    DetailUserInfoPtr userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut error) override
    {
        return m_cache->userInfoFromDiskSyncWithUid(uid, error);
    }
    using UserInterface::usersInfosFromDiskSyncWithUids;
    std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                             const ProfileFilter& filter, ErrorOut error) override
    {
        return m_cache->usersInfosFromDiskSyncWithUids(uids, filter, error);
    }
    void updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode) override { m_cache->updateUsersInfos(infos, mode); }

protected:
    std::shared_ptr<UserInfoCache> m_cache;
};

// The same with the rows' look-ups through the user module's memory cache, as on the screens in
// the application.
class CachedUserInterface : public StoredUserInterface {
public:
    using StoredUserInterface::StoredUserInterface;

    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        m_cache->userInfoWithUid(uid, std::move(complete));
    }
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid) override { return m_cache->userInfoFromMemoryWithUid(uid); }
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist) override
    {
        return m_cache->userInfoFromMemoryWithUid(uid, cacheNonExist);
    }
};

// A CachedUserInterface on the cache: the user module as the application's screens meet it.
std::shared_ptr<UserInterface> cachedUsers(std::shared_ptr<UserInfoCache> cache);

// The seeded teacher of a generated university after his first refresh, with the user module
// on his own tables.
struct SyncedUniversity {
    QTemporaryDir folder;
    std::unique_ptr<UserDao> users;
    std::unique_ptr<UserFaceIncDao> faces;
    std::unique_ptr<benchsupport::GeneratedUniversity> backend;
};

// A generated university with its seeded teacher (200001 of unit 1001) signed in as the current
// user, the university's organisation interface registered as the application registers it (it
// installs the refresh and the tree loader), the teacher's keyed databases set up in
// `folder`/cache, the user module that `makeUsers` makes on them registered and the organisation request manager
// made. Null when a step fails.
std::unique_ptr<benchsupport::GeneratedUniversity> startAsSeededTeacher(const QString& folder, int students, int staff,
                                                                        const std::function<std::shared_ptr<UserInterface>()>& makeUsers);

// The current user's database queue.
std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue();

// One forced organisation refresh on a background thread while the main thread serves the
// profiles it hands to the user module.
void refreshOnce();

// startAsSeededTeacher with the user module that `makeUsers` makes on the university's tables
// (a StoredUserInterface by default), then refreshOnce; false when a step fails.
using MakeStoredUsers = std::function<std::shared_ptr<UserInterface>(std::shared_ptr<UserInfoCache>)>;
bool startSynced(SyncedUniversity& university, int students, int staff, const MakeStoredUsers& makeUsers = {});

// Times the organisation store's keyword query alone on each text (see timeEachText), with a
// screen's search held open as the screens hold it: the floor the directory's searches are
// measured against.
void timeStoreQueryAlone(benchmark::State& state, const QStringList& texts);

// Undoes startAsSeededTeacher's request manager and databases.
void tearDown();

} // namespace orgbench
