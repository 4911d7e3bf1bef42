#include "devserver/core/detail/ItemsRoutes.h"

#include "devserver/core/detail/ClientIdentity.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

void ItemsRoutes::add(QByteArray method, QString path, ServiceRouter::SessionHandler handler)
{
    // The routes outlive this adder: they hold the latency itself.
    m_router.addWithIdentity(std::move(method), std::move(path), ClientIdentity::itemsQuery(m_sessions),
                             [latency = &m_latencyMs, handler = std::move(handler)](const loopback_http::HttpRequest& request,
                                                                                   Session& session) {
                                 return delayedBy(*latency, handler(request, session));
                             });
}

void ItemsRoutes::addOpen(QByteArray method, QString path, ServiceRouter::Handler handler)
{
    m_router.add(std::move(method), std::move(path),
                 [latency = &m_latencyMs, handler = std::move(handler)](const loopback_http::HttpRequest& request) {
                     return delayedBy(*latency, handler(request));
                 });
}

} // namespace devserver::detail
