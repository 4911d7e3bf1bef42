#include "loopback_http/detail/HttpRouter.h"

#include <tuple>

namespace loopback_http::detail {

namespace {

HttpResponse notFound(const HttpRequest&)
{
    return HttpResponse::text(QStringLiteral("Not Found"), 404);
}

} // namespace

HttpRouter::HttpRouter() : m_fallback(notFound) {}

void HttpRouter::add(QByteArray method, QString path, bool isPrefix, HttpHandler handler)
{
    std::lock_guard lock(m_mutex);
    for (Route& route : m_routes) {
        if (route.method == method && route.path == path && route.isPrefix == isPrefix) {
            route.handler = std::move(handler);
            return;
        }
    }
    m_routes.push_back(Route{std::move(method), std::move(path), isPrefix, std::move(handler)});
}

bool HttpRouter::remove(const QByteArray& method, const QString& path)
{
    std::lock_guard lock(m_mutex);
    return std::erase_if(m_routes, [&](const Route& route) { return route.method == method && route.path == path; }) > 0;
}

void HttpRouter::setFallback(HttpHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_fallback = handler ? std::move(handler) : HttpHandler(notFound);
}

HttpHandler HttpRouter::find(const QByteArray& method, const QString& path) const
{
    std::lock_guard lock(m_mutex);
    // Exact before prefix, longer prefix before shorter, own method before any method.
    const auto rank = [](const Route& route) {
        return std::tuple(!route.isPrefix, route.path.size(), !route.method.isEmpty());
    };
    const Route* best = nullptr;
    for (const Route& route : m_routes) {
        if (!route.method.isEmpty() && route.method != method)
            continue;
        const bool matches = route.isPrefix ? path.startsWith(route.path) : path == route.path;
        if (matches && (!best || rank(route) > rank(*best)))
            best = &route;
    }
    return best ? best->handler : m_fallback;
}

} // namespace loopback_http::detail
