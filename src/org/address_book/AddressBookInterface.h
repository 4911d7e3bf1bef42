#pragma once

#include "shell/core/BaseInterface.h"

#include <cstdint>

class InterfaceFactory;

// The address book module's interface object. It owns the upgrade of the public-service
// accounts' tables at login; the rest of its face comes with the address book's screens.
class AddressBookInterface : public BaseInterface {
public:
    // Registers the creator of this object, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The message store's upgrade, then the account store's; true only when both succeeded
    // (both are asked either way).
    bool databaseUpdate(std::int64_t localVersion) override;
};
