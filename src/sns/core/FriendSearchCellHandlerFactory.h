#pragma once

#include "platform/Installable.h"

class UIViewController;
class ZqBaseCellHandler;

// Makes the friends module's row handler for found friends for the modules below the table
// layer (the interface object asks it). The friends module's screens install the maker at
// start-up; until then none is made. Main thread.
class FriendSearchCellHandlerFactory : public platform::Installable<FriendSearchCellHandlerFactory> {
public:
    virtual ~FriendSearchCellHandlerFactory() = default;

    // A new handler pushing from `controller`, with no next handler, for the caller to own.
    virtual ZqBaseCellHandler* createFriendSearchCellHandler(UIViewController* /*controller*/) { return nullptr; }
};
