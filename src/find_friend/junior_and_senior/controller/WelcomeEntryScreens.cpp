#include "find_friend/junior_and_senior/controller/WelcomeEntryScreens.h"

#include "find_friend/junior_and_senior/controller/FindMySeniorViewController.h"
#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "find_friend/junior_and_senior/controller/MyJuniorBrotherAndSisterViewController.h"
#include "find_friend/junior_and_senior/controller/MySeniorBrothersAndSistersCompleteViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"

#include "app_center/core/AppOwnMessageScreens.h"
#include "message/ChatMsg.h"

#include "foundation/event/UiNotification.h"

namespace welcome_entry {

namespace {

// Tells the conversation list that an application's messages were seen (extra data: a ChatMsgPtr
// naming the application).
constexpr std::uint32_t kAppMsgsSeenEvent = 2103;

} // namespace

UIViewController* makeFindMySeniorScreen()
{
    return ZqBaseViewController::create<FindMySeniorViewController>();
}

UIViewController* makeMySeniorsScreen()
{
    return ZqBaseViewController::create<MySeniorBrothersAndSistersCompleteViewController>();
}

UIViewController* makeMyJuniorsScreen()
{
    return ZqBaseViewController::create<MyJuniorBrotherAndSisterViewController>();
}

UIViewController* makeSeniorSignUpScreen()
{
    return ZqBaseViewController::create<SeniorSignUpViewController>();
}

UIViewController* makeEntryScreen(bool isThisYearsJunior, bool isTutor)
{
    if (isThisYearsJunior)
        return makeFindMySeniorScreen();
    return isTutor ? makeMyJuniorsScreen() : makeSeniorSignUpScreen();
}

UIViewController* makeJuniorRequestsScreen()
{
    auto* screen = ZqBaseViewController::create<MyJuniorApplyListViewController>();
    // Opening the requests reads the applications, as the juniors list's entry row does, and the
    // chat list's row of them counts none unread from now on.
    WelcomeNewCategoryService::resetJuniorApplyInfo();
    auto seen = std::make_shared<ChatMsg>();
    seen->appId = WelcomeNewCategoryService::kJuniorApplyAppId;
    seen->appCode = WelcomeNewCategoryService::kJuniorApplyAppCode;
    UiNotification event = UiNotification::initWithCode(kAppMsgsSeenEvent, 200);
    event.setExData(QVariant::fromValue(ChatMsgPtr(seen)));
    event.postNotification();
    return screen;
}

void installJuniorRequestsScreen()
{
    AppOwnMessageScreens::install(WelcomeNewCategoryService::kJuniorApplyAppId, WelcomeNewCategoryService::kJuniorApplyAppCode,
                                  &makeJuniorRequestsScreen);
}

} // namespace welcome_entry
