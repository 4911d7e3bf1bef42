#include "devserver/core/detail/MicroblogRoutes.h"

#include "devserver/core/detail/ClientIdentity.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

ServiceRouter::SessionHandler MicroblogRoutes::delayedHandler(ServiceRouter::SessionHandler handler) const
{
    // The routes outlive this adder: they hold the latency itself.
    return [latency = &m_latencyMs, handler = std::move(handler)](const loopback_http::HttpRequest& request, Session& session) {
        return delayedBy(*latency, handler(request, session));
    };
}

void MicroblogRoutes::add(QByteArray method, QString path, ServiceRouter::SessionHandler handler)
{
    m_router.addWithIdentity(std::move(method), std::move(path), ClientIdentity::relationHeaders(m_sessions),
                             delayedHandler(std::move(handler)));
}

void MicroblogRoutes::addPrefix(QByteArray method, QString prefix, ServiceRouter::SessionHandler handler)
{
    m_router.addPrefixWithIdentity(std::move(method), std::move(prefix), ClientIdentity::relationHeaders(m_sessions),
                                   delayedHandler(std::move(handler)));
}

void MicroblogRoutes::addOpen(QByteArray method, QString path, ServiceRouter::Handler handler)
{
    m_router.add(std::move(method), std::move(path),
                 [latency = &m_latencyMs, handler = std::move(handler)](const loopback_http::HttpRequest& request) {
                     return delayedBy(*latency, handler(request));
                 });
}

} // namespace devserver::detail
