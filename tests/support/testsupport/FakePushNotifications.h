#pragma once

#include "platform/DispatchQueue.h"
#include "platform/PushNotifications.h"

namespace testsupport {

// Registration that answers, on the main queue as the platform does, the token a test set, or
// the desktop's "not available" while none is set.
class FakePushNotifications final : public platform::PushNotifications {
public:
    void setDeviceToken(const QByteArray& token) { m_token = token; }
    int registrations() const { return m_registrations; }

    void registerForRemoteNotifications(RegistrationHandler handler) override
    {
        ++m_registrations;
        platform::Result<QByteArray> answer =
            m_token.isEmpty() ? platform::Result<QByteArray>(platform::Error::make(kErrorDomain, NotAvailable, QStringLiteral("No token set.")))
                              : platform::Result<QByteArray>(m_token);
        platform::DispatchQueue::main()->async([handler = std::move(handler), answer] {
            if (handler)
                handler(answer);
        });
    }

private:
    QByteArray m_token;
    int m_registrations = 0;
};

} // namespace testsupport
