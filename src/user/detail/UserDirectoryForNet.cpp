#include "user/detail/UserDirectoryForNet.h"

#include "user/cache/UserInfoCache.h"
#include "user/db/UserDao.h"
#include "user/detail/PhotoWallPictures.h"

#include "platform/Log.h"

namespace user_detail {

namespace {

UserNetProfile netProfileOf(const DetailUserInfo& info)
{
    UserNetProfile profile;
    profile.uid = info.qwUid;
    profile.strNickName = info.strNickName;
    profile.strSign = info.strSignature;
    profile.dwSysAvatar = info.dwSysAvatar;
    profile.dwAvatarChange = info.dwAvatarChange;
    profile.bIsNeedUpdateAvatar = info.bIsNeedUpdateAvatar;
    return profile;
}

std::optional<UserNetProfile> netProfileOf(const DetailUserInfoPtr& info)
{
    return info ? std::optional(netProfileOf(*info)) : std::nullopt;
}

// The full record with the profile's fields written over it.
std::shared_ptr<DetailUserInfo> recordWithNetProfile(const DetailUserInfo& record, const UserNetProfile& profile)
{
    auto changed = std::make_shared<DetailUserInfo>(record);
    changed->strNickName = profile.strNickName;
    changed->strSignature = profile.strSign;
    changed->dwSysAvatar = profile.dwSysAvatar;
    changed->dwAvatarChange = profile.dwAvatarChange;
    changed->bIsNeedUpdateAvatar = profile.bIsNeedUpdateAvatar;
    return changed;
}

} // namespace

UserDirectoryForNet::UserDirectoryForNet(const UserDao& users, CacheSource cache)
    : m_users(users)
    , m_cache(std::move(cache))
{
}

std::optional<UserNetProfile> UserDirectoryForNet::getUserInfoWithUid(quint64 uid)
{
    return netProfileOf(m_users.getUserInfoWithUid(uid));
}

bool UserDirectoryForNet::saveUserInfo(const UserNetProfile& profile)
{
    const std::shared_ptr<DetailUserInfo> stored = m_users.getUserInfoWithUid(profile.uid);
    if (!stored) {
        LOG_WARN("user %llu left the table before the profile notice was applied", profile.uid);
        return false;
    }
    return m_users.saveUserInfo(*recordWithNetProfile(*stored, profile));
}

std::optional<UserNetProfile> UserDirectoryForNet::userInfoSyncWithUid(quint64 uid)
{
    const std::shared_ptr<UserInfoCache> cache = m_cache();
    return cache ? netProfileOf(cache->userInfoSyncWithUid(uid, nullptr)) : std::nullopt;
}

QList<UserFace> UserDirectoryForNet::getUsersAvatarInfo(const QList<quint64>& uids)
{
    const std::shared_ptr<UserInfoCache> cache = m_cache();
    if (!cache)
        return {};
    std::optional<platform::Error> error;
    const std::optional<QVariantList> records =
        cache->manager().getUsersAvatarInfo(QList<std::uint64_t>(uids.cbegin(), uids.cend()), &error);
    if (!records) {
        LOG_ERROR("avatar records not fetched: %@", error ? error->localizedDescription() : QString());
        return {};
    }
    QList<UserFace> faces;
    faces.reserve(records->size());
    for (const QVariant& record : *records)
        faces.append(UserFace::initWithDictionary(record.toMap()));
    return faces;
}

void UserDirectoryForNet::removeAvatarImageCacheForUid(quint64 uid)
{
    if (const std::shared_ptr<AvatarImageCache> pictures = photoWallPictures())
        pictures->removeAvatarImageCacheForUid(uid);
}

void UserDirectoryForNet::updateUserSysAvatar(quint32 sysAvatar, quint64 uid)
{
    if (const std::shared_ptr<UserInfoCache> cache = m_cache())
        cache->updateUserSysAvatar(sysAvatar, uid);
}

void UserDirectoryForNet::updateUserSignature(const QString& signature, quint64 uid)
{
    if (const std::shared_ptr<UserInfoCache> cache = m_cache())
        cache->updateUserSignature(signature, uid);
}

void UserDirectoryForNet::updateUserInfo(const UserNetProfile& profile, quint64 uid, bool toDisk)
{
    const std::shared_ptr<UserInfoCache> cache = m_cache();
    if (!cache)
        return;
    cache->userInfoWithUid(uid, [weak = std::weak_ptr(cache), profile, uid, toDisk](
                                    const DetailUserInfoPtr& record, UserInfoCacheType,
                                    const std::optional<platform::Error>& error) {
        const auto cache = weak.lock();
        if (!cache || !record || error)
            return;
        cache->updateUserInfo(recordWithNetProfile(*record, profile), uid, toDisk);
    });
}

void UserDirectoryForNet::userInfoWithUid(quint64 uid, std::function<void(std::optional<UserNetProfile>)> complete)
{
    const std::shared_ptr<UserInfoCache> cache = m_cache();
    if (!cache) {
        complete(std::nullopt);
        return;
    }
    cache->userInfoWithUid(uid, [complete = std::move(complete)](const DetailUserInfoPtr& record, UserInfoCacheType,
                                                                 const std::optional<platform::Error>& error) {
        complete(error ? std::nullopt : netProfileOf(record));
    });
}

} // namespace user_detail
