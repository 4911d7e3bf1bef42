#pragma once

#include "user/core/CurUserInfo.h"
#include "user/core/UserInfoCacheType.h"

#include "shell/core/BaseInterface.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class InterfaceFactory;

// The user module's interface object: the only way other modules reach the current user's data,
// the profiles of other users (the user-info cache) and the profile changes.
//
// This class is the module's face, low in the library graph so that every module can reach it.
// Its profile operations do nothing here: they answer nothing and call no callback, which is
// also what the user module answers while nobody is logged in. The user module registers the
// object that carries them out (UserInterfaceInstance); the current user's data is answered here
// from CurUserInfo.
class UserInterface : public BaseInterface {
public:
    using ErrorOut = std::optional<platform::Error>*;
    using ProfileFilter = std::function<bool(const DetailUserInfo& info)>;
    using ProfileMap = QHash<std::uint64_t, DetailUserInfoPtr>;

    // Registers the creator of this face, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's user interface object (the shared registry's "userInterface").
    static std::shared_ptr<UserInterface> singleton();

    // Profile lookups and changes (the user-info cache of the logged-in user).
    virtual void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete);
    virtual DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid);
    virtual DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist);
    virtual void userInfoFromDiskWithUid(std::uint64_t uid, UserInfoCompletion complete);
    virtual void userInfoFromNetWithUid(std::uint64_t uid, UserInfoCompletion complete);
    void updateUserInfo(const DetailUserInfoPtr& info, std::uint64_t uid) { updateUserInfo(info, uid, true); }
    virtual void updateUserInfo(const DetailUserInfoPtr& info, std::uint64_t uid, bool toDisk);
    virtual void updateUserSignature(const QString& signature, std::uint64_t uid);
    virtual void updateUserSysAvatar(std::uint32_t sysAvatar, std::uint64_t uid);
    virtual void updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode);
    void removeUserInfoWithUid(std::uint64_t uid) { removeUserInfoWithUid(uid, true); }
    virtual void removeUserInfoWithUid(std::uint64_t uid, bool fromDisk);
    virtual bool userInfoExistsWithUid(std::uint64_t uid);
    virtual bool isRobotUid(std::uint64_t uid);
    // Synchronous lookups block on the table or the network: background threads only.
    virtual DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut error);
    virtual DetailUserInfoPtr userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut error);
    virtual DetailUserInfoPtr userInfoFromNetSyncWithUid(std::uint64_t uid, ErrorOut error);
    std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                             ErrorOut error)
    {
        return usersInfosFromDiskSyncWithUids(uids, ProfileFilter(), error);
    }
    virtual std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                                     const ProfileFilter& filter, ErrorOut error);
    virtual std::optional<QList<std::uint64_t>> netSearchUserByKeyword(const QString& keyword, ErrorOut error);

    // The current user's data.
    // The current user's session id; a null text before a login.
    static QString curUserSession();
    std::uint64_t curUserUid() const;
    std::uint32_t curUserUnitId() const;
    // The current-user record as a dictionary (CurUserInfo::dictionaryValue()).
    QVariantMap curUserInfo() const;
    std::uint32_t curPanoramaAlbumID() const;
    void setCurPanoramaAlbumID(std::uint32_t albumId);
    std::uint64_t wem_uid() const;
    // The display name of the current user's profile; "" without one.
    QString userName() const;
    CurUserInfo::HeaderFields curUserSessionCookieProperties(const std::optional<CurUserInfo::HeaderFields>& fields) const;
    void setCurUserConfigsDictionary(const QVariantMap& dictionary);

    // The current user's profile changes: the notices to the IM server, the change itself.
    virtual void avatarChange(std::uint32_t isAvatar, std::uint32_t sysAvatar);
    virtual void signChange(const QString& signature);
    virtual void nickNameChange(const QString& nickName);
    // Sends the changed fields to the user service and, when it accepts them, applies them to
    // the current user's profile. Blocks on the network: background threads only.
    virtual bool changeUserInfo(const QVariantMap& fields, ErrorOut error);
    virtual std::optional<QVariantList> getUsersAvatarInfo(const QList<std::uint64_t>& uids, ErrorOut error);
    virtual bool existShowForUid(std::uint64_t uid);
};
