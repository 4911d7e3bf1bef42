#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The life-square module's interface object: the square tab's container screen and its refresh
// come from it once the module's screens exist.
class LifeSquareInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
};
