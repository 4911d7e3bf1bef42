#pragma once

#include "backpack/core/BackpackNetRequest.h"

#include "shell/core/BaseInterface.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>

class InterfaceFactory;
class SendFlowerViewControllerDelegate;
class UIViewController;

// The backpack module's interface object as other modules reach it: the migration of its
// table, the item counts, the user's flower count and the request manager's life from login to
// logout (BackpackCache). The screens live in the backpack module, whose subclass of this object
// the shell registers: here the factories answer none and the flower operations do nothing.
// Main thread, except where said.
class BackPackInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's backpack interface object; nothing when the slot holds another kind.
    static std::shared_ptr<BackPackInterface> backPackInterface();

    // Migrates `bpitemtypelist` (BackpackDao::databaseUpdateDao).
    bool databaseUpdate(std::int64_t localVersion) override;
    // Login makes the item service's request manager; logout forgets the flower count and drops
    // the manager; the background forgets the flower count (on the posting thread).
    void handleNotifyDidLogin() override;
    void handleNotifyDidLogout() override;
    void handleNotifyEnterBackgroundNotification(const platform::Notification& notification) override;

    // How many items of the type the user holds (BackpackNetRequest::netReqGetItemCountByType,
    // whose block this one is): for the flower type the flower count is updated before the
    // block runs. Any thread.
    virtual BackpackNetRequest::OperationPtr netReqGetItemCountByType(std::int64_t type,
                                                                      BackpackNetRequest::OperationBlock<QVariant> block);
    // A user's flower record (BackpackNetRequest::netReqUserFlowerInfoWithUid). Any thread.
    virtual BackpackNetRequest::OperationPtr getUserFlowerInfoWithUid(std::uint64_t uid,
                                                                      BackpackNetRequest::OperationBlock<FlowerInfo> block);

    // New screens for the caller to push and own, not yet shown: the backpack, the gift box as a
    // screen of its own (the conversation list opens it), flower management (opened on `tab`, 2
    // being the flower messages, by the second), a user's received-flower ranking with its own
    // title bar, the flower-giving wall.
    virtual UIViewController* createBackPackViewController();
    virtual UIViewController* createGiftBoxViewControllerForIM();
    virtual UIViewController* createFlowersManageViewController();
    virtual UIViewController* createFlowersManageViewControllerForSelecteOtherTab(int tab);
    virtual UIViewController* createFlowerReceiveRankViewControllerWithUid(std::uint64_t uid, const QString& name);
    virtual UIViewController* createSendFlowerTaskViewController();

    // Opens the send-flower sheet for the user over `parent`: telling the delegate (not owned;
    // it must outlive the sheet) of the close and the success, or, with a send-button title,
    // calling `sendFlowerSuccess` after a success.
    virtual void sendFlowerWithUid(std::uint64_t uid, const QString& name, UIViewController* parent,
                                   SendFlowerViewControllerDelegate* delegate);
    virtual void sendFlowerWithUid(std::uint64_t uid, const QString& name, const QString& titleForSendButton,
                                   UIViewController* parent, std::function<void()> sendFlowerSuccess);
    // Takes the user's remaining flowers from the body of a gift notice (its JSON object): the
    // "amount" of the first of its "itemids" when its "itemtype" is the flower. Any thread: the
    // conversation list calls it where the notice was posted.
    virtual void setFlowerLeftNumForGiftAppMsg(const QVariantMap& body);
    // Adds to the flower count once it is known; nothing while it is not.
    virtual void addFlowerLeftNum(std::int64_t count);
};
