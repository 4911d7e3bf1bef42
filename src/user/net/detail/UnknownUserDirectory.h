#pragma once

#include "user/net/UserNetDirectory.h"

// The directory before the user module installs its own: it knows no user, so the profile
// notices change nothing and post no event.
class UnknownUserDirectory final : public UserNetDirectory {
public:
    std::optional<UserNetProfile> getUserInfoWithUid(quint64) override { return std::nullopt; }
    bool saveUserInfo(const UserNetProfile&) override { return false; }
    std::optional<UserNetProfile> userInfoSyncWithUid(quint64) override { return std::nullopt; }
    QList<UserFace> getUsersAvatarInfo(const QList<quint64>&) override { return {}; }
    void removeAvatarImageCacheForUid(quint64) override {}
    void updateUserSysAvatar(quint32, quint64) override {}
    void updateUserSignature(const QString&, quint64) override {}
    void updateUserInfo(const UserNetProfile&, quint64, bool) override {}
    void userInfoWithUid(quint64, std::function<void(std::optional<UserNetProfile>)> complete) override
    {
        complete(std::nullopt);
    }
};
