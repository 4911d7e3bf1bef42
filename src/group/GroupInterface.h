#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The group module's interface object (group chats and discussions).
class GroupInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
};
