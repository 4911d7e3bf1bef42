#pragma once

#include "im/service/IMServiceContext.h"

// The IM service's context for the process, which the entry point installs: what the message
// module knows (the newest stored offline message) and the group module's stored groups (the
// joined ones), joined with the context the service started with for the rest. Later modules
// extend it with what they own.
class IMModuleServiceContext final : public im::IMServiceContext {
public:
    // `base` answers everything this context does not know itself.
    explicit IMModuleServiceContext(im::IMServiceContextPtr base);

    bool isLoggedIn() const override { return m_base->isLoggedIn(); }
    quint16 presenceStatus() const override { return m_base->presenceStatus(); }
    void setPresenceStatus(quint16 status) override { m_base->setPresenceStatus(status); }
    bool receivesPushMessages() const override { return m_base->receivesPushMessages(); }
    QByteArray sessionKeyData() const override { return m_base->sessionKeyData(); }
    // The stored groups the user has joined, in the store's order.
    QList<im::IMGroupLogin> joinedGroups() const override;
    // The message-store id of the newest stored message that came from the offline store.
    std::optional<quint64> lastOfflineMsgId() const override;

private:
    const im::IMServiceContextPtr m_base;
};
