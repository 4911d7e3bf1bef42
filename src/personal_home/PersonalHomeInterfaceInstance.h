#pragma once

#include "shell/core/BaseInterface.h"

#include <QString>

#include <cstdint>
#include <optional>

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
    // A new home page of the user (with its PersonHomeDecorator), ready to be pushed; the caller owns it. `name` is not used:
    // the page loads the name by the user id. Main thread.
    virtual UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name);
    // The same page; the unit id is not used either.
    virtual UIViewController* createYbQXVwCtrlPeopleHomeWithUserID(std::uint64_t uid, std::uint32_t unitID,
                                                                   const QString& name);
    // The absolute address of the user's avatar picture (never a built-in avatar's) at the size
    // `avatarSpec` names, or the default size without one. Any thread.
    virtual QString avatarURLOfUserID(std::uint64_t uid, std::optional<int> avatarSpec = std::nullopt) const;
};
