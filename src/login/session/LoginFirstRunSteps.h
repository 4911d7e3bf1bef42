#pragma once

#include "platform/Result.h"

#include <QString>

#include <cstdint>
#include <functional>

class UIViewController;

// The one-time steps after a successful login that belong to later modules: the organisation
// module knows whether a student still needs the first-run guide, the registration module
// whether a pass account has a security mobile number, and the guide and registration modules
// own the screens. Each step is a slot of its own that the owning module fills at start-up, so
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

    // Each fills its own slot; an empty function puts that step's default back.
    static void installGuideCheck(GuideCheck step);
    static void installSecretPhoneCheck(SecretPhoneCheck step);
    static void installGuideScreen(GuideScreen step);
    static void installBindPhoneScreen(BindPhoneScreen step);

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

    // The default guide check: the office platform's student record.
    static platform::Result<bool> askOfficeIsGuideForStudentWithUid(std::uint64_t uid);
};
