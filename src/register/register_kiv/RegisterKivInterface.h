#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <functional>

class UIViewController;

// What the other modules (the login) may ask of identity binding. They reach it only through
// the registry's "registerKivInterface" and these protocols, and never make its screens
// themselves. Main thread.

// The block of every registration request: the request operation, the reply's message (a null
// text when there is none), whether it succeeded, and a result whose kind each request names.
using RegisterKivOperationBlock = std::function<void(const HTTPRequestOperation::Ptr& operation, const QString& message,
                                                     bool success, const QVariant& result)>;

class RegisterKivFunctionInterface {
public:
    virtual ~RegisterKivFunctionInterface() = default;
    // Whether the pass account `uid` has a security mobile (VerifyKivIdentify.h); returns the
    // started request.
    virtual HTTPRequestOperation::Ptr getSecretPhoneWithUid(std::uint64_t uid, RegisterKivOperationBlock block) = 0;
};

class RegisterKivControllerInterface {
public:
    using GoBackBlock = std::function<void(UIViewController* screenOrNothing)>;
    using ScreenBlock = std::function<void(UIViewController* screen)>;
    using NameBlock = std::function<void(UIViewController* screen, const QString& accountName)>;
    // The result holds "name", "idcardno", "username", "password", "blowfish", "ticket", "sid"
    // (empty), "kiv_uid" and "wem_uid". It carries the clear password: keep it in memory only.
    using ResultBlock = std::function<void(UIViewController* screen, const QVariantMap& result)>;

    virtual ~RegisterKivControllerInterface() = default;
    // A new identity-check screen; with a go-back block it has a header with a back button,
    // with a go-login block the "已有帐号" link. Each block may be empty. The caller owns it.
    virtual UIViewController* viewControllerForAutoVerifyPersonIdentifyWithGoBack(GoBackBlock goBack, ScreenBlock goLogin,
                                                                                 NameBlock goLoginWithName,
                                                                                 ResultBlock completeBindZelt) = 0;
    // A new bind-mobile prompt for the pass account `wemUid`; it never closes itself: its
    // blocks do that. The caller owns it.
    virtual UIViewController* bindPhoneViewControllerWithWemUid(std::uint64_t wemUid, ScreenBlock bindSuccess,
                                                                ScreenBlock bindCancel) = 0;
};

class RegisterKivInterface : public RegisterKivFunctionInterface, public RegisterKivControllerInterface {};
