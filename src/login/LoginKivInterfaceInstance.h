#pragma once

#include "shell/core/BaseInterface.h"

#include <QString>

class InterfaceFactory;
class UIWindow;

// The login module's interface object. The application asks it for the front screen at launch;
// the login screen, the platform logins and the logout join it with the login module.
class LoginKivInterfaceInstance : public BaseInterface {
public:
    // The user default that marks an installation as started once.
    static inline const QString kAppHasBootOneTime = QStringLiteral("kAppHasBootOneTime");

    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // Marks the installation as started and puts the front screen into `window` as its root
    // view. Answers whether this was the installation's very first start (the welcome pages
    // follow over the front screen then). Main thread.
    virtual bool openFrontViewController(UIWindow& window);
};
