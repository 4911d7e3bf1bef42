#pragma once

#include "loopback_http/HttpHandler.h"

#include <QByteArray>
#include <QString>

#include <mutex>
#include <vector>

namespace loopback_http::detail {

// The server's table of handlers. Routes may change from any thread while requests are
// served; a request uses the table as it was when it arrived.
//
// Lookup: an exact path first, then the longest matching prefix, then the fallback; at each
// step a route for the request's own method beats one for every method (an empty method).
class HttpRouter {
public:
    HttpRouter();

    // Adds a route, replacing one with the same method, path and kind.
    void add(QByteArray method, QString path, bool isPrefix, HttpHandler handler);
    // Removes the exact and prefix routes of that method and path; answers whether any was.
    bool remove(const QByteArray& method, const QString& path);
    void setFallback(HttpHandler handler);

    HttpHandler find(const QByteArray& method, const QString& path) const;

private:
    struct Route {
        QByteArray method;
        QString path;
        bool isPrefix = false;
        HttpHandler handler;
    };

    mutable std::mutex m_mutex;
    std::vector<Route> m_routes; // guarded by m_mutex
    HttpHandler m_fallback;      // guarded by m_mutex
};

} // namespace loopback_http::detail
