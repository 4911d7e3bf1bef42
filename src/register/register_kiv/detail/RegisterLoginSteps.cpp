#include "register/register_kiv/detail/RegisterLoginSteps.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"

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

} // namespace

void install()
{
    LoginFirstRunSteps::installSecretPhoneCheck(&askSecretPhone);
    LoginFirstRunSteps::installVerifyScreen(&verifyScreen);
}

} // namespace register_login_steps
