#pragma once

#include "foundation/foundation_framework/RequestResult.h"

#include "shell/core/BaseInterface.h"

#include <QString>
#include <QVariant>

#include <memory>

class InterfaceFactory;
class UIImage;
class UIViewController;

// The points module's interface object, as other modules reach the points feature: three
// queries of the points service and the factories of the three points screens. The queries
// forward to the shared points request manager (ExperienceCache) and block until the reply,
// so they are called from a background queue only. This lower half answers no screen; the
// points module's subclass, which the shell registers, makes them.
class ExperienceInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's points interface object; nothing when the slot holds another kind.
    static std::shared_ptr<ExperienceInterfaceInstance> experienceInterface();

    // The points and level of the user "uid" of the parameters, or of the current user
    // without one: a UserLevelInfo in the extension object (ExperienceRequestOperationManager).
    virtual std::shared_ptr<RequestResult> getSignInUserInfo(const QVariant& parameters);
    // Reports the first-run wizard; code 200 on a user's first login.
    virtual std::shared_ptr<RequestResult> getInitWizard(const QVariant& parameters);
    // Today's sign-in status: the reply dictionary, whose "status" is non-zero once the user
    // has signed in today.
    virtual std::shared_ptr<RequestResult> getSignInTodayStutas(const QVariant& parameters);

    // New, unshown points screens for the caller to push or present and own (main thread);
    // none here.
    virtual UIViewController* getScoreViewController();
    virtual UIViewController* moreScoreViewControllerWithAvatarImage(const UIImage& avatarImage, const QString& lever,
                                                                     const QString& grade, double progress);
    virtual UIViewController* singnInViewController();
};
