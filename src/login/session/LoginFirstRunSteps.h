#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>

class UIViewController;

// The one-time steps after a successful login that belong to later modules: the organisation
// module knows whether a student still needs the first-run guide, the registration module
// whether a pass account has a security mobile number, and the guide and registration modules
// own the screens. The registration module also owns the two screens the login opens before
// any login: the identity check behind the login screen's verify link and the welcome pages of
// the first start. Each step is a slot of its own that the owning module fills at start-up, so
// one module's step never takes another's place; an empty slot keeps the default, which asks the
// office platform itself (the student record's "wizard" flag, the secret mobile number) and has
// no screens, so the login passes on to the main tab screen. Any thread.
class LoginFirstRunSteps {
public:
    static inline const QString kErrorDomain = QStringLiteral("LoginFirstRunStepsDomain");

    using PhoneBlock = std::function<void(bool success, bool bound)>;
    using FinishBlock = std::function<void(UIViewController* screen)>;

    using GuideCheck = std::function<platform::Result<bool>(std::uint64_t uid)>;
    using SecretPhoneCheck = std::function<void(std::uint64_t wemUid, PhoneBlock block)>;
    using GuideScreen = std::function<UIViewController*(FinishBlock finish)>;
    using BindPhoneScreen =
        std::function<UIViewController*(std::uint64_t wemUid, FinishBlock bindSuccess, FinishBlock bindCancel)>;
    // The identity check's blocks: going back (with the check screen, or nothing when the screen
    // went away otherwise), logging in with the account bound to the identity, and the binding's
    // result (see RegisterKivControllerInterface for its keys).
    using GoBackBlock = std::function<void(UIViewController* screenOrNothing)>;
    using LoginWithNameBlock = std::function<void(UIViewController* screen, const QString& name)>;
    using BindResultBlock = std::function<void(UIViewController* screen, const QVariantMap& result)>;
    using VerifyScreen =
        std::function<UIViewController*(GoBackBlock goBack, LoginWithNameBlock goLoginWithName, BindResultBlock complete)>;
    using WelcomeScreen = std::function<UIViewController*(FinishBlock goVerify)>;

    // Each fills its own slot; an empty function puts that step's default back.
    static void installGuideCheck(GuideCheck step);
    static void installSecretPhoneCheck(SecretPhoneCheck step);
    static void installGuideScreen(GuideScreen step);
    static void installBindPhoneScreen(BindPhoneScreen step);
    static void installVerifyScreen(VerifyScreen step);
    static void installWelcomeScreen(WelcomeScreen step);

    // Whether the student still needs the guide (the record says the wizard was not done), or
    // why that could not be learnt. Blocks on the network: background threads only.
    static platform::Result<bool> isGuideForStudentWithUid(std::uint64_t uid);
    // Whether a mobile number is bound to the pass account. Main thread; the block runs on the
    // main thread with success false when the question could not be answered.
    static void getSecretPhoneWithUid(std::uint64_t wemUid, PhoneBlock block);
    // The guide's first screen, which calls `finish` with itself when the guide ends; nullptr
    // when there is none.
    static UIViewController* createGuidingViewControllerWithFinishGuide(FinishBlock finish);
    // The bind-phone screen, which calls one of its blocks with itself; nullptr when none.
    static UIViewController* bindPhoneViewControllerWithWemUid(std::uint64_t wemUid, FinishBlock bindSuccess,
                                                               FinishBlock bindCancel);

    // The identity-check screen with its blocks; nullptr when there is none. Main thread.
    static UIViewController* viewControllerForAutoVerifyPersonIdentify(GoBackBlock goBack,
                                                                       LoginWithNameBlock goLoginWithName,
                                                                       BindResultBlock complete);
    // The welcome pages, which call `goVerify` with themselves on their last page; nullptr
    // when there are none. Main thread.
    static UIViewController* viewControllerForWelcomeWithGoVerify(FinishBlock goVerify);

    // The default guide check: the office platform's student record.
    static platform::Result<bool> askOfficeIsGuideForStudentWithUid(std::uint64_t uid);
};
