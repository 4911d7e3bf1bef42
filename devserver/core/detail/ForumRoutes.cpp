#include "devserver/core/detail/ForumRoutes.h"

#include "devserver/core/detail/ForumRequest.h"

#include "platform/Clock.h"

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

ServiceRouter::IdentityCheck ForumRoutes::identity()
{
    return [sessions = &m_sessions](const HttpRequest& request) { return ForumIdentity::check(*sessions, request); };
}

ServiceRouter::SessionHandler ForumRoutes::wrap(const QString& group, ServiceRouter::SessionHandler handler)
{
    return [model = &m_model, group, handler = std::move(handler)](const HttpRequest& request, Session& session) {
        model->settleApprovals(platform::Clock::shared().nowMSecsSinceEpoch());
        HttpResponse response = handler(request, session);
        if (const qint64 latency = model->latencyMs(group); latency > 0)
            response.setDelay(std::chrono::milliseconds(latency));
        return response;
    };
}

void ForumRoutes::add(QByteArray method, const QString& name, const QString& group, ServiceRouter::SessionHandler handler)
{
    m_router.addWithIdentity(std::move(method), path(name), identity(), wrap(group, std::move(handler)));
}

void ForumRoutes::addPrefix(QByteArray method, const QString& name, const QString& group, ServiceRouter::SessionHandler handler)
{
    m_router.addPrefixWithIdentity(std::move(method), prefix(name), identity(), wrap(group, std::move(handler)));
}

} // namespace devserver::detail
