#include "devserver/core/detail/SecondaryBackend.h"

#include "devserver/core/detail/MarketSeed.h"

namespace devserver::detail {

SecondaryBackend::SecondaryBackend(const Directory& directory, SessionStore& sessions, const ServerClock& clock,
                                   Settings settings)
    : m_directory(directory),
      m_clock(clock),
      m_marketRest(directory, sessions, m_market, clock),
      m_marketControl(directory, m_market, m_marketRest),
      m_benchmarkSeed(settings.benchmarkSeed)
{
}

void SecondaryBackend::seed()
{
    const qint64 nowMs = m_clock.now().toMSecsSinceEpoch();
    if (m_benchmarkSeed)
        MarketSeed::seedBenchmark(m_market, m_directory, nowMs);
    else
        MarketSeed::seed(m_market, m_directory, nowMs);
}

void SecondaryBackend::setBaseUrl(const QString& baseUrl)
{
    m_marketRest.setBaseUrl(baseUrl);
}

void SecondaryBackend::addRoutes(ServiceRouter& router)
{
    m_marketRest.addRoutes(router);
}

void SecondaryBackend::addControlRoutes(ServiceRouter& router)
{
    m_marketControl.addRoutes(router);
}

} // namespace devserver::detail
