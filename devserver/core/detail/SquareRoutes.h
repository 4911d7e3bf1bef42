#pragma once

#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SquareModel.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace devserver::detail {

// How the square's services add their routes: with the cookie session, after the decisions
// whose delay has passed are settled, and with the square's fixed latency.
class SquareRoutes {
public:
    using Settle = std::function<void()>;

    SquareRoutes(ServiceRouter& router, SquareModel& model, Settle settle)
        : m_router(router), m_model(model), m_settle(std::move(settle))
    {
    }

    void add(QByteArray method, const QString& path, ServiceRouter::SessionHandler handler);
    void addPrefix(QByteArray method, const QString& prefix, ServiceRouter::SessionHandler handler);
    // Without a session (the campaign check, avatar downloads).
    void addOpenPrefix(QByteArray method, const QString& prefix, ServiceRouter::Handler handler);
    void addOpen(QByteArray method, const QString& path, ServiceRouter::Handler handler);

private:
    ServiceRouter::SessionHandler wrap(ServiceRouter::SessionHandler handler);
    ServiceRouter::Handler wrapOpen(ServiceRouter::Handler handler);

    ServiceRouter& m_router;
    SquareModel& m_model;
    Settle m_settle;
};

// The path's segments after a prefix ("12/avatar/KEY"), each decoded; nothing for an empty
// segment or one that does not decode.
std::optional<QStringList> squareSegments(const loopback_http::HttpRequest& request, const QString& prefix);
// A decimal id without sign; nothing otherwise.
std::optional<quint64> squareId(const QString& text);
// The same into `id`; whether it read.
bool squareIdInto(const QString& text, quint64* id);

// Page and size from the query (or given), each read once: pages from 1, sizes from 1 (more
// than 100 reads as 100). ok() says whether they read.
class SquarePaging {
public:
    SquarePaging(const loopback_http::HttpRequest& request);
    SquarePaging(const QString& page, const QString& size) { read(page, size); }
    quint64 page() const { return m_page; }
    quint64 size() const { return m_size; }
    bool ok() const { return m_ok; }
    // The slice of `all` the page holds.
    template <typename List>
    List slice(const List& all) const
    {
        List part;
        for (quint64 i = (m_page - 1) * m_size; i < quint64(all.size()) && i < m_page * m_size; ++i)
            part.push_back(all[i]);
        return part;
    }

private:
    void read(const QString& page, const QString& size);
    quint64 m_page = 1;
    quint64 m_size = 10;
    bool m_ok = true;
};

} // namespace devserver::detail
