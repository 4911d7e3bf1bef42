#include "register/register_kiv/RegisterKivInterfaceInstance.h"

#include "register/register_kiv/viewcontroller/AutoVerifyPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/BindMobileToZeltViewController.h"

UIViewController* RegisterKivInterfaceInstance::viewControllerForAutoVerifyPersonIdentifyWithGoBack(
    GoBackBlock goBack, ScreenBlock goLogin, NameBlock goLoginWithName, ResultBlock completeBindZelt)
{
    auto* screen = ZqBaseViewController::create<AutoVerifyPersonIdentifyViewController>(bool(goBack), bool(goLogin));
    screen->setGoBack(std::move(goBack));
    screen->setGoLogin(std::move(goLogin));
    screen->setGoLoginWithName(std::move(goLoginWithName));
    screen->setCompleteBindZelt(std::move(completeBindZelt));
    return screen;
}

UIViewController* RegisterKivInterfaceInstance::bindPhoneViewControllerWithWemUid(std::uint64_t wemUid, ScreenBlock bindSuccess,
                                                                                  ScreenBlock bindCancel)
{
    return ZqBaseViewController::create<BindMobileToZeltViewController>(wemUid, std::move(bindSuccess),
                                                                        std::move(bindCancel));
}
