#include "devserver/core/detail/EngagementBackend.h"

#include "devserver/core/detail/FlowersSeed.h"
#include "devserver/core/detail/ItemsRoutes.h"
#include "devserver/core/detail/ItemsSeed.h"

namespace devserver::detail {

EngagementBackend::EngagementBackend(const Directory& directory, SessionStore& sessions, AppMessenger& messenger,
                                     Settings settings)
    : m_itemsWire(m_items),
      m_itemsRest(directory, m_items, m_itemsWire, messenger, m_clock),
      m_itemsControl(directory, m_items, m_itemsRest, m_clock, m_itemsLatencyMs),
      m_flowersRest(directory, m_flowers, m_items, m_itemsWire, messenger, m_clock),
      m_rankings(directory, m_flowers, m_clock),
      m_flowersControl(directory, m_flowersRest, messenger),
      m_sessions(sessions),
      m_messenger(messenger),
      m_benchmarkSeed(settings.benchmarkSeed)
{
    m_itemsRest.setFlowerSender([this](quint64 giver, const QJsonObject& body) { return m_flowersRest.send(giver, body); });
}

void EngagementBackend::seed()
{
    if (m_benchmarkSeed)
        ItemsSeed::seedBenchmark(m_items, m_clock.micros());
    else
        ItemsSeed::seed(m_items, m_itemsWire, m_messenger, m_clock.micros());
    FlowersSeed::seed(m_flowers, m_items, m_clock.micros());
}

void EngagementBackend::addRoutes(ServiceRouter& router)
{
    ItemsRoutes items(router, m_sessions, m_itemsLatencyMs);
    m_itemsRest.addRoutes(items);
    m_flowersRest.addRoutes(items);
    m_rankings.addRoutes(items);
}

void EngagementBackend::addControlRoutes(ServiceRouter& router)
{
    m_itemsControl.addRoutes(router);
    m_flowersControl.addRoutes(router);
}

} // namespace devserver::detail
