#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;
class UIViewController;

// The life-square module's interface object: the square tab's container screen and its refresh
// come from it.
class LifeSquareInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // A new square container, the square tab's root; the caller owns it. Main thread.
    virtual UIViewController* createLifeSquareContainerViewController();
    // Refreshes `screen` when it is a square container; nothing otherwise.
    virtual void lifeSquareContainerViewControllerRefleshView(UIViewController* screen);
};
