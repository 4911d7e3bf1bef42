#pragma once

#include "loopback_http/HttpResponse.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace devserver::detail {

// The test controls that sit in front of every served site: how many requests each path has
// had, and replies scripted for the next requests of a path (a status and body, a stall, a
// reset or closed connection) that answer in place of the service.
//
// Sites are named "main" (the HTTPS services) and "report1" to "report4" (the failure-report
// servers). Not thread-safe: it lives on the backend's state queue.
class TrafficControls {
public:
    void count(const QString& site, const QString& path);
    // {"main": {"/passport/login1": 2, ...}, "report1": {...}}
    QJsonObject counts() const;

    // The next `times` requests of that path answer `reply`; a later script for the same path
    // replaces it, and times 0 removes it. A `prefix` script covers every path that starts
    // with `path` (routes whose values sit in their path); an exact script wins over it, and a
    // longer prefix over a shorter one.
    void script(const QString& site, const QString& path, const loopback_http::HttpResponse& reply, int times,
                bool prefix = false);
    // The scripted reply for this request, when one is left; it uses up one of its times.
    std::optional<loopback_http::HttpResponse> takeScripted(const QString& site, const QString& path);

private:
    struct Script {
        loopback_http::HttpResponse reply;
        int remaining = 0;
    };

    static QString key(const QString& site, const QString& path) { return site + QLatin1Char('\n') + path; }

    QHash<QString, QHash<QString, int>> m_counts;
    QHash<QString, Script> m_scripts;
    QHash<QString, Script> m_prefixScripts;
};

} // namespace devserver::detail
