#pragma once

#include "user/net/UserNet.h"

#include "foundation/event/UiNotification.h"

#include "platform/NotificationCenter.h"

#include <mutex>

// The profile-change events (3900), in order, with the records each carried; posted from any
// thread.
class ProfileEvents {
public:
    ProfileEvents()
        : m_token(platform::NotificationCenter::defaultCenter().addObserver(
              QString::number(UserNet::kEventProfileChanged), [this](const platform::Notification& note) {
                  if (const UiNotification* event = UiNotification::from(note)) {
                      std::lock_guard lock(m_mutex);
                      m_records.append(event->exData().value<QList<UserNetProfile>>());
                  }
              }))
    {
    }
    QList<QList<UserNetProfile>> records() const
    {
        std::lock_guard lock(m_mutex);
        return m_records;
    }

private:
    mutable std::mutex m_mutex;
    QList<QList<UserNetProfile>> m_records;
    platform::ObserverToken m_token; // last: goes first
};
