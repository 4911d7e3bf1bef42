#pragma once

#include "shell/core/BaseInterface.h"

#include "foundation/event/NotificationObservers.h"

#include <QString>

#include <cstdint>
#include <optional>

class InterfaceFactory;
class UIViewController;

// The personal-home module's interface object: the me tab's root screen and the users' home
// pages come from it.
class PersonalHomeInterfaceInstance : public BaseInterface {
public:
    using Handler = NotificationObservers::Handler;

    // The notice of a new avatar of the login user; it carries nothing.
    static inline const QString kLoginUserAvatarUpdatedNotification = QStringLiteral("PersonalHome_LoginUserAvatarUpdated");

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

    // Registers the handler on the observer for each change of the login user's avatar (after
    // removing the observer's earlier one); the remove takes it away. Main thread.
    virtual void loginUserAvatarUpdatedAddObserver(NotificationObservers& observer, Handler handler);
    virtual void loginUserAvatarUpdatedRemoveObserver(NotificationObservers& observer);
    // Tells the observers that the login user's avatar changed. Main thread.
    virtual void notifyLoginUserAvatarChanged();

    // The microblog module drops the home page's microblog state.
    void handleNotifyDidLogout() override;
};
