#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeDecorator.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/NotificationCenter.h"

#include "user/model/DetailUserInfoUrls.h"

#include "weibo/core/WeiboHomePage.h"

void PersonalHomeInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kPersonalHomeInterface, [] { return std::make_shared<PersonalHomeInterfaceInstance>(); });
}

UIViewController* PersonalHomeInterfaceInstance::createMineViewController()
{
    return ZqBaseViewController::create<MineViewController>();
}

UIViewController* PersonalHomeInterfaceInstance::createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& /*name*/)
{
    auto* page = ZqBaseViewController::create<PersonHomeViewController>(uid);
    page->setDecoratorController(std::make_unique<PersonHomeDecorator>(page, nullptr));
    return page;
}

UIViewController* PersonalHomeInterfaceInstance::createYbQXVwCtrlPeopleHomeWithUserID(std::uint64_t uid,
                                                                                    std::uint32_t /*unitID*/,
                                                                                    const QString& name)
{
    return createYbQXVwCtrlPeopleHome(uid, name);
}

QString PersonalHomeInterfaceInstance::avatarURLOfUserID(std::uint64_t uid, std::optional<int> avatarSpec) const
{
    // System avatar 0: the platform's face picture of the uid, whatever the user chose.
    const QUrl url = avatarSpec ? DetailUserInfoUrls::getUserAvatarUrlWithUid(uid, *avatarSpec, 0)
                                : DetailUserInfoUrls::getAvatarUrlWithQwUid(uid, 0);
    return url.toString();
}

void PersonalHomeInterfaceInstance::loginUserAvatarUpdatedAddObserver(NotificationObservers& observer, Handler handler)
{
    observer.addObserverExt(kLoginUserAvatarUpdatedNotification, std::move(handler));
}

void PersonalHomeInterfaceInstance::loginUserAvatarUpdatedRemoveObserver(NotificationObservers& observer)
{
    observer.removeObserver(kLoginUserAvatarUpdatedNotification);
}

void PersonalHomeInterfaceInstance::notifyLoginUserAvatarChanged()
{
    platform::NotificationCenter::defaultCenter().post(kLoginUserAvatarUpdatedNotification);
}

void PersonalHomeInterfaceInstance::handleNotifyDidLogout()
{
    if (const auto weibo = InterfaceFactory::factory().interfaceFor<WeiboHomePage>(InterfaceFactory::kWeiboInterface))
        weibo->deleteHomePersonalV2Manager();
}
