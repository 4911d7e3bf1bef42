#pragma once

#include "shell/core/BaseInterface.h"

#include <cstdint>

class AddrBookTransmitViewController;
class InterfaceFactory;

// The address book module's interface object: the upgrade of the public-service accounts'
// tables at login, and the receiver picker other modules send things on through.
class AddressBookInterface : public BaseInterface {
public:
    // Registers the creator of this object, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // Gives the chat screens, which sit below this module, their makers of the conversation
    // list's search header, of the address book on a page and of the receiver picker.
    static void installChatMakers();

    // The message store's upgrade, then the account store's; true only when both succeeded
    // (both are asked either way).
    bool databaseUpdate(std::int64_t localVersion) override;

    // A new receiver picker on its friends page; the caller sets both blocks and pushes it.
    AddrBookTransmitViewController* createAddrBookTransmitViewController() const;
};
