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

void TrafficControls::script(const QString& site, const QString& path, const loopback_http::HttpResponse& reply, int times,
                             bool prefix)
{
    auto& scripts = prefix ? m_prefixScripts : m_scripts;
    if (times <= 0) {
        scripts.remove(key(site, path));
        return;
    }
    scripts.insert(key(site, path), Script{reply, times});
}

std::optional<loopback_http::HttpResponse> TrafficControls::takeScripted(const QString& site, const QString& path)
{
    auto it = m_scripts.find(key(site, path));
    auto* scripts = &m_scripts;
    if (it == m_scripts.end()) {
        const QString wanted = key(site, path);
        qsizetype longest = -1;
        for (auto candidate = m_prefixScripts.begin(); candidate != m_prefixScripts.end(); ++candidate) {
            if (wanted.startsWith(candidate.key()) && candidate.key().size() > longest) {
                longest = candidate.key().size();
                it = candidate;
            }
        }
        if (longest < 0)
            return std::nullopt;
        scripts = &m_prefixScripts;
    }
    loopback_http::HttpResponse reply = it->reply;
    if (--it->remaining <= 0)
        scripts->erase(it);
    return reply;
}

void TrafficControls::hold(const QString& site, const QString& path)
{
    m_held.insert(key(site, path), m_held.value(key(site, path)));
}

QList<TrafficControls::HeldAnswer> TrafficControls::letGo(const QString& site, const QString& path)
{
    return m_held.take(key(site, path));
}

bool TrafficControls::keepBack(const QString& site, const QString& path, const HeldAnswer& answer)
{
    const auto held = m_held.find(key(site, path));
    if (held == m_held.end())
        return false;
    held->append(answer);
    return true;
}

qsizetype TrafficControls::heldCount(const QString& site, const QString& path) const
{
    return m_held.value(key(site, path)).size();
}

} // namespace devserver::detail
