#pragma once

#include "loopback_http/HttpResponder.h"
#include "loopback_http/HttpResponse.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace devserver::detail {

// The test controls that sit in front of every served site: how many requests each path has
// had, replies scripted for the next requests of a path (a status and body, a stall, a reset
// or closed connection) that answer in place of the service, and paths whose answers are held
// back until a test lets them go.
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

    // An answer kept back, with the way to send it.
    struct HeldAnswer {
        loopback_http::HttpResponder responder;
        loopback_http::HttpResponse answer;
    };
    // From now on the answers of that path wait, in arrival order, until it is let go: a test
    // holds a service back until its client has reached the state it means to check.
    void hold(const QString& site, const QString& path);
    // Ends the hold and hands back the answers that waited, oldest first, for the caller to
    // send; none when the path was not held.
    QList<HeldAnswer> letGo(const QString& site, const QString& path);
    // Keeps the answer back when its path is held (true); false, keeping nothing, otherwise.
    bool keepBack(const QString& site, const QString& path, const HeldAnswer& answer);
    // How many answers of that path wait.
    qsizetype heldCount(const QString& site, const QString& path) const;

private:
    struct Script {
        loopback_http::HttpResponse reply;
        int remaining = 0;
    };

    static QString key(const QString& site, const QString& path) { return site + QLatin1Char('\n') + path; }

    QHash<QString, QHash<QString, int>> m_counts;
    QHash<QString, Script> m_scripts;
    QHash<QString, Script> m_prefixScripts;
    QHash<QString, QList<HeldAnswer>> m_held; // by key; a held path without answers has an empty list
};

} // namespace devserver::detail
