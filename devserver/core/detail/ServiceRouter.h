#pragma once

#include "devserver/core/detail/SessionStore.h"

#include "loopback_http/HttpRequest.h"
#include "loopback_http/HttpResponse.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

namespace devserver::detail {

// The endpoints of one served site and the rules they share: an unknown path answers 404, a
// known path asked with another method 405, and an endpoint that needs a session 401 when
// the request's "Cookie" names none that is alive; each with a {"msg"} body.
//
// Not thread-safe: it lives on the backend's state queue.
class ServiceRouter {
public:
    using Handler = std::function<loopback_http::HttpResponse(const loopback_http::HttpRequest&)>;
    using SessionHandler = std::function<loopback_http::HttpResponse(const loopback_http::HttpRequest&, Session&)>;
    // Finds the session a request names by header fields of its own (the forum's identity
    // fields), or answers the refusal.
    using IdentityCheck = std::function<std::variant<Session*, loopback_http::HttpResponse>(const loopback_http::HttpRequest&)>;

    // `sessions` may be null for a site without sessions.
    explicit ServiceRouter(SessionStore* sessions) : m_sessions(sessions) {}

    void add(QByteArray method, QString path, Handler handler);
    void addWithSession(QByteArray method, QString path, SessionHandler handler);
    // Paths that carry a value after the prefix ("/zqsoap/getsecphone/<id>").
    void addPrefix(QByteArray method, QString prefix, Handler handler);
    void addPrefixWithSession(QByteArray method, QString prefix, SessionHandler handler);

    // Endpoints whose session comes from `check` instead of the cookie; no cookie is read.
    void addWithIdentity(QByteArray method, QString path, IdentityCheck check, SessionHandler handler);
    void addPrefixWithIdentity(QByteArray method, QString prefix, IdentityCheck check, SessionHandler handler);

    loopback_http::HttpResponse handle(const loopback_http::HttpRequest& request) const;

    // [{"method", "path", "prefix", "session", "identity"}], for tests that visit every endpoint
    // ("identity": the session comes from the forum's header fields, not from a cookie).
    QJsonArray describe() const;

private:
    struct Endpoint {
        QByteArray method;
        QString path;
        bool prefix = false;
        SessionHandler handler; // Session& is unused by endpoints without a session
        bool needsSession = false;
        IdentityCheck identity; // set: the session comes from it
    };

    const Endpoint* match(const QString& path, const QByteArray& method, bool* pathKnown) const;

    SessionStore* m_sessions; // not owned, outlives this
    std::vector<Endpoint> m_endpoints;
};

// The handler, answering after the latency `latencyMs` holds at each request (0: at once). A
// route group's latency is a member of its service, which outlives the routes.
ServiceRouter::Handler delayedHandler(const qint64& latencyMs, ServiceRouter::Handler handler);
ServiceRouter::SessionHandler delayedHandler(const qint64& latencyMs, ServiceRouter::SessionHandler handler);

} // namespace devserver::detail
