#pragma once

#include "shell/core/BaseInterface.h"

#include <memory>

class InterfaceFactory;
class UIViewController;

// The photo wall's interface object, in the registry's photo-wall slot. The photo wall's
// screens come with that module; until it registers its own object here, the wall is no screen.
class PhotoWallInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's photo-wall object; nothing when the slot holds another kind.
    static std::shared_ptr<PhotoWallInterfaceInstance> singleton();

    // The wall of a style (0 a waterfall) over a kind of pictures (1 the schoolmates'), ready to
    // push (main thread); none here.
    virtual UIViewController* photoWallViewControllerWithStyleType(int /*styleType*/, int /*dataType*/) { return nullptr; }
};
