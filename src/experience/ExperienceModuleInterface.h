#pragma once

#include "experience/core/ExperienceInterfaceInstance.h"

class InterfaceFactory;

// The points module's interface object: the core's queries, and the screens it makes. The
// shell registers it in the "experienceInterface" slot at start-up.
class ExperienceModuleInterface : public ExperienceInterfaceInstance {
public:
    // Registers this object's creator in place of the core's, the points web page's maker with
    // the browser factory (the task rows open it by its class name) and the me tab's task area.
    static void registerInterface(InterfaceFactory& registry);

    // A new sign-in screen, which signs in as it opens.
    UIViewController* singnInViewController() override;
    // A new earn-points screen; its list loads at once.
    UIViewController* getScoreViewController() override;
    // A new more-points screen showing the caller's avatar and level summary until a level
    // notice brings a newer one.
    UIViewController* moreScoreViewControllerWithAvatarImage(const UIImage& avatarImage, const QString& lever,
                                                             const QString& grade, double progress) override;
};
