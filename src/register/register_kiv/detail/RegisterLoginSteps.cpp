#include "register/register_kiv/detail/RegisterLoginSteps.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"

#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"

#include "login/session/LoginFirstRunSteps.h"

namespace register_login_steps {

namespace {

void askSecretPhone(std::uint64_t wemUid, LoginFirstRunSteps::PhoneBlock block)
{
    const std::shared_ptr<RegisterKivInterfaceInstance> module = RegisterKivInterfaceInstance::singleton();
    if (!module) {
        block(false, false);
        return;
    }
    module->getSecretPhoneWithUid(wemUid, [block = std::move(block)](const HTTPRequestOperation::Ptr&, const QString&,
                                                                       bool success, const QVariant& bound) {
        block(success, success && bound.toBool());
    });
}

UIViewController* verifyScreen(LoginFirstRunSteps::GoBackBlock goBack, LoginFirstRunSteps::LoginWithNameBlock goLoginWithName,
                               LoginFirstRunSteps::BindResultBlock complete)
{
    const std::shared_ptr<RegisterKivInterfaceInstance> module = RegisterKivInterfaceInstance::singleton();
    if (!module)
        return nullptr;
    // The login offers no "已有帐号" link: it is the login screen itself.
    return module->viewControllerForAutoVerifyPersonIdentifyWithGoBack(std::move(goBack), {}, std::move(goLoginWithName),
                                                                       std::move(complete));
}

UIViewController* bindPhoneScreen(std::uint64_t wemUid, LoginFirstRunSteps::FinishBlock bindSuccess,
                                  LoginFirstRunSteps::FinishBlock bindCancel)
{
    const std::shared_ptr<RegisterKivInterfaceInstance> module = RegisterKivInterfaceInstance::singleton();
    return module ? module->bindPhoneViewControllerWithWemUid(wemUid, std::move(bindSuccess), std::move(bindCancel)) : nullptr;
}

UIViewController* welcomeScreen(LoginFirstRunSteps::FinishBlock goVerify)
{
    auto* welcome = new WelcomeBootViewController();
    welcome->setGoVerify([goVerify = std::move(goVerify)](WelcomeBootViewController* screen) {
        if (goVerify)
            goVerify(screen);
    });
    return welcome;
}

} // namespace

void install()
{
    LoginFirstRunSteps::installSecretPhoneCheck(&askSecretPhone);
    LoginFirstRunSteps::installVerifyScreen(&verifyScreen);
    LoginFirstRunSteps::installBindPhoneScreen(&bindPhoneScreen);
    LoginFirstRunSteps::installWelcomeScreen(&welcomeScreen);
}

} // namespace register_login_steps
