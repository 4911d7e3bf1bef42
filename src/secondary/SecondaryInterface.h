#pragma once

#include "secondary/core/SecondaryViewControllerInterface.h"

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The second-hand market's module interface object. It lives as long as the registry and keeps
// the market's request manager alive from each login to the next logout. Main thread.
class SecondaryInterface : public BaseInterface, public SecondaryViewControllerInterface {
public:
    // Registers the creator of this interface under its accessor, unless one is registered.
    static void registerInterface(InterfaceFactory& registry);

    UIViewController* createSecondaryViewController() override;
    void handleNotifyDidLogin() override;
    void handleNotifyDidLogout() override;
};
