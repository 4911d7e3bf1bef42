#pragma once

#include "shell/core/BaseInterface.h"
#include "weibo/core/WeiboHomePage.h"
#include "weibo/core/WeiboShareEditor.h"

class InterfaceFactory;
class UIViewController;

// The microblog module's interface object: the friend-circle tab's root screen and its refresh
// come from it, and the editor the photo browser shares a picture with.
class WeiboInterfaceInstance : public BaseInterface, public WeiboShareEditor, public WeiboHomePage {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // A new friend-circle screen, the friend-circle tab's root; the caller owns it. Main thread.
    virtual UIViewController* createWeiBoFriendCircle();
    // Refreshes `screen` when it is a friend-circle screen; nothing otherwise.
    virtual void weiboFriendCircleRefreshView(UIViewController* screen);
    // No editor screen yet (the composer comes with the microblog's screens): answers nullptr,
    // and the browser shares nothing.
    UIViewController* createWeiBoEditorWithShareImage(const UIImage& image, const UIImage& bigImg) override;
    // Brings the microblog's tables of the social database up to date (WeiboDao).
    bool databaseUpdate(std::int64_t localVersion) override;
};
