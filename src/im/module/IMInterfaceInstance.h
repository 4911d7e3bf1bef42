#pragma once

#include "im/IMInterface.h"

class InterfaceFactory;

// The IM module's interface object: the logout's wait reads the IM service's requests still
// awaiting an answer, the login user's profile changes go out on the IM link through the
// profile-notice handler (UserNet), and the message tables are upgraded at login. Stateless: every call reaches the process's IM service and
// handler, so it may be called from any thread.
class IMInterfaceInstance : public IMInterface {
public:
    // Registers the creator of this interface (instead of the face's default), unless one is
    // registered already.
    static void registerInterface(InterfaceFactory& registry);

    int backgroundTaskCount() const override;

    void avatarChange(std::uint32_t isAvatar, std::uint32_t sysAvatar) override;
    void signChange(const QString& signature) override;
    void nickNameChange(const QString& nickName) override;

    // Upgrades the IM module's tables of the user database: the conversation rows, then the
    // messages; true only when both succeeded.
    bool databaseUpdate(std::int64_t localVersion) override;
};
