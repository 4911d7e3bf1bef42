#pragma once

#include "user/net/UserNetDirectory.h"

#include <functional>
#include <memory>

class UserDao;
class UserInfoCache;

namespace user_detail {

// The user module as the profile notices on the IM link see it: the user table, the
// user-info cache of the login (and its REST client) and the photo wall's cached pictures.
//
// A notice's profile carries only the fields the notices change, so a profile is written back
// over the full record it belongs to: the table's row, or the cache's record of the user. A
// user without a record is left alone.
//
// Threads as the seam states: table, server and synchronous lookups on a global queue's thread,
// the cache operations on the main thread. While nobody is logged in there is no cache: the
// cache steps and the server do nothing and answer nothing.
class UserDirectoryForNet final : public UserNetDirectory {
public:
    // The cache of the login now, or null.
    using CacheSource = std::function<std::shared_ptr<UserInfoCache>()>;

    // `users` is not owned and outlives the directory.
    UserDirectoryForNet(const UserDao& users, CacheSource cache);

    std::optional<UserNetProfile> getUserInfoWithUid(quint64 uid) override;
    // Only over the user's row: a profile alone is too little to make one.
    bool saveUserInfo(const UserNetProfile& profile) override;
    std::optional<UserNetProfile> userInfoSyncWithUid(quint64 uid) override;
    QList<UserFace> getUsersAvatarInfo(const QList<quint64>& uids) override;
    void removeAvatarImageCacheForUid(quint64 uid) override;

    void updateUserSysAvatar(quint32 sysAvatar, quint64 uid) override;
    void updateUserSignature(const QString& signature, quint64 uid) override;
    // Over the cache's record of the user (from memory, else table or server, answered later on
    // the main thread).
    void updateUserInfo(const UserNetProfile& profile, quint64 uid, bool toDisk) override;
    void userInfoWithUid(quint64 uid, std::function<void(std::optional<UserNetProfile>)> complete) override;

private:
    const UserDao& m_users; // not owned, outlives this
    const CacheSource m_cache;
};

} // namespace user_detail
