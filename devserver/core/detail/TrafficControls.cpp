#include "devserver/core/detail/TrafficControls.h"

namespace devserver::detail {

void TrafficControls::count(const QString& site, const QString& path)
{
    ++m_counts[site][path];
}

QJsonObject TrafficControls::counts() const
{
    QJsonObject sites;
    for (auto site = m_counts.cbegin(); site != m_counts.cend(); ++site) {
        QJsonObject paths;
        for (auto path = site->cbegin(); path != site->cend(); ++path)
            paths.insert(path.key(), path.value());
        sites.insert(site.key(), paths);
    }
    return sites;
}

void TrafficControls::script(const QString& site, const QString& path, const loopback_http::HttpResponse& reply, int times)
{
    if (times <= 0) {
        m_scripts.remove(key(site, path));
        return;
    }
    m_scripts.insert(key(site, path), Script{reply, times});
}

std::optional<loopback_http::HttpResponse> TrafficControls::takeScripted(const QString& site, const QString& path)
{
    const auto it = m_scripts.find(key(site, path));
    if (it == m_scripts.end())
        return std::nullopt;
    loopback_http::HttpResponse reply = it->reply;
    if (--it->remaining <= 0)
        m_scripts.erase(it);
    return reply;
}

} // namespace devserver::detail
