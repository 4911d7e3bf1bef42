#include "devserver/core/detail/ItemsRoutes.h"

#include "devserver/core/detail/ClientIdentity.h"

namespace devserver::detail {

void ItemsRoutes::add(QByteArray method, QString path, ServiceRouter::SessionHandler handler)
{
    m_router.addWithIdentity(std::move(method), std::move(path), ClientIdentity::itemsQuery(m_sessions),
                             delayedHandler(m_latencyMs, std::move(handler)));
}

void ItemsRoutes::addOpen(QByteArray method, QString path, ServiceRouter::Handler handler)
{
    m_router.add(std::move(method), std::move(path), delayedHandler(m_latencyMs, std::move(handler)));
}

} // namespace devserver::detail
