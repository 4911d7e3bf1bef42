#pragma once

#include "backpack/core/BackPackInterface.h"

class InterfaceFactory;

// The backpack module's interface object in the registry's backpack slot: the core's functions
// and hooks, the backpack and gift-box screens, with the flower operations handed to the
// send-flower sheet. The shell registers it in place of the core's object.
class BackPackModuleInterface : public BackPackInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The backpack container, and the gift box as a screen of its own (view type 1).
    UIViewController* createBackPackViewController() override;
    UIViewController* createGiftBoxViewControllerForIM() override;
    // Flower management on tab 0, or on `tab` (2, the flower messages; a tab out of 0 to 2 opens
    // the nearest one).
    UIViewController* createFlowersManageViewController() override;
    UIViewController* createFlowersManageViewControllerForSelecteOtherTab(int tab) override;
    // Another user's received-flower ranking with its own title bar.
    UIViewController* createFlowerReceiveRankViewControllerWithUid(std::uint64_t uid, const QString& name) override;
    // The send-flower wall as the points module's flower task: plain flowers, cards open home pages.
    UIViewController* createSendFlowerTaskViewController() override;

    void sendFlowerWithUid(std::uint64_t uid, const QString& name, UIViewController* parent,
                           SendFlowerViewControllerDelegate* delegate) override;
    void sendFlowerWithUid(std::uint64_t uid, const QString& name, const QString& titleForSendButton,
                           UIViewController* parent, std::function<void()> sendFlowerSuccess) override;
};
