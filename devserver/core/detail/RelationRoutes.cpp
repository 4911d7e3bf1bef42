#include "devserver/core/detail/RelationRoutes.h"

namespace devserver::detail {

ServiceRouter::SessionHandler RelationRoutes::delayed(ServiceRouter::SessionHandler handler) const
{
    return [latency = &m_latencyMs, handler = std::move(handler)](const loopback_http::HttpRequest& request, Session& session) {
        loopback_http::HttpResponse response = handler(request, session);
        if (*latency > 0)
            response.setDelay(std::chrono::milliseconds(*latency));
        return response;
    };
}

void RelationRoutes::addWithSession(QByteArray method, QString path, ServiceRouter::SessionHandler handler)
{
    m_router.addWithSession(std::move(method), std::move(path), delayed(std::move(handler)));
}

void RelationRoutes::addWithIdentity(QByteArray method, QString path, ServiceRouter::IdentityCheck check,
                                     ServiceRouter::SessionHandler handler)
{
    m_router.addWithIdentity(std::move(method), std::move(path), std::move(check), delayed(std::move(handler)));
}

void RelationRoutes::addPrefixWithIdentity(QByteArray method, QString prefix, ServiceRouter::IdentityCheck check,
                                           ServiceRouter::SessionHandler handler)
{
    m_router.addPrefixWithIdentity(std::move(method), std::move(prefix), std::move(check), delayed(std::move(handler)));
}

} // namespace devserver::detail
