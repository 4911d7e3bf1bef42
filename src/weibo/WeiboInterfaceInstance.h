#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The microblog module's interface object: the friend-circle tab's root screen and its refresh
// come from it once the module's screens exist.
class WeiboInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
};
