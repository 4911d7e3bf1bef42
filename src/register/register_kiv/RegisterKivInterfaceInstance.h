#pragma once

#include "register/register_kiv/RegisterKivInterface.h"
#include "register/register_kiv/net/RegisterKivHttpOperationMgr.h"
#include "register/register_kiv/net/RegisterWemHttpOperationMgr.h"

#include "foundation/network/HTTPRequest.h"
#include "shell/core/BaseInterface.h"

#include <memory>

class InterfaceFactory;

// The registration module's interface object: identity binding, the bind-mobile prompt and the
// welcome pages. The registry creates it once at start-up; it owns the two request managers of
// every registration request (VerifyKivIdentify), hands out the entry screens, and installs
// into the login what the login leaves to it (LoginFirstRunSteps: the security-mobile question,
// the bind-mobile prompt, the identity check, the welcome pages). Main thread.
class RegisterKivInterfaceInstance : public BaseInterface, public RegisterKivInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's instance (nullptr when none is registered).
    static std::shared_ptr<RegisterKivInterfaceInstance> singleton();

    // Builds both managers from the configuration: the office platform's "passport" host and
    // the account platform's "main_url", each with "https://" put in front when it names no
    // scheme.
    RegisterKivInterfaceInstance();
    ~RegisterKivInterfaceInstance() override;

    RegisterKivHttpOperationMgr& regKivOperationMgr() { return *m_regKivOperationMgr; }
    RegisterWemHttpOperationMgr& regWemOperationMgr() { return *m_regWemOperationMgr; }

    // GET "zqsoap/getsecphone/<uid>" with the current session's "PHPSESSID": 200 success with
    // true (a security mobile is bound); 204 success with false and the reply's message;
    // another status failure with its message; no response failure with the error's text.
    HTTPRequestOperation::Ptr getSecretPhoneWithUid(std::uint64_t uid, RegisterKivOperationBlock block) override;
    // The header fields whose "Cookie" carries the current user's session as "PHPSESSID"; none
    // before a login.
    static HTTPHeaderFields sessionHTTPHeaderFields();

    UIViewController* viewControllerForAutoVerifyPersonIdentifyWithGoBack(GoBackBlock goBack, ScreenBlock goLogin,
                                                                         NameBlock goLoginWithName,
                                                                         ResultBlock completeBindZelt) override;
    UIViewController* bindPhoneViewControllerWithWemUid(std::uint64_t wemUid, ScreenBlock bindSuccess,
                                                        ScreenBlock bindCancel) override;

private:
    std::unique_ptr<RegisterKivHttpOperationMgr> m_regKivOperationMgr;
    std::unique_ptr<RegisterWemHttpOperationMgr> m_regWemOperationMgr;
};
