#pragma once

#include "platform/Analytics.h"

#include <QStringList>

#include <mutex>

namespace testsupport {

// Records analytics events and error reports, from any thread.
class RecordingAnalytics final : public platform::Analytics {
public:
    struct ErrorReport {
        QString identifier;
        QString message;
        QString reason;
    };

    void event(const QString& name) override
    {
        std::lock_guard lock(m_mutex);
        m_events.append(name);
    }

    void reportError(const QString& identifier, const QString& message, const QString& reason) override
    {
        std::lock_guard lock(m_mutex);
        m_errors.push_back({identifier, message, reason});
    }

    QStringList events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

    std::vector<ErrorReport> errors() const
    {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_events;              // guarded by m_mutex
    std::vector<ErrorReport> m_errors; // guarded by m_mutex
};

} // namespace testsupport
