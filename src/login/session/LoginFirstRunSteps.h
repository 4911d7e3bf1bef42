#pragma once

#include "platform/Installable.h"
#include "platform/Result.h"

#include <cstdint>
#include <functional>
#include <memory>

class UIViewController;

// The one-time steps after a successful login that belong to later modules: the organisation
// module knows whether a student still needs the first-run guide, the registration module
// whether a pass account has a security mobile number, and the guide and registration modules
// own the screens. Those modules install their implementation here at start-up; until they do,
// the default asks the office platform itself (the student record's "wizard" flag, the secret
// mobile number) and has no screens, so the login passes on to the main tab screen.
class LoginFirstRunSteps : public platform::Installable<LoginFirstRunSteps> {
public:
    static inline const QString kErrorDomain = QStringLiteral("LoginFirstRunStepsDomain");

    using PhoneBlock = std::function<void(bool success, bool bound)>;
    using FinishBlock = std::function<void(UIViewController* screen)>;

    virtual ~LoginFirstRunSteps() = default;

    // Whether the student still needs the guide (the record says the wizard was not done), or
    // why that could not be learnt. Blocks on the network: background threads only.
    virtual platform::Result<bool> isGuideForStudentWithUid(std::uint64_t uid);
    // Whether a mobile number is bound to the pass account. Main thread; the block runs on the
    // main thread with success false when the question could not be answered.
    virtual void getSecretPhoneWithUid(std::uint64_t wemUid, PhoneBlock block);
    // The guide's first screen, which calls `finish` with itself when the guide ends; nullptr
    // when there is none.
    virtual UIViewController* createGuidingViewControllerWithFinishGuide(FinishBlock finish);
    // The bind-phone screen, which calls one of its blocks with itself; nullptr when none.
    virtual UIViewController* bindPhoneViewControllerWithWemUid(std::uint64_t wemUid, FinishBlock bindSuccess,
                                                                FinishBlock bindCancel);
};
