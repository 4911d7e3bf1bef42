#pragma once

#include "user/net/UserRequestOperationManager.h"

#include "user/core/UserInfoCacheType.h"
#include "user/core/UserInterface.h"

#include "platform/DispatchQueue.h"

#include <QCache>
#include <QHash>

#include <memory>
#include <mutex>

class UserDao;
class UserFaceIncDao;
struct UserInfoQuerying;

// The profiles behind user ids, from three levels in this order: memory (at most 200 records),
// the user table (UserDao) and the user service. At each of the two slow levels at most one
// query per uid runs: a lookup that arrives while the same uid is being read or fetched joins
// it and gets its answer. Keeps memory and table consistent when profiles change, and passes
// the search and the avatar-change increments through to the REST manager.
//
// The user module creates one at every login and drops it at logout. Lookups may be called
// from any thread; a memory hit answers on the calling thread before the call returns, every
// other answer arrives on the main queue. A cache that is gone answers nothing more.
class UserInfoCache : public std::enable_shared_from_this<UserInfoCache> {
public:
    using ErrorOut = UserInterface::ErrorOut;
    using ProfileFilter = UserInterface::ProfileFilter;
    using ProfileMap = UserInterface::ProfileMap;

    static constexpr int kDefaultMaxMemoryCost = 200;
    static inline const QString kErrorDomain = QStringLiteral("tovane.user.UserInfoCache");

    // A cache named by the namespace, over the current user's table, with a REST manager for
    // the configured office platform.
    static std::shared_ptr<UserInfoCache> initWithNamespace(const QString& nameSpace);
    // The same over the given table and service; the DAOs are not owned and outlive the cache.
    static std::shared_ptr<UserInfoCache> create(const QString& nameSpace, UserDao& users,
                                                 const UserFaceIncDao& faceIncrements, const QUrl& serviceURL);
    // A process-wide cache with the namespace "default".
    static std::shared_ptr<UserInfoCache> sharedUserInfoCache();
    // Returns once the table writes it queued are done.
    ~UserInfoCache();

    const QString& name() const { return m_name; }
    void setMaxMemoryCost(int cost);
    int maxMemoryCost() const;
    void clearMemory();

    // Memory, then table, then server.
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete);
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid) const;
    // With `cacheNonExist`, a miss starts filling the memory from table or server.
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist);
    // Table, then server, skipping memory.
    void userInfoFromDiskWithUid(std::uint64_t uid, UserInfoCompletion complete = {});
    // The server only, on the cache's serial queue, so refreshes run one after another.
    void userInfoFromNetworkWithUid(std::uint64_t uid, UserInfoCompletion complete);
    bool userInfoExistsWithUid(std::uint64_t uid) const;

    // Synchronous lookups block on the table or the network: background threads only.
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut error);
    DetailUserInfoPtr userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut error);
    DetailUserInfoPtr userInfoFromNetSyncWithUid(std::uint64_t uid, ErrorOut error);
    std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                             const ProfileFilter& filter, ErrorOut error);

    // Stores a record in memory (merged into a cached one, keeping its note name) and, with
    // `toDisk`, in the table; a null record removes the uid from both. The current user's
    // record also becomes CurUserInfo's profile.
    void updateUserInfo(const DetailUserInfoPtr& info, std::uint64_t uid, bool toDisk = true);
    void updateUserSignature(const QString& signature, std::uint64_t uid);
    void updateUserSysAvatar(std::uint32_t sysAvatar, std::uint64_t uid);
    // A downloaded list: the records cached in memory take the mode's fields; the whole list is
    // saved in the table by the mode's batch save. Nothing for a mode outside 0-5.
    void updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode);
    void removeUserInfoWithUid(std::uint64_t uid, bool fromDisk = true);

    static bool isRobotUid(std::uint64_t uid);
    std::optional<QList<std::uint64_t>> searchUserByKeyword(const QString& keyword, ErrorOut error);
    std::optional<QList<UserFaceInc>> getUserFaceIncrement(unsigned flags, ErrorOut error);

    UserRequestOperationManager& manager() { return *m_manager; }
    // The avatar-change records of the tables this cache works on.
    const UserFaceIncDao& faceIncrements() const { return m_faceIncrements; }

private:
    UserInfoCache(const QString& nameSpace, UserDao& users, const UserFaceIncDao& faceIncrements, const QUrl& serviceURL);

    using Callbacks = QList<UserInfoCompletion>;

    // The background fill (a default-priority global queue): table, then server.
    void cacheUserInfo(std::uint64_t uid, UserInfoCompletion complete);
    void cacheUserInfoFromDatabase(std::uint64_t uid, UserInfoCompletion complete);
    // The server step on the calling thread, answering the callbacks given and those joining.
    void cacheUserInfoFromNetwork(std::uint64_t uid, Callbacks callbacks);
    void storeInMemory(std::uint64_t uid, const DetailUserInfoPtr& info);
    static void answerUidZero(const UserInfoCompletion& complete);

    const QString m_name;
    UserDao& m_users; // not owned; outlives the cache and its queued table writes
    const UserFaceIncDao& m_faceIncrements; // not owned; outlives the cache
    std::unique_ptr<UserRequestOperationManager> m_manager;
    platform::DispatchQueuePtr m_ioQueue;

    mutable std::mutex m_memoryMutex;
    QCache<std::uint64_t, DetailUserInfoPtr> m_memCache; // guarded by m_memoryMutex

    // Lock order: the network map's lock may be held while taking the database map's, never
    // the other way round.
    std::recursive_mutex m_networkMutex;
    QHash<std::uint64_t, std::shared_ptr<UserInfoQuerying>> m_networkQueryingUids; // guarded by m_networkMutex
    std::recursive_mutex m_databaseMutex;
    QHash<std::uint64_t, std::shared_ptr<UserInfoQuerying>> m_datebaseQueryingUids; // guarded by m_databaseMutex
};
