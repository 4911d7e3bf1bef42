#include "devserver/im/detail/ImContext.h"

#include "devserver/im/detail/ImConnection.h"

#include "platform/Clock.h"

namespace devserver::im::detail {

ImContext::ImContext(const ImServerOptions& options, std::shared_ptr<ImAccounts> accounts, quint64 firstId)
    : membership(*accounts) // the accounts outlive the context: m_accounts keeps them
    , messageIds(firstId)
    , storeIds(firstId)
    , pointIds(firstId)
    , m_options(options)
    , m_accounts(std::move(accounts))
{
}

quint32 ImContext::now()
{
    const platform::Clock& clock = platform::Clock::shared();
    const auto monotonic = clock.monotonic();
    if (m_monotonicAtReading.count() < 0 || monotonic - m_monotonicAtReading >= std::chrono::seconds(1)) {
        m_wallMsAtReading = clock.nowMSecsSinceEpoch();
        m_monotonicAtReading = monotonic;
    }
    return static_cast<quint32>((m_wallMsAtReading + (monotonic - m_monotonicAtReading).count()) / 1000);
}

Point* ImContext::pointOf(const ImConnection& connection)
{
    return connection.point() == 0 ? nullptr : points.find(connection.point());
}

ServerBodies::Sender ImContext::senderOf(const Point& point)
{
    return {point.uid, point.id, point.description};
}

} // namespace devserver::im::detail
