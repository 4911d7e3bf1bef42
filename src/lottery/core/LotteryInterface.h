#pragma once

#include "shell/core/BaseInterface.h"

#include <memory>

class InterfaceFactory;
class UIViewController;

// The lottery's interface object, as other modules reach the prize draw. This lower half
// answers no screen; the lottery module's subclass, registered in the same slot, makes it.
class LotteryInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's lottery interface object; nothing when the slot holds another kind.
    static std::shared_ptr<LotteryInterface> lotteryInterface();

    // A new, unshown draw screen for the caller to push and own (main thread); none here.
    virtual UIViewController* createLotteryViewController();
};
