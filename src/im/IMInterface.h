#pragma once

#include "shell/core/BaseInterface.h"

class InterfaceFactory;

// The instant-messaging module's interface object. The registry creates it first of all modules;
// the IM module's lifecycle operations (connect after login, close after logout) join it with
// the IM connection.
class IMInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // Requests of the IM service still awaiting the server's answer (such as the empty push
    // token sent at logout); the logout waits a while for them. 0 while no IM service runs.
    virtual int backgroundTaskCount() const { return 0; }
};
