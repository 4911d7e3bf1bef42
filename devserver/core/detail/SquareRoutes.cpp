#include "devserver/core/detail/SquareRoutes.h"

#include <QUrl>
#include <QUrlQuery>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

ServiceRouter::SessionHandler SquareRoutes::wrap(ServiceRouter::SessionHandler handler)
{
    // Captures no `this`: the routes outlive this helper.
    return [model = &m_model, settle = m_settle, handler = std::move(handler)](const HttpRequest& request, Session& session) {
        settle();
        HttpResponse response = handler(request, session);
        if (model->latencyMs() > 0)
            response.setDelay(std::chrono::milliseconds(model->latencyMs()));
        return response;
    };
}

void SquareRoutes::add(QByteArray method, const QString& path, ServiceRouter::SessionHandler handler)
{
    m_router.addWithSession(std::move(method), path, wrap(std::move(handler)));
}

void SquareRoutes::addPrefix(QByteArray method, const QString& prefix, ServiceRouter::SessionHandler handler)
{
    m_router.addPrefixWithSession(std::move(method), prefix, wrap(std::move(handler)));
}

ServiceRouter::Handler SquareRoutes::wrapOpen(ServiceRouter::Handler handler)
{
    auto wrapped = wrap([handler = std::move(handler)](const HttpRequest& request, Session&) { return handler(request); });
    return [wrapped = std::move(wrapped)](const HttpRequest& request) {
        Session none;
        return wrapped(request, none);
    };
}

void SquareRoutes::addOpenPrefix(QByteArray method, const QString& prefix, ServiceRouter::Handler handler)
{
    m_router.addPrefix(std::move(method), prefix, wrapOpen(std::move(handler)));
}

void SquareRoutes::addOpen(QByteArray method, const QString& path, ServiceRouter::Handler handler)
{
    m_router.add(std::move(method), path, wrapOpen(std::move(handler)));
}

std::optional<QStringList> squareSegments(const HttpRequest& request, const QString& prefix)
{
    const QString rest = request.path().mid(prefix.size());
    QStringList segments;
    for (const QString& raw : rest.split(QLatin1Char('/'))) {
        const QString& decoded = raw; // the path comes decoded
        if (decoded.isEmpty())
            return std::nullopt;
        segments.append(decoded);
    }
    return segments;
}

std::optional<quint64> squareId(const QString& text)
{
    quint64 id = 0;
    if (!squareIdInto(text, &id))
        return std::nullopt;
    return id;
}

bool squareIdInto(const QString& text, quint64* id)
{
    if (text.isEmpty() || text.size() > 19)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *id = text.toULongLong();
    return true;
}

SquarePaging::SquarePaging(const HttpRequest& request)
{
    const QUrlQuery query(request.query());
    read(query.hasQueryItem(QStringLiteral("page")) ? query.queryItemValue(QStringLiteral("page")) : QStringLiteral("1"),
         query.hasQueryItem(QStringLiteral("size")) ? query.queryItemValue(QStringLiteral("size")) : QStringLiteral("10"));
}

void SquarePaging::read(const QString& page, const QString& size)
{
    const auto p = squareId(page);
    const auto s = squareId(size);
    m_ok = p && s && *p >= 1 && *s >= 1 && *p < (quint64(1) << 32);
    if (!m_ok)
        return;
    m_page = *p;
    m_size = std::min<quint64>(*s, 100);
}

} // namespace devserver::detail
