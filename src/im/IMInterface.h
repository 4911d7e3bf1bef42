#pragma once

#include "shell/core/BaseInterface.h"

#include <QString>

#include <cstdint>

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

    // The login user's own profile changes, sent to the IM server as notices for the user's
    // contacts (avatar 30011, signature 30010, nickname 30005). Nothing is sent until the IM
    // module's profile-notice handler implements them.
    virtual void avatarChange(std::uint32_t /*isAvatar*/, std::uint32_t /*sysAvatar*/) {}
    virtual void signChange(const QString& /*signature*/) {}
    virtual void nickNameChange(const QString& /*nickName*/) {}
};
