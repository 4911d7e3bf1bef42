#include "user/cache/UserInfoCache.h"

#include "user/cache/detail/UserInfoQuerying.h"
#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Log.h"

namespace {

const QString kQueueLabel = QStringLiteral("com.tovane.user.UserInfoCache");

// The office platform's user service: the configured main host, "https://" in front unless it
// names its scheme.
QUrl configuredServiceURL()
{
    const ZqBaseFileConfigManager& config = ZqBaseFileConfigManager::shareManager();
    const QVariantMap hosts = zq_fileConfigKivCurrentVersionApiURL(config.kivApiAttributes()).toMap();
    return BaseHTTPRequestOperationManager::baseURLFromHost(hosts.value(QStringLiteral("main")).toString());
}

void callAll(const QList<UserInfoCompletion>& callbacks, const DetailUserInfoPtr& info, UserInfoCacheType source,
             const std::optional<platform::Error>& error)
{
    for (const UserInfoCompletion& complete : callbacks)
        complete(info, source, error);
}

} // namespace

std::shared_ptr<UserInfoCache> UserInfoCache::initWithNamespace(const QString& nameSpace)
{
    return create(nameSpace, UserDao::instance(), UserFaceIncDao::instance(), configuredServiceURL());
}

std::shared_ptr<UserInfoCache> UserInfoCache::create(const QString& nameSpace, UserDao& users,
                                                     const UserFaceIncDao& faceIncrements, const QUrl& serviceURL)
{
    return std::shared_ptr<UserInfoCache>(new UserInfoCache(nameSpace, users, faceIncrements, serviceURL));
}

std::shared_ptr<UserInfoCache> UserInfoCache::sharedUserInfoCache()
{
    // Never destroyed: it may be used until the process ends, after the queues it waits for.
    static const auto* const cache = new std::shared_ptr<UserInfoCache>(initWithNamespace(QStringLiteral("default")));
    return *cache;
}

UserInfoCache::UserInfoCache(const QString& nameSpace, UserDao& users, const UserFaceIncDao& faceIncrements,
                             const QUrl& serviceURL)
    : m_name(kQueueLabel + QLatin1Char('.') + nameSpace), m_users(users), m_faceIncrements(faceIncrements),
      m_manager(std::make_unique<UserRequestOperationManager>(serviceURL, faceIncrements)),
      m_ioQueue(platform::DispatchQueue::createSerial(kQueueLabel)), m_memCache(kDefaultMaxMemoryCost)
{
    m_manager->requestSerializer().setTimeoutInterval(static_cast<double>(
        zq_fileConfigNetworkingTimeout(ZqBaseFileConfigManager::shareManager().networkingConfigAttributes())));
    if (m_manager->requestSerializer().timeoutInterval() <= 0)
        m_manager->requestSerializer().setTimeoutInterval(60);
}

UserInfoCache::~UserInfoCache()
{
    clearMemory();
    // Releasing the serial queue runs the table writes already queued before it returns: they
    // use the tables, not the cache.
}

void UserInfoCache::setMaxMemoryCost(int cost)
{
    std::lock_guard lock(m_memoryMutex);
    m_memCache.setMaxCost(cost);
}

int UserInfoCache::maxMemoryCost() const
{
    std::lock_guard lock(m_memoryMutex);
    return static_cast<int>(m_memCache.maxCost());
}

void UserInfoCache::clearMemory()
{
    std::lock_guard lock(m_memoryMutex);
    m_memCache.clear();
}

DetailUserInfoPtr UserInfoCache::userInfoFromMemoryWithUid(std::uint64_t uid) const
{
    std::lock_guard lock(m_memoryMutex);
    const DetailUserInfoPtr* entry = m_memCache.object(uid);
    return entry ? *entry : nullptr;
}

bool UserInfoCache::userInfoExistsWithUid(std::uint64_t uid) const
{
    std::lock_guard lock(m_memoryMutex);
    return m_memCache.contains(uid);
}

void UserInfoCache::answerUidZero(const UserInfoCompletion& complete)
{
    // No person has uid 0: nothing to wait for at the slow levels.
    if (complete)
        complete(nullptr, UserInfoCacheType::None,
                 platform::Error::make(kErrorDomain, 1, QStringLiteral("没有这个用户")));
}

void UserInfoCache::userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    if (const DetailUserInfoPtr info = userInfoFromMemoryWithUid(uid)) {
        if (complete)
            complete(info, UserInfoCacheType::Memory, std::nullopt);
        return;
    }
    cacheUserInfo(uid, std::move(complete));
}

DetailUserInfoPtr UserInfoCache::userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist)
{
    DetailUserInfoPtr info = userInfoFromMemoryWithUid(uid);
    if (!info && cacheNonExist && uid != 0)
        cacheUserInfo(uid, {});
    return info;
}

void UserInfoCache::userInfoFromDiskWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    cacheUserInfo(uid, std::move(complete));
}

void UserInfoCache::userInfoFromNetworkWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    if (uid == 0) {
        answerUidZero(complete);
        return;
    }
    dispatch_async_counted(m_ioQueue, [weak = weak_from_this(), uid, complete = std::move(complete)]() mutable {
        if (const auto self = weak.lock()) {
            Callbacks callbacks;
            if (complete)
                callbacks.append(std::move(complete));
            self->cacheUserInfoFromNetwork(uid, std::move(callbacks));
        }
    });
}

void UserInfoCache::cacheUserInfo(std::uint64_t uid, UserInfoCompletion complete)
{
    if (uid == 0) {
        answerUidZero(complete);
        return;
    }
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [weak = weak_from_this(), uid, complete = std::move(complete)]() mutable {
                               if (const auto self = weak.lock())
                                   self->cacheUserInfoFromDatabase(uid, std::move(complete));
                           });
}

void UserInfoCache::cacheUserInfoFromDatabase(std::uint64_t uid, UserInfoCompletion complete)
{
    {
        // Both under one hold: a table read handing over to the server between the two checks
        // would otherwise let this lookup read the table again.
        std::scoped_lock lock(m_networkMutex, m_databaseMutex);
        auto running = m_networkQueryingUids.value(uid);
        if (!running)
            running = m_datebaseQueryingUids.value(uid);
        if (running) {
            if (complete)
                running->completeBlocks.append(std::move(complete));
            return;
        }
        m_datebaseQueryingUids.insert(uid, UserInfoQuerying::userInfoQueryingWithUid(uid, std::move(complete)));
    }

    const std::shared_ptr<DetailUserInfo> info = m_users.getUserInfoWithUid(uid);
    if (!info) {
        // The server step takes this record's callbacks over.
        cacheUserInfoFromNetwork(uid, {});
        return;
    }
    Callbacks callbacks;
    {
        std::lock_guard lock(m_databaseMutex);
        if (const auto running = m_datebaseQueryingUids.take(uid))
            callbacks = running->completeBlocks;
    }
    dispatch_async_counted(platform::DispatchQueue::main(),
                           [weak = weak_from_this(), uid, info = DetailUserInfoPtr(info), callbacks]() {
                               const auto self = weak.lock();
                               if (!self)
                                   return;
                               self->updateUserInfo(info, uid, false);
                               callAll(callbacks, info, UserInfoCacheType::Database, std::nullopt);
                           });
}

void UserInfoCache::cacheUserInfoFromNetwork(std::uint64_t uid, Callbacks callbacks)
{
    {
        std::lock_guard networkLock(m_networkMutex);
        auto running = m_networkQueryingUids.value(uid);
        const bool joining = running != nullptr;
        if (!joining) {
            running = UserInfoQuerying::userInfoQueryingWithUid(uid, {});
            m_networkQueryingUids.insert(uid, running);
        }
        running->completeBlocks.append(callbacks);
        {
            // Lookups waiting for the table read of this uid now wait for the server.
            std::lock_guard databaseLock(m_databaseMutex);
            if (const auto reading = m_datebaseQueryingUids.take(uid))
                running->completeBlocks.append(reading->completeBlocks);
        }
        if (joining)
            return;
    }

    std::optional<platform::Error> error;
    const DetailUserInfoPtr info = m_manager->getUserInfo(uid, &error);

    Callbacks waiting;
    {
        std::lock_guard lock(m_networkMutex);
        if (const auto running = m_networkQueryingUids.take(uid))
            waiting = running->completeBlocks;
    }
    dispatch_async_counted(platform::DispatchQueue::main(), [weak = weak_from_this(), uid, info, error, waiting]() {
        const auto self = weak.lock();
        if (!self)
            return;
        if (info) {
            self->updateUserInfo(info, uid, true);
            callAll(waiting, info, UserInfoCacheType::Server, std::nullopt);
        } else {
            callAll(waiting, nullptr, UserInfoCacheType::None, error);
        }
    });
}

DetailUserInfoPtr UserInfoCache::userInfoSyncWithUid(std::uint64_t uid, ErrorOut error)
{
    if (DetailUserInfoPtr info = userInfoFromMemoryWithUid(uid))
        return info;
    if (DetailUserInfoPtr info = userInfoFromDiskSyncWithUid(uid, error))
        return info;
    return userInfoFromNetSyncWithUid(uid, error);
}

DetailUserInfoPtr UserInfoCache::userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut)
{
    return m_users.getUserInfoWithUid(uid);
}

DetailUserInfoPtr UserInfoCache::userInfoFromNetSyncWithUid(std::uint64_t uid, ErrorOut error)
{
    std::optional<platform::Error> fetchError;
    const DetailUserInfoPtr info = m_manager->getUserInfo(uid, &fetchError);
    if (info) {
        dispatch_async_counted(platform::DispatchQueue::main(), [weak = weak_from_this(), uid, info]() {
            if (const auto self = weak.lock())
                self->updateUserInfo(info, uid, true);
        });
    }
    if (error)
        *error = fetchError;
    return info;
}

std::optional<UserInfoCache::ProfileMap>
UserInfoCache::usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                              const ProfileFilter& filter, ErrorOut)
{
    if (!uids)
        return std::nullopt;
    return m_users.getUserInfosWithUids(*uids, filter);
}

void UserInfoCache::storeInMemory(std::uint64_t uid, const DetailUserInfoPtr& info)
{
    {
        std::lock_guard lock(m_memoryMutex);
        m_memCache.insert(uid, new DetailUserInfoPtr(info), 1);
    }
    CurUserInfo& user = CurUserInfo::instance();
    if (user.isCurUserUid(uid)) {
        user.setDwAllowInvite(static_cast<std::uint32_t>(info->dwAllowInvite));
        user.setDetailUserInfo(info);
    }
}

void UserInfoCache::updateUserInfo(const DetailUserInfoPtr& info, std::uint64_t uid, bool toDisk)
{
    if (uid == 0)
        return;
    if (!info) {
        removeUserInfoWithUid(uid, true);
        return;
    }
    DetailUserInfoPtr stored = info;
    if (const DetailUserInfoPtr cached = userInfoFromMemoryWithUid(uid)) {
        auto merged = std::make_shared<DetailUserInfo>(*cached);
        merged->mergeValuesFormModel(info.get(), DetailUserInfo::MergeCompleteProfile);
        stored = merged;
    }
    storeInMemory(uid, stored);
    if (toDisk) {
        // Table writes finish even when the cache goes away meanwhile (a logout).
        m_ioQueue->async([&users = m_users, info]() { users.saveUserInfo(*info); });
    }
}

void UserInfoCache::updateUserSignature(const QString& signature, std::uint64_t uid)
{
    userInfoWithUid(uid, [weak = weak_from_this(), signature, uid](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                                   const std::optional<platform::Error>& error) {
        const auto self = weak.lock();
        if (!self || !info || error)
            return;
        auto changed = std::make_shared<DetailUserInfo>(*info);
        changed->strSignature = signature;
        self->updateUserInfo(changed, uid, true);
    });
}

void UserInfoCache::updateUserSysAvatar(std::uint32_t sysAvatar, std::uint64_t uid)
{
    userInfoWithUid(uid, [weak = weak_from_this(), sysAvatar, uid](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                                   const std::optional<platform::Error>& error) {
        const auto self = weak.lock();
        if (!self || !info || error)
            return;
        auto changed = std::make_shared<DetailUserInfo>(*info);
        changed->dwSysAvatar = sysAvatar;
        self->updateUserInfo(changed, uid, true);
    });
}

void UserInfoCache::updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode)
{
    if (!DetailUserInfo::mergeKeysInMode(mode))
        return;
    for (const DetailUserInfoPtr& info : infos) {
        if (!info)
            continue;
        if (const DetailUserInfoPtr cached = userInfoFromMemoryWithUid(info->qwUid)) {
            auto merged = std::make_shared<DetailUserInfo>(*cached);
            merged->mergeValuesFormModel(info.get(), mode);
            storeInMemory(info->qwUid, merged);
        }
    }
    m_ioQueue->async([&users = m_users, infos, mode]() { users.saveAllInMode(infos, mode); });
}

void UserInfoCache::removeUserInfoWithUid(std::uint64_t uid, bool fromDisk)
{
    if (uid == 0)
        return;
    {
        std::lock_guard lock(m_memoryMutex);
        m_memCache.remove(uid);
    }
    if (fromDisk) {
        m_ioQueue->async([&users = m_users, uid]() { users.removeOneUserInfo(uid); });
    }
}

bool UserInfoCache::isRobotUid(std::uint64_t uid)
{
    return uid == 10003057 || uid == 666666666 || uid == 777777777 || uid == 999999999;
}

std::optional<QList<std::uint64_t>> UserInfoCache::searchUserByKeyword(const QString& keyword, ErrorOut error)
{
    return m_manager->searchUserByKeyword(keyword, error);
}

std::optional<QList<UserFaceInc>> UserInfoCache::getUserFaceIncrement(unsigned flags, ErrorOut error)
{
    return m_manager->getUserFaceIncrement(flags, error);
}
