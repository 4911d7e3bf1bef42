#pragma once

class UIViewController;

// What the market offers other modules: its screen. The market's interface object (in the
// registry's "secondaryInterface" slot) implements it; modules that do not link the market ask
// the registry for the slot and cast to this face.
class SecondaryViewControllerInterface {
public:
    virtual ~SecondaryViewControllerInterface() = default;
    // A new market screen; the caller pushes it.
    virtual UIViewController* createSecondaryViewController() = 0;
};
