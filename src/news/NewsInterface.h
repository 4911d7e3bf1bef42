#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The school-news module's interface object: the news tab's root screen comes from it once the
// module's screens exist.
class NewsInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
};
