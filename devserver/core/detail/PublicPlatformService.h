#pragma once

#include "devserver/core/detail/PublicPlatform.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

#include <QUrl>

#include <chrono>

namespace devserver::detail {

// The public platform's REST service: every request a GET whose session is the "sid" of its
// query (no cookie), checked after the other parameters; 401 {"msg"} for a missing, unknown or
// expired one, 400 {"msg"} for a bad parameter, 404 {"msg"} for an unknown account.
//
// - /Vexou/psp/sublist?sid&type&status&size&start: {"psp": [...]}, the accounts the user
//   follows (status 1) or does not (any other status), of that type when type is 1 or more;
// - /Vexou/psp/defaultlist?sid&type&size&start: the compulsory accounts, with "sub_time" and
//   "unsub_time" written yyyyMMdd;
// - /Vexou/psp/info?sid&pspid: the account's record, "status" its own state (4 deregistered);
// - /Vexou/psp/search?sid&name&start&size&type: accounts in service whose name holds the name,
//   of type 1 or 2 when given;
// - /Vexou/menu/get?sid&pspid: {"menu": {"button": [...]}};
// - /Vexou/media/logo?sid&pspid&size: {"url"}, the logo's address with the placeholders
//   {sid}, {uid} and {cid} for the client to fill;
// - /Vexou/media/psplogo?pspid&size (100 or 40; no session): the logo, a PNG;
// - /Vexou/article?sid&pspid&id: an article's page, HTML.
//
// Switches of the test controls: the content type the JSON replies are labelled with, whether
// "pspid" is written as a number or as text, and a latency added to every reply.
class PublicPlatformService {
public:
    static inline const QList<QByteArray> kContentTypes{"application/json", "text/json", "text/javascript",
                                                        "text/plain"};

    PublicPlatformService(PublicPlatform& platform, SessionStore& sessions)
        : m_platform(platform), m_sessions(sessions)
    {
    }

    void addRoutes(ServiceRouter& router);
    void setBaseUrl(const QUrl& baseUrl) { m_base = baseUrl.toString(); }
    const QString& base() const { return m_base; }

    // One of kContentTypes.
    void setContentType(const QByteArray& contentType) { m_contentType = contentType; }
    const QByteArray& contentType() const { return m_contentType; }
    void setPspidAsNumber(bool asNumber) { m_pspidAsNumber = asNumber; }
    bool pspidAsNumber() const { return m_pspidAsNumber; }
    void setLatency(std::chrono::milliseconds latency) { m_latency = latency; }
    std::chrono::milliseconds latency() const { return m_latency; }

    // The account's menu with this server's address in its view URLs.
    QJsonArray menuOf(const PublicAccount& account) const;

private:
    // What a handler gets: the request and the session's user.
    using Handler = std::function<loopback_http::HttpResponse(const loopback_http::HttpRequest&, quint64 uid)>;
    // Routes a GET whose handler needs the "sid" session; `check` reads the other parameters
    // first and answers their refusal, if any.
    void addWithSid(ServiceRouter& router, const QString& path,
                    std::function<std::optional<loopback_http::HttpResponse>(const loopback_http::HttpRequest&)> check,
                    Handler handler);
    // Labels a reply with the switched content type and holds it back by the latency.
    loopback_http::HttpResponse finish(loopback_http::HttpResponse reply) const;

    loopback_http::HttpResponse subList(const loopback_http::HttpRequest& request, quint64 uid) const;
    loopback_http::HttpResponse defaultList(const loopback_http::HttpRequest& request, quint64 uid) const;
    loopback_http::HttpResponse search(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse info(const PublicAccount& account) const;
    loopback_http::HttpResponse logoUrl(const PublicAccount& account, quint64 size) const;
    loopback_http::HttpResponse logo(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse article(const PublicAccount& account, quint64 articleId) const;

    QJsonValue pspidValue(const PublicAccount& account) const;
    QJsonObject listRecord(const PublicAccount& account) const;
    // A page of `accounts` by the request's "start" and "size".
    QJsonObject page(const loopback_http::HttpRequest& request, const QList<QJsonObject>& records) const;

    PublicPlatform& m_platform; // not owned, outlives this
    SessionStore& m_sessions;   // not owned, outlives this
    QString m_base;
    QByteArray m_contentType = kContentTypes.first();
    bool m_pspidAsNumber = false;
    std::chrono::milliseconds m_latency{0};
};

} // namespace devserver::detail
