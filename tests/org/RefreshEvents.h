#pragma once

#include "org/manager/BaseOrgUpdateManager.h"

#include "foundation/event/UiNotification.h"

#include "platform/NotificationCenter.h"

#include <QList>

#include <mutex>

// Records the status of every refresh event (1715) posted while it lives, on any thread.
class RefreshEvents {
public:
    RefreshEvents()
        : m_token(platform::NotificationCenter::defaultCenter().addObserver(
              QString::number(BaseOrgUpdateManager::kOrgRefreshEvent), [this](const platform::Notification& note) {
                  if (const UiNotification* event = UiNotification::from(note)) {
                      std::lock_guard lock(m_mutex);
                      m_statuses.append(event->dwStatusCode());
                  }
              }))
    {
    }

    QList<std::int64_t> statuses() const
    {
        std::lock_guard lock(m_mutex);
        return m_statuses;
    }

private:
    mutable std::mutex m_mutex;
    QList<std::int64_t> m_statuses;
    platform::ObserverToken m_token; // last: removed first
};
