#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;
class UIViewController;

// The school-news module's interface object: the news tab's root screen comes from it.
class NewsInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // A new news screen, the news tab's root; the caller owns it. Main thread.
    virtual UIViewController* createNewsViewController();
};
