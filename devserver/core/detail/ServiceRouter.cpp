#include "devserver/core/detail/ServiceRouter.h"

#include "devserver/core/detail/Replies.h"

#include <QJsonObject>

namespace devserver::detail {

namespace {

ServiceRouter::SessionHandler withoutSession(ServiceRouter::Handler handler)
{
    return [handler = std::move(handler)](const loopback_http::HttpRequest& request, Session&) { return handler(request); };
}

} // namespace

void ServiceRouter::add(QByteArray method, QString path, Handler handler)
{
    m_endpoints.push_back({std::move(method), std::move(path), false, withoutSession(std::move(handler)), false, {}});
}

void ServiceRouter::addPrefix(QByteArray method, QString prefix, Handler handler)
{
    m_endpoints.push_back({std::move(method), std::move(prefix), true, withoutSession(std::move(handler)), false, {}});
}

void ServiceRouter::addWithSession(QByteArray method, QString path, SessionHandler handler)
{
    m_endpoints.push_back({std::move(method), std::move(path), false, std::move(handler), true, {}});
}

void ServiceRouter::addPrefixWithSession(QByteArray method, QString prefix, SessionHandler handler)
{
    m_endpoints.push_back({std::move(method), std::move(prefix), true, std::move(handler), true, {}});
}

void ServiceRouter::addWithIdentity(QByteArray method, QString path, IdentityCheck check, SessionHandler handler)
{
    m_endpoints.push_back({std::move(method), std::move(path), false, std::move(handler), true, std::move(check)});
}

void ServiceRouter::addPrefixWithIdentity(QByteArray method, QString prefix, IdentityCheck check, SessionHandler handler)
{
    m_endpoints.push_back({std::move(method), std::move(prefix), true, std::move(handler), true, std::move(check)});
}

const ServiceRouter::Endpoint* ServiceRouter::match(const QString& path, const QByteArray& method, bool* pathKnown) const
{
    *pathKnown = false;
    for (bool prefix : {false, true}) {
        for (const auto& endpoint : m_endpoints) {
            if (endpoint.prefix != prefix)
                continue;
            const bool matches = prefix ? path.startsWith(endpoint.path) && path.size() > endpoint.path.size()
                                        : path == endpoint.path;
            if (!matches)
                continue;
            *pathKnown = true;
            if (endpoint.method == method)
                return &endpoint;
        }
        if (*pathKnown)
            return nullptr;
    }
    return nullptr;
}

loopback_http::HttpResponse ServiceRouter::handle(const loopback_http::HttpRequest& request) const
{
    bool pathKnown = false;
    const Endpoint* endpoint = match(request.path(), request.method(), &pathKnown);
    if (!endpoint) {
        return pathKnown ? errorReply(405, QStringLiteral("该接口不接受 %1 请求").arg(QString::fromLatin1(request.method())))
                         : errorReply(404, QStringLiteral("没有这个接口"));
    }
    if (!endpoint->needsSession) {
        Session none;
        return endpoint->handler(request, none);
    }
    if (endpoint->identity) {
        auto found = endpoint->identity(request);
        if (auto* refusal = std::get_if<loopback_http::HttpResponse>(&found))
            return *refusal;
        return endpoint->handler(request, *std::get<Session*>(found));
    }
    Session* session = m_sessions ? m_sessions->fromRequest(request) : nullptr;
    if (!session)
        return errorReply(401, QStringLiteral("未登录或登录已过期"));
    return endpoint->handler(request, *session);
}

QJsonArray ServiceRouter::describe() const
{
    QJsonArray endpoints;
    for (const auto& endpoint : m_endpoints) {
        endpoints.append(QJsonObject{{QStringLiteral("method"), QString::fromLatin1(endpoint.method)},
                                     {QStringLiteral("path"), endpoint.path},
                                     {QStringLiteral("prefix"), endpoint.prefix},
                                     {QStringLiteral("session"), endpoint.needsSession},
                                     {QStringLiteral("identity"), bool(endpoint.identity)}});
    }
    return endpoints;
}

ServiceRouter::Handler delayedHandler(const qint64& latencyMs, ServiceRouter::Handler handler)
{
    return [latency = &latencyMs, handler = std::move(handler)](const loopback_http::HttpRequest& request) {
        return delayedBy(*latency, handler(request));
    };
}

ServiceRouter::SessionHandler delayedHandler(const qint64& latencyMs, ServiceRouter::SessionHandler handler)
{
    return [latency = &latencyMs, handler = std::move(handler)](const loopback_http::HttpRequest& request, Session& session) {
        return delayedBy(*latency, handler(request, session));
    };
}

} // namespace devserver::detail
