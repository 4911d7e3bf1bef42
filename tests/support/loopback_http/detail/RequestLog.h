#pragma once

#include "loopback_http/HttpRequest.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

namespace loopback_http::detail {

// What the server received, for a test's assertions: a count per path always, and the
// requests themselves unless a long-running server turned that off.
class RequestLog {
public:
    explicit RequestLog(bool keepRequests) : m_keepRequests(keepRequests) {}

    void record(const HttpRequest& request);
    int count(const QString& path) const;
    int total() const;
    QList<HttpRequest> requests() const;
    void clear();
    // Whether requests from now on are kept (counted always).
    void setKeepRequests(bool keep);

private:
    mutable std::mutex m_mutex;
    bool m_keepRequests;           // guarded by m_mutex
    QHash<QString, int> m_counts;  // guarded by m_mutex
    QList<HttpRequest> m_requests; // guarded by m_mutex
    int m_total = 0;               // guarded by m_mutex
};

} // namespace loopback_http::detail
