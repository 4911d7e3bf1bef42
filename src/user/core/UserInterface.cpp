#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

void UserInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kUserInterface, [] { return std::make_shared<UserInterface>(); });
}

std::shared_ptr<UserInterface> UserInterface::singleton()
{
    return InterfaceFactory::factory().interfaceFor<UserInterface>(InterfaceFactory::kUserInterface);
}

void UserInterface::userInfoWithUid(std::uint64_t, UserInfoCompletion) {}

DetailUserInfoPtr UserInterface::userInfoFromMemoryWithUid(std::uint64_t)
{
    return nullptr;
}

DetailUserInfoPtr UserInterface::userInfoFromMemoryWithUid(std::uint64_t, bool)
{
    return nullptr;
}

void UserInterface::userInfoFromDiskWithUid(std::uint64_t, UserInfoCompletion) {}

void UserInterface::userInfoFromNetWithUid(std::uint64_t, UserInfoCompletion) {}

void UserInterface::updateUserInfo(const DetailUserInfoPtr&, std::uint64_t, bool) {}

void UserInterface::updateUserSignature(const QString&, std::uint64_t) {}

void UserInterface::updateUserSysAvatar(std::uint32_t, std::uint64_t) {}

void UserInterface::updateUsersInfos(const QList<DetailUserInfoPtr>&, int) {}

void UserInterface::removeUserInfoWithUid(std::uint64_t, bool) {}

bool UserInterface::userInfoExistsWithUid(std::uint64_t)
{
    return false;
}

bool UserInterface::isRobotUid(std::uint64_t)
{
    return false;
}

DetailUserInfoPtr UserInterface::userInfoSyncWithUid(std::uint64_t, ErrorOut)
{
    return nullptr;
}

DetailUserInfoPtr UserInterface::userInfoFromDiskSyncWithUid(std::uint64_t, ErrorOut)
{
    return nullptr;
}

DetailUserInfoPtr UserInterface::userInfoFromNetSyncWithUid(std::uint64_t, ErrorOut)
{
    return nullptr;
}

std::optional<UserInterface::ProfileMap>
UserInterface::usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>&, const ProfileFilter&, ErrorOut)
{
    return std::nullopt;
}

std::optional<QList<std::uint64_t>> UserInterface::netSearchUserByKeyword(const QString&, ErrorOut)
{
    return std::nullopt;
}

QString UserInterface::curUserSession()
{
    return CurUserInfo::instance().strSid();
}

std::uint64_t UserInterface::curUserUid() const
{
    return CurUserInfo::instance().getCurUid();
}

std::uint32_t UserInterface::curUserUnitId() const
{
    return CurUserInfo::instance().dwUnitId();
}

QVariantMap UserInterface::curUserInfo() const
{
    return CurUserInfo::instance().dictionaryValue();
}

std::uint32_t UserInterface::curPanoramaAlbumID() const
{
    return CurUserInfo::instance().panoramaAlbumID();
}

void UserInterface::setCurPanoramaAlbumID(std::uint32_t albumId)
{
    CurUserInfo::instance().setPanoramaAlbumID(albumId);
}

std::uint64_t UserInterface::wem_uid() const
{
    return CurUserInfo::instance().qwWemUid();
}

QString UserInterface::userName() const
{
    const DetailUserInfoPtr profile = CurUserInfo::instance().detailUserInfo();
    return profile ? profile->name() : QStringLiteral("");
}

CurUserInfo::HeaderFields
UserInterface::curUserSessionCookieProperties(const std::optional<CurUserInfo::HeaderFields>& fields) const
{
    return CurUserInfo::instance().sessionCookieProperties(fields);
}

void UserInterface::setCurUserConfigsDictionary(const QVariantMap& dictionary)
{
    CurUserInfo::instance().setCurUserConfigsDictionary(dictionary);
}

void UserInterface::avatarChange(std::uint32_t, std::uint32_t) {}

void UserInterface::signChange(const QString&) {}

void UserInterface::nickNameChange(const QString&) {}

bool UserInterface::changeUserInfo(const QVariantMap&, ErrorOut)
{
    return false;
}

std::optional<QVariantList> UserInterface::getUsersAvatarInfo(const QList<std::uint64_t>&, ErrorOut)
{
    return std::nullopt;
}

bool UserInterface::existShowForUid(std::uint64_t)
{
    return false;
}
