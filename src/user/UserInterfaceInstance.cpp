#include "user/UserInterfaceInstance.h"

#include "user/cache/UserInfoCache.h"
#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"
#include "user/detail/AccountStores.h"
#include "user/detail/AccountStoresForLogin.h"
#include "user/detail/AvatarLoaderForLogin.h"
#include "user/detail/CurrentUserForLogin.h"
#include "user/detail/PhotoWallPictures.h"
#include "user/detail/UserDirectoryForNet.h"
#include "user/net/UserNet.h"

#include "user/core/CurUserInfo.h"

#include "im/IMInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/log/LogManager.h"
#include "foundation/network/OfficePlatformHosts.h"

#include "ui_framework/image/ImageLoader.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace {

const QString kCacheNamespace = QStringLiteral("UserInterface");

// Applies one changed profile field to the record; false for a key that changes nothing here.
void applyChange(DetailUserInfo& info, const QString& key, const QVariant& value)
{
    const std::pair<const char16_t*, QString DetailUserInfo::*> texts[] = {
        {u"nickname", &DetailUserInfo::strNickName},     {u"email", &DetailUserInfo::strEmail},
        {u"signature", &DetailUserInfo::strSignature},   {u"birthday", &DetailUserInfo::strBirthDay},
        {u"site", &DetailUserInfo::strHomepage},         {u"description", &DetailUserInfo::strDescription},
        {u"fax", &DetailUserInfo::strFax},               {u"addr", &DetailUserInfo::strAddress},
        {u"postcode", &DetailUserInfo::strPostCode},     {u"mobilephone", &DetailUserInfo::strMobilePhone},
        {u"extra1", &DetailUserInfo::strExtra1},         {u"extra2", &DetailUserInfo::strExtra2},
        {u"extra3", &DetailUserInfo::strExtra3},         {u"province", &DetailUserInfo::strProvince},
        {u"city", &DetailUserInfo::strCity},
    };
    for (const auto& [name, member] : texts) {
        if (key == QStringView(name)) {
            info.*member = value.toString();
            return;
        }
    }
    if (key == u"gender")
        info.dwSex = static_cast<std::uint32_t>(value.toLongLong());
    else if (key == u"blood")
        info.dwBlood = value.toULongLong();
    else if (key == u"sysavatar")
        info.dwSysAvatar = static_cast<std::uint32_t>(value.toULongLong());
    else if (key == u"contact_open")
        info.contactOpenFlag = value.toULongLong();
}

// The keys in the order they are applied, so the nickname notice goes out first.
const QStringList& changeKeyOrder()
{
    static const QStringList keys = {
        QStringLiteral("nickname"), QStringLiteral("email"),       QStringLiteral("signature"),
        QStringLiteral("gender"),   QStringLiteral("birthday"),    QStringLiteral("blood"),
        QStringLiteral("site"),     QStringLiteral("description"), QStringLiteral("fax"),
        QStringLiteral("addr"),     QStringLiteral("postcode"),    QStringLiteral("sysavatar"),
        QStringLiteral("mobilephone"), QStringLiteral("extra1"),   QStringLiteral("extra2"),
        QStringLiteral("extra3"),   QStringLiteral("contact_open"), QStringLiteral("province"),
        QStringLiteral("city"),
    };
    return keys;
}

std::shared_ptr<IMInterface> imInterface()
{
    return InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
}

} // namespace

void UserInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kUserInterface,
                                    [] { return std::make_shared<UserInterfaceInstance>(); });
    UserConfigStore::install(std::make_shared<user_detail::AccountStores>());
    LoginCurrentUser::install(std::make_shared<user_detail::CurrentUserForLogin>());
    LoginAccountStore::install(std::make_shared<user_detail::AccountStoresForLogin>());
    LoginAvatarLoader::install(std::make_shared<user_detail::AvatarLoaderForLogin>());
    UserNet::instance()->setDirectory(std::make_shared<user_detail::UserDirectoryForNet>(UserDao::instance(), [] {
        const auto users = singleton();
        return users ? users->infoCache() : nullptr;
    }));
}

UserInterfaceInstance::UserInterfaceInstance(CacheFactory makeCache)
    : m_makeCache(makeCache ? std::move(makeCache) : [] { return UserInfoCache::initWithNamespace(kCacheNamespace); })
{
}

std::shared_ptr<UserInterfaceInstance> UserInterfaceInstance::singleton()
{
    return InterfaceFactory::factory().interfaceFor<UserInterfaceInstance>(InterfaceFactory::kUserInterface);
}

std::shared_ptr<UserInfoCache> UserInterfaceInstance::infoCache() const
{
    std::lock_guard lock(m_mutex);
    return m_infoCache;
}

void UserInterfaceInstance::setInfoCache(std::shared_ptr<UserInfoCache> cache)
{
    std::lock_guard lock(m_mutex);
    m_infoCache = std::move(cache);
}

bool UserInterfaceInstance::isPlatformImageURL(const QUrl& url)
{
    return isOfficePlatformURL(url);
}

void UserInterfaceInstance::handleNotifyDidLogin()
{
    const std::shared_ptr<UserInfoCache> cache = m_makeCache();
    setInfoCache(cache);
    const std::uint64_t uid = CurUserInfo::instance().getCurUid();
    // The profile comes from the table first and is refreshed from the server right after.
    cache->userInfoFromDiskWithUid(uid, [weak = weak_from_this(), uid](const DetailUserInfoPtr&, UserInfoCacheType,
                                                                       const std::optional<platform::Error>&) {
        if (const auto self = weak.lock())
            self->userInfoFromNetWithUid(uid, {});
    });
    ImageLoader::sharedManager().setHeadersFilter(
        [](const QUrl& url, const QMap<QString, QString>& fields) -> QMap<QString, QString> {
            if (!isPlatformImageURL(url))
                return fields;
            return CurUserInfo::instance().sessionCookieProperties(fields);
        });
    LogManager::shareManager().registerStatusBarLogWithUid(uid);
}

void UserInterfaceInstance::handleNotifyDidLogout()
{
    setInfoCache(nullptr);
    ImageLoader::sharedManager().setHeadersFilter({});
    LogManager::shareManager().unRegisterStatusBarLog();
}

void UserInterfaceInstance::handleNotifyIMServiceStatusOnline()
{
    platform::DispatchQueue::global(platform::QueuePriority::Low)
        ->after(kIncrementDelay, [weak = weak_from_this()]() {
            if (const auto self = weak.lock())
                self->updateUserFace();
        });
}

void UserInterfaceInstance::updateUserFace()
{
    const std::shared_ptr<UserInfoCache> cache = infoCache();
    if (!cache)
        return; // logged out meanwhile
    std::optional<platform::Error> error;
    const std::optional<QList<UserFaceInc>> increments = cache->getUserFaceIncrement(
        UserRequestOperationManager::kAvatarChanges | UserRequestOperationManager::kShowChanges, &error);
    if (!increments) {
        LOG_ERROR("UserFaceIncrement failed:%@", error ? error->localizedDescription() : QString());
        return;
    }
    if (increments->isEmpty())
        return;
    if (const std::shared_ptr<AvatarImageCache> pictures = user_detail::photoWallPictures()) {
        for (const UserFaceInc& increment : *increments)
            pictures->removeAvatarImageCacheForUid(increment.uid);
    }
    if (!cache->faceIncrements().saveUserFaceIncrement(*increments, UserFaceIncDao::kAvatarTime | UserFaceIncDao::kShowTime))
        LOG_ERROR("UserFaceIncrement not stored");
}

bool UserInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    const bool users = UserDao::instance().databaseUpdateDao(localVersion);
    const bool faces = UserFaceIncDao::instance().databaseUpdateDao(localVersion);
    return users && faces;
}

void UserInterfaceInstance::userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    if (const auto cache = infoCache())
        cache->userInfoWithUid(uid, std::move(complete));
}

DetailUserInfoPtr UserInterfaceInstance::userInfoFromMemoryWithUid(std::uint64_t uid)
{
    const auto cache = infoCache();
    return cache ? cache->userInfoFromMemoryWithUid(uid) : nullptr;
}

DetailUserInfoPtr UserInterfaceInstance::userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist)
{
    const auto cache = infoCache();
    return cache ? cache->userInfoFromMemoryWithUid(uid, cacheNonExist) : nullptr;
}

void UserInterfaceInstance::userInfoFromDiskWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    if (const auto cache = infoCache())
        cache->userInfoFromDiskWithUid(uid, std::move(complete));
}

void UserInterfaceInstance::userInfoFromNetWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    if (const auto cache = infoCache())
        cache->userInfoFromNetworkWithUid(uid, std::move(complete));
}

void UserInterfaceInstance::updateUserInfo(const DetailUserInfoPtr& info, std::uint64_t uid, bool toDisk)
{
    if (const auto cache = infoCache())
        cache->updateUserInfo(info, uid, toDisk);
}

void UserInterfaceInstance::updateUserSignature(const QString& signature, std::uint64_t uid)
{
    if (const auto cache = infoCache())
        cache->updateUserSignature(signature, uid);
}

void UserInterfaceInstance::updateUserSysAvatar(std::uint32_t sysAvatar, std::uint64_t uid)
{
    if (const auto cache = infoCache())
        cache->updateUserSysAvatar(sysAvatar, uid);
}

void UserInterfaceInstance::updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode)
{
    if (const auto cache = infoCache())
        cache->updateUsersInfos(infos, mode);
}

void UserInterfaceInstance::removeUserInfoWithUid(std::uint64_t uid, bool fromDisk)
{
    if (const auto cache = infoCache())
        cache->removeUserInfoWithUid(uid, fromDisk);
}

bool UserInterfaceInstance::userInfoExistsWithUid(std::uint64_t uid)
{
    const auto cache = infoCache();
    return cache && cache->userInfoExistsWithUid(uid);
}

bool UserInterfaceInstance::isRobotUid(std::uint64_t uid)
{
    return infoCache() && UserInfoCache::isRobotUid(uid);
}

DetailUserInfoPtr UserInterfaceInstance::userInfoSyncWithUid(std::uint64_t uid, ErrorOut error)
{
    const auto cache = infoCache();
    return cache ? cache->userInfoSyncWithUid(uid, error) : nullptr;
}

DetailUserInfoPtr UserInterfaceInstance::userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut error)
{
    const auto cache = infoCache();
    return cache ? cache->userInfoFromDiskSyncWithUid(uid, error) : nullptr;
}

DetailUserInfoPtr UserInterfaceInstance::userInfoFromNetSyncWithUid(std::uint64_t uid, ErrorOut error)
{
    const auto cache = infoCache();
    return cache ? cache->userInfoFromNetSyncWithUid(uid, error) : nullptr;
}

std::optional<UserInterface::ProfileMap>
UserInterfaceInstance::usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                      const ProfileFilter& filter, ErrorOut error)
{
    const auto cache = infoCache();
    return cache ? cache->usersInfosFromDiskSyncWithUids(uids, filter, error) : std::nullopt;
}

std::optional<QList<std::uint64_t>> UserInterfaceInstance::netSearchUserByKeyword(const QString& keyword, ErrorOut error)
{
    const auto cache = infoCache();
    return cache ? cache->searchUserByKeyword(keyword, error) : std::nullopt;
}

std::shared_ptr<DbQueue> UserInterfaceInstance::curUserDatabaseQueue() const
{
    const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
    return database ? database->userDatabaseQueue() : nullptr;
}

void UserInterfaceInstance::avatarChange(std::uint32_t isAvatar, std::uint32_t sysAvatar)
{
    if (const auto im = imInterface())
        im->avatarChange(isAvatar, sysAvatar);
}

void UserInterfaceInstance::signChange(const QString& signature)
{
    if (const auto im = imInterface())
        im->signChange(signature);
}

void UserInterfaceInstance::nickNameChange(const QString& nickName)
{
    if (const auto im = imInterface())
        im->nickNameChange(nickName);
}

bool UserInterfaceInstance::changeUserInfo(const QVariantMap& fields, ErrorOut error)
{
    const auto cache = infoCache();
    if (!cache)
        return false;
    if (!cache->manager().changeUserInfo(fields, error))
        return false;
    CurUserInfo& user = CurUserInfo::instance();
    const std::uint64_t uid = user.getCurUid();
    const DetailUserInfoPtr current = user.detailUserInfo();
    auto changed = current ? std::make_shared<DetailUserInfo>(*current) : std::make_shared<DetailUserInfo>();
    changed->qwUid = uid;
    for (const QString& key : changeKeyOrder()) {
        const auto value = fields.constFind(key);
        if (value == fields.constEnd())
            continue;
        applyChange(*changed, key, *value);
        if (key == u"nickname")
            nickNameChange(value->toString());
        else if (key == u"signature")
            signChange(value->toString());
    }
    user.setDetailUserInfo(changed);
    dispatch_async_counted(platform::DispatchQueue::main(),
                           [weak = weak_from_this(), uid, changed = DetailUserInfoPtr(changed)]() {
                               if (const auto self = weak.lock())
                                   self->updateUserInfo(changed, uid);
                           });
    return true;
}

std::optional<QVariantList> UserInterfaceInstance::getUsersAvatarInfo(const QList<std::uint64_t>& uids, ErrorOut error)
{
    const auto cache = infoCache();
    return cache ? cache->manager().getUsersAvatarInfo(uids, error) : std::nullopt;
}

bool UserInterfaceInstance::existShowForUid(std::uint64_t uid)
{
    const auto cache = infoCache();
    return cache && cache->faceIncrements().existShowForUid(uid);
}
