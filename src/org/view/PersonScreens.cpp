#include "org/view/PersonScreens.h"

#include "im/IMInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIViewController.h"

#include <QString>

UIViewController* orgPersonHomeScreen(std::uint64_t uid)
{
    const auto homes = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
        InterfaceFactory::kPersonalHomeInterface);
    return homes ? homes->createYbQXVwCtrlPeopleHome(uid, QStringLiteral("")) : nullptr;
}

UIViewController* orgPersonChatScreen(std::uint64_t uid)
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    return im ? im->createChatController(uid, 0) : nullptr;
}

UIViewController* orgPersonScreen(std::uint64_t uid)
{
    return uid == CurUserInfo::instance().qwUid() ? orgPersonHomeScreen(uid) : orgPersonChatScreen(uid);
}

void orgPushPersonScreen(UIViewController* from, UIViewController* screen)
{
    if (!screen)
        return;
    if (!from) {
        delete screen; // the screen that would show it has gone
        return;
    }
    zq_pushViewController(from, screen, true);
}
