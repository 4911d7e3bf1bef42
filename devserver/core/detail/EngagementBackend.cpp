#include "devserver/core/detail/EngagementBackend.h"

#include "devserver/core/detail/ItemsRoutes.h"
#include "devserver/core/detail/ItemsSeed.h"

namespace devserver::detail {

EngagementBackend::EngagementBackend(const Directory& directory, SessionStore& sessions, AppMessenger& messenger,
                                     Settings settings)
    : m_itemsWire(m_items),
      m_itemsRest(directory, m_items, m_itemsWire, messenger, m_clock),
      m_itemsControl(directory, m_items, m_itemsRest, m_clock, m_itemsLatencyMs),
      m_sessions(sessions),
      m_messenger(messenger),
      m_benchmarkSeed(settings.benchmarkSeed)
{
}

void EngagementBackend::seed()
{
    if (m_benchmarkSeed)
        ItemsSeed::seedBenchmark(m_items, m_clock.micros());
    else
        ItemsSeed::seed(m_items, m_itemsWire, m_messenger, m_clock.micros());
}

void EngagementBackend::addRoutes(ServiceRouter& router)
{
    ItemsRoutes items(router, m_sessions, m_itemsLatencyMs);
    m_itemsRest.addRoutes(items);
}

void EngagementBackend::addControlRoutes(ServiceRouter& router)
{
    m_itemsControl.addRoutes(router);
}

} // namespace devserver::detail
