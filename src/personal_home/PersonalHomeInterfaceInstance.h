#pragma once

#include "shell/core/BaseInterface.h"

#include <QString>

#include <cstdint>

class InterfaceFactory;
class UIViewController;

// The personal-home module's interface object: the me tab's root screen and the users' home
// pages come from it.
class PersonalHomeInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // A new me screen, the me tab's root; the caller owns it. Main thread.
    virtual UIViewController* createMineViewController();
    // A new home page of the user, ready to be pushed; the caller owns it. `name` is not used:
    // the page loads the name by the user id. Main thread.
    virtual UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name);
};
