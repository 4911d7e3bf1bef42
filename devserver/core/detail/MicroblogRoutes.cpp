#include "devserver/core/detail/MicroblogRoutes.h"

#include "devserver/core/detail/ClientIdentity.h"

namespace devserver::detail {

void MicroblogRoutes::add(QByteArray method, QString path, ServiceRouter::SessionHandler handler)
{
    m_router.addWithIdentity(std::move(method), std::move(path), ClientIdentity::relationHeaders(m_sessions),
                             delayedHandler(m_latencyMs, std::move(handler)));
}

void MicroblogRoutes::addPrefix(QByteArray method, QString prefix, ServiceRouter::SessionHandler handler)
{
    m_router.addPrefixWithIdentity(std::move(method), std::move(prefix), ClientIdentity::relationHeaders(m_sessions),
                                   delayedHandler(m_latencyMs, std::move(handler)));
}

void MicroblogRoutes::addOpen(QByteArray method, QString path, ServiceRouter::Handler handler)
{
    m_router.add(std::move(method), std::move(path), delayedHandler(m_latencyMs, std::move(handler)));
}

} // namespace devserver::detail
