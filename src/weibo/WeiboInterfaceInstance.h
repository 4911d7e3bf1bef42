#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;
class UIViewController;

// The microblog module's interface object: the friend-circle tab's root screen and its refresh
// come from it.
class WeiboInterfaceInstance : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // A new friend-circle screen, the friend-circle tab's root; the caller owns it. Main thread.
    virtual UIViewController* createWeiBoFriendCircle();
    // Refreshes `screen` when it is a friend-circle screen; nothing otherwise.
    virtual void weiboFriendCircleRefreshView(UIViewController* screen);
};
