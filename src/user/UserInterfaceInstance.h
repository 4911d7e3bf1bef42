#pragma once

#include "user/core/UserInterface.h"

#include "foundation/db/DbQueue.h"

#include <QUrl>

#include <chrono>

#include <functional>
#include <memory>
#include <mutex>

class InterfaceFactory;
class UserInfoCache;

// The user module's interface object: the user-info cache of the logged-in user behind the
// profile operations of UserInterface, and the module's reactions to the lifecycle.
//
// At login it makes a new cache, loads the user's own profile from the table and refreshes it
// from the server, and lets image downloads from the platform's own hosts carry the session
// cookie; five seconds after the IM link comes online it fetches the avatar-change increments;
// at logout it drops all of it. While nobody is logged in, every profile operation answers
// nothing and calls no callback.
//
// The profile operations may be called from any thread; the lifecycle runs on the main thread.
class UserInterfaceInstance : public UserInterface, public std::enable_shared_from_this<UserInterfaceInstance> {
public:
    static constexpr std::chrono::seconds kIncrementDelay{5};
    // Makes the cache of a login; by default one over the current user's tables and the
    // configured office platform.
    using CacheFactory = std::function<std::shared_ptr<UserInfoCache>()>;

    explicit UserInterfaceInstance(CacheFactory makeCache = {});

    // Registers the user module: the creator of its interface object (instead of the face's
    // default), the account stores the remembered accounts save to, the login module's view of
    // the current user, and the user table and cache the profile notices on the IM link change
    // (UserNet's directory; this makes UserNet, and with it the IM service, when they are not
    // made yet).
    static void registerInterface(InterfaceFactory& registry);
    static std::shared_ptr<UserInterfaceInstance> singleton();

    // The cache of the user logged in now; null while nobody is.
    std::shared_ptr<UserInfoCache> infoCache() const;

    void handleNotifyDidLogin() override;
    void handleNotifyDidLogout() override;
    void handleNotifyIMServiceStatusOnline() override;
    bool databaseUpdate(std::int64_t localVersion) override;

    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override;
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid) override;
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist) override;
    void userInfoFromDiskWithUid(std::uint64_t uid, UserInfoCompletion complete) override;
    void userInfoFromNetWithUid(std::uint64_t uid, UserInfoCompletion complete) override;
    using UserInterface::updateUserInfo;
    void updateUserInfo(const DetailUserInfoPtr& info, std::uint64_t uid, bool toDisk) override;
    void updateUserSignature(const QString& signature, std::uint64_t uid) override;
    void updateUserSysAvatar(std::uint32_t sysAvatar, std::uint64_t uid) override;
    void updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode) override;
    using UserInterface::removeUserInfoWithUid;
    void removeUserInfoWithUid(std::uint64_t uid, bool fromDisk) override;
    bool userInfoExistsWithUid(std::uint64_t uid) override;
    bool isRobotUid(std::uint64_t uid) override;
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut error) override;
    DetailUserInfoPtr userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut error) override;
    DetailUserInfoPtr userInfoFromNetSyncWithUid(std::uint64_t uid, ErrorOut error) override;
    using UserInterface::usersInfosFromDiskSyncWithUids;
    std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                             const ProfileFilter& filter, ErrorOut error) override;
    std::optional<QList<std::uint64_t>> netSearchUserByKeyword(const QString& keyword, ErrorOut error) override;

    // The current user's database queue; null while nobody is logged in.
    std::shared_ptr<DbQueue> curUserDatabaseQueue() const;
    void avatarChange(std::uint32_t isAvatar, std::uint32_t sysAvatar) override;
    void signChange(const QString& signature) override;
    void nickNameChange(const QString& nickName) override;
    bool changeUserInfo(const QVariantMap& fields, ErrorOut error) override;
    std::optional<QVariantList> getUsersAvatarInfo(const QList<std::uint64_t>& uids, ErrorOut error) override;
    bool existShowForUid(std::uint64_t uid) override;

    // Fetches the avatar-change increments, drops the changed users' cached pictures and stores
    // the new change times. Blocks on the network: background threads only.
    void updateUserFace();

    // Whether an image download from the URL carries the session cookie: only the configured
    // hosts of the office platform (scheme, host and port).
    static bool isPlatformImageURL(const QUrl& url);

private:
    void setInfoCache(std::shared_ptr<UserInfoCache> cache);

    const CacheFactory m_makeCache;
    mutable std::mutex m_mutex;
    std::shared_ptr<UserInfoCache> m_infoCache; // guarded by m_mutex
};
