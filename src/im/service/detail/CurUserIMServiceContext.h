#pragma once

#include "im/service/IMServiceContext.h"

#include <atomic>

namespace im {

// The context the IM service starts with: a user is logged in once the current user has an
// id; the presence status lives here (offline at start); push messages are received; there
// is no key data, no joined group and no stored offline message.
class CurUserIMServiceContext final : public IMServiceContext {
public:
    bool isLoggedIn() const override;
    quint16 presenceStatus() const override { return m_presenceStatus.load(); }
    void setPresenceStatus(quint16 status) override { m_presenceStatus.store(status); }
    bool receivesPushMessages() const override { return true; }
    QByteArray sessionKeyData() const override { return {}; }
    QList<IMGroupLogin> joinedGroups() const override { return {}; }
    std::optional<quint64> lastOfflineMsgId() const override { return std::nullopt; }

private:
    std::atomic<quint16> m_presenceStatus{0};
};

} // namespace im
