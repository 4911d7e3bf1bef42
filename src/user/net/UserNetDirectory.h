#pragma once

#include "user/net/UserNetProfile.h"
#include "user/model/UserFace.h"

#include <functional>
#include <memory>
#include <optional>

// What the profile notices ask of the user module (its user table, its user-info cache and
// the server) and of the photo wall (its cached pictures). The user module installs its
// implementation at start-up (UserNet::setDirectory); until then UserNet knows no user, so a
// notice changes nothing.
//
// Table, server and synchronous lookups are called on a global queue's thread; the cache
// operations on the main thread.
class UserNetDirectory {
public:
    virtual ~UserNetDirectory() = default;

    // The user's record in the user table, or nothing.
    virtual std::optional<UserNetProfile> getUserInfoWithUid(quint64 uid) = 0;
    // Writes the record to the user table; answers whether it was written.
    virtual bool saveUserInfo(const UserNetProfile& profile) = 0;
    // The user's record from memory, table or server, whichever knows it first; blocking.
    virtual std::optional<UserNetProfile> userInfoSyncWithUid(quint64 uid) = 0;
    // The users' avatar records from the server; empty on failure. Blocking.
    virtual QList<UserFace> getUsersAvatarInfo(const QList<quint64>& uids) = 0;
    // The photo wall drops its cached avatar and portrait pictures of the user.
    virtual void removeAvatarImageCacheForUid(quint64 uid) = 0;

    // Main thread: the user-info cache (memory, and the table where said).
    virtual void updateUserSysAvatar(quint32 sysAvatar, quint64 uid) = 0;
    virtual void updateUserSignature(const QString& signature, quint64 uid) = 0;
    virtual void updateUserInfo(const UserNetProfile& profile, quint64 uid, bool toDisk) = 0;
    // The user's record from the cache; `complete` gets nothing when it cannot be had.
    virtual void userInfoWithUid(quint64 uid, std::function<void(std::optional<UserNetProfile>)> complete) = 0;
};
