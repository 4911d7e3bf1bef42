#include "loopback_http/detail/RequestLog.h"

namespace loopback_http::detail {

void RequestLog::record(const HttpRequest& request)
{
    std::lock_guard lock(m_mutex);
    ++m_counts[request.path()];
    ++m_total;
    if (m_keepRequests)
        m_requests.append(request);
}

int RequestLog::count(const QString& path) const
{
    std::lock_guard lock(m_mutex);
    return m_counts.value(path);
}

int RequestLog::total() const
{
    std::lock_guard lock(m_mutex);
    return m_total;
}

QList<HttpRequest> RequestLog::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_counts.clear();
    m_requests.clear();
    m_total = 0;
}

void RequestLog::setKeepRequests(bool keep)
{
    std::lock_guard lock(m_mutex);
    m_keepRequests = keep;
}

} // namespace loopback_http::detail
