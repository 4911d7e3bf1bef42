#pragma once

#include "app_center/core/AppMsgAcknowledger.h"

#include <QStringList>

#include <mutex>

namespace testsupport {

// Records the acknowledgements asked for instead of sending them, and answers success:
// "all <appId>/<appCode>" for an application's messages, "<rowId> <appId>/<appCode>" for one.
// Any thread.
class RecordingAppMsgAcknowledger final : public AppMsgAcknowledger {
public:
    bool AckAppMsgWithAppId(std::uint32_t appId, const QString& appCode) override
    {
        return record(QStringLiteral("all %1/%2").arg(appId).arg(appCode));
    }
    bool AckAppMsgWithId(std::uint64_t rowId, std::uint32_t appId, const QString& appCode) override
    {
        return record(QStringLiteral("%1 %2/%3").arg(rowId).arg(appId).arg(appCode));
    }
    QStringList acks() const
    {
        std::lock_guard lock(m_mutex);
        return m_acks;
    }

private:
    bool record(const QString& ack)
    {
        std::lock_guard lock(m_mutex);
        m_acks.append(ack);
        return true;
    }

    mutable std::mutex m_mutex;
    QStringList m_acks; // guarded by m_mutex
};

} // namespace testsupport
