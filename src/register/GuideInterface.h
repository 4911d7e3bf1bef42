#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The first-run guide's interface object: the guide's first screen comes from it once the
// guide's screens exist.
class GuideInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
};
