#include "devserver/core/detail/EngagementBackend.h"

#include "devserver/core/detail/FlowersSeed.h"
#include "devserver/core/detail/ItemsRoutes.h"
#include "devserver/core/detail/ItemsSeed.h"
#include "devserver/core/detail/LotterySeed.h"
#include "devserver/core/detail/PointsSeed.h"

namespace devserver::detail {

EngagementBackend::EngagementBackend(const Directory& directory, SessionStore& sessions, AppMessenger& messenger,
                                     Settings settings)
    : m_itemsWire(m_items),
      m_itemsRest(directory, m_items, m_itemsWire, messenger, m_clock),
      m_itemsControl(directory, m_items, m_itemsRest, m_clock, m_itemsLatencyMs),
      m_flowersRest(directory, m_flowers, m_items, m_itemsWire, messenger, m_clock),
      m_rankings(directory, m_flowers, m_clock),
      m_flowersControl(directory, m_flowersRest, m_flowers, messenger),
      m_pointsRest(directory, m_points, m_items, m_itemsRest, m_clock),
      m_tasks(directory, m_points, m_clock),
      m_pointsPages(m_points, m_clock),
      m_pointsControl(directory, m_points, m_pointsRest, m_tasks, m_clock),
      m_lotteryRest(m_lottery, m_items, messenger, m_clock),
      m_lotteryControl(m_lottery, m_lotteryRest),
      m_directory(directory),
      m_sessions(sessions),
      m_messenger(messenger),
      m_benchmarkSeed(settings.benchmarkSeed)
{
    m_itemsRest.setFlowerSender([this](quint64 giver, const QJsonObject& body) { return m_flowersRest.send(giver, body); });
    m_flowersRest.onFlowersSent([this](quint64 giver, qint64 amount) {
        m_points.act(giver, QStringLiteral("FLOWER"), amount, m_clock.seconds());
    });
    m_itemsRest.onTicketsGranted([this](quint64 uid, qint64 count) { m_lotteryRest.ticketsGranted(uid, count); });
    m_lotteryRest.setPointsGrant([this](quint64 uid, qint64 exp) { m_pointsRest.grant(uid, exp, 0); });
}

void EngagementBackend::setBaseUrl(const QString& baseUrl)
{
    m_itemsWire.setBaseUrl(baseUrl);
    m_pointsRest.setBaseUrl(baseUrl);
    m_tasks.setBaseUrl(baseUrl);
    m_pointsPages.setBaseUrl(baseUrl);
}

void EngagementBackend::photoUploaded(quint64 uid)
{
    m_points.act(uid, QStringLiteral("PHOTO"), 1, m_clock.seconds());
}

void EngagementBackend::birthdayWished(quint64 uid, qint64 exp)
{
    if (exp > 0)
        m_pointsRest.grant(uid, exp, 0);
    m_points.act(uid, QStringLiteral("BIRTHBLESS"), 1, m_clock.seconds());
}

void EngagementBackend::seed()
{
    if (m_benchmarkSeed)
        ItemsSeed::seedBenchmark(m_items, m_clock.micros());
    else
        ItemsSeed::seed(m_items, m_itemsWire, m_messenger, m_clock.micros());
    FlowersSeed::seed(m_flowers, m_items, m_clock.micros());
    PointsSeed::seed(m_points, m_clock.seconds(), m_benchmarkSeed);
    if (m_benchmarkSeed)
        LotterySeed::seedBenchmark(m_lottery, m_directory, m_clock.seconds());
    else
        LotterySeed::seed(m_lottery, m_directory, m_clock.seconds());
}

void EngagementBackend::addRoutes(ServiceRouter& router)
{
    ItemsRoutes items(router, m_sessions, m_itemsLatencyMs);
    m_itemsRest.addRoutes(items);
    m_flowersRest.addRoutes(items);
    m_rankings.addRoutes(items);
    m_pointsRest.addRoutes(router);
    m_tasks.addRoutes(router);
    m_pointsPages.addRoutes(router, m_pointsRest.latencyMs());
    m_lotteryRest.addRoutes(router);
}

void EngagementBackend::addControlRoutes(ServiceRouter& router)
{
    m_itemsControl.addRoutes(router);
    m_flowersControl.addRoutes(router);
    m_pointsControl.addRoutes(router);
    m_lotteryControl.addRoutes(router);
}

} // namespace devserver::detail
