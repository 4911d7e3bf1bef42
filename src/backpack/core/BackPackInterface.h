#pragma once

#include "shell/core/BaseInterface.h"

#include <QVariantMap>

#include <memory>

class InterfaceFactory;
class UIViewController;

// The backpack module's interface object as other modules reach it: the gift-box screen the
// conversation list opens and the flowers left that a gift notice tells. The gift box is not
// part of this build, so it answers none, keeps no count, and a caller does nothing. Main
// thread, except where said.
class BackPackInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's backpack interface object; nothing when the slot holds another kind.
    static std::shared_ptr<BackPackInterface> backPackInterface();

    // A new gift-box screen for the caller to push and own; none in this build.
    virtual UIViewController* createGiftBoxViewControllerForIM();
    // A new flower management screen opened on the tab (2: the flower messages) for the caller
    // to push and own; none in this build.
    virtual UIViewController* createFlowersManageViewControllerForSelecteOtherTab(int tab);
    // Takes the user's remaining flowers from the body of a flower gift notice (its JSON object).
    // Any thread: the conversation list calls it where the notice was posted.
    virtual void setFlowerLeftNumForGiftAppMsg(const QVariantMap& body);
};
