#include "ExistingAccountFixture.h"
#include "RegisterBackendFixture.h"

#include "register/register_kiv/viewcontroller/BindZeltToPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/net/YbSecurityCenter.h"

#include "shell/core/InterfaceFactory.h"
#include "testsupport/BackendControl.h"

#include "devserver/core/DevServer.h"

namespace register_test {

void ExistingAccountTest::SetUp()
{
    RegisterScreenTest::SetUp();
    if (HasFatalFailure())
        return;
    YbSecurityCenter::resetClockState();
    LoginKivInterfaceInstance::registerInterface(InterfaceFactory::factory());
}

BindZeltToPersonIdentifyViewController* ExistingAccountTest::makeBinding(bool captchaOnInit)
{
    testsupport::BackendControl(server->controlUrl())
        .post(QStringLiteral("/control/securitycentre"), {{QStringLiteral("captchaOnInit"), captchaOnInit}});
    auto* screen = ZqBaseViewController::create<BindZeltToPersonIdentifyViewController>(kSpareName, kSpareIdCard);
    screen->setCompleteBindZelt([this](BindZeltToPersonIdentifyViewController*, const QVariantMap& result) {
        results << result;
    });
    return screen;
}

BindZeltToPersonIdentifyViewController* ExistingAccountTest::openBinding(bool captchaOnInit)
{
    BindZeltToPersonIdentifyViewController* screen = makeBinding(captchaOnInit);
    push(screen);
    return screen;
}

QString ExistingAccountTest::centreCaptcha()
{
    const QJsonObject sessions = controlGet(QStringLiteral("/control/captchas")).value(QStringLiteral("securitycentre")).toObject();
    return sessions.isEmpty() ? QString() : sessions.begin().value().toString();
}

void ExistingAccountTest::submit(BindZeltToPersonIdentifyViewController* screen, const QString& account,
                                 const QString& password)
{
    screen->accountField()->setText(account);
    screen->passwordField()->setText(password);
    screen->onSubmit();
}

bool ExistingAccountTest::attemptEnded(BindZeltToPersonIdentifyViewController* screen)
{
    return waitFor([this, screen] { return !results.isEmpty() || !screen->loadingView().isShown(); });
}

} // namespace register_test
