#pragma once

#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

#include <QString>

#include <optional>

namespace devserver::detail {

// How each client proves who it is, where that is not the router's plain "Cookie" session
// ("PHPSESSID" or "KIVSID"). Each check is an identity for ServiceRouter::addWithIdentity();
// refusals are {"msg"} replies. Header and cookie values are never logged.
namespace ClientIdentity {

// The relation service's fixed header values, as `--print-config` writes them.
inline const QString kRelationApiKey = QStringLiteral("local-weibo-key");
inline const QString kRelationApiSecret = QStringLiteral("local-weibo-secret");
inline const QString kCloudId = QStringLiteral("1");

// The relation service: "WEIBO-API-KEY" and "WEIBO-API-SECRET" as printed, else 403;
// "CLOUD-ID" as printed and "WEM-SID" a live session, else 401.
ServiceRouter::IdentityCheck relationHeaders(SessionStore& sessions);
// The relation headers when the request sends "WEM-SID", else the "Cookie" session (else 401):
// for the routes older clients reach with the office platform's cookie.
ServiceRouter::IdentityCheck relationHeadersOrCookie(SessionStore& sessions);
// The "Cookie" field's "PHPSESSID" alone a live session, else 401 (the "friend" host and the
// account platform).
ServiceRouter::IdentityCheck phpSessionCookie(SessionStore& sessions);

// The item and flower services: "CLOUDID" as printed, else 403; the query's "sid" a live session,
// else 401; its "cuid" that session's user: absent 401, not a number 400, another user 403.
ServiceRouter::IdentityCheck itemsQuery(SessionStore& sessions);

// The market: the query's "sid" a live session, else 401; with `cookieToo`, the "Cookie"
// field must also name a live session of the same user, else 401.
ServiceRouter::IdentityCheck marketQuery(SessionStore& sessions, bool cookieToo);

// 403 {"msg"} when a request names an asker (a uid in its path or body) who is not the
// session's user; nothing when it is.
std::optional<loopback_http::HttpResponse> refuseOtherAsker(const Session& session, quint64 asker);

} // namespace ClientIdentity

} // namespace devserver::detail
