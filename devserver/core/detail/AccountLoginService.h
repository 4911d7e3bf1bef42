#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// The office platform's logins of pass accounts, under "/passport/..." and, for a configured
// passport host, "/api/user/...":
//
// - POST "cookielogin" {cookie, blowfish, clientinfo, uid?, unitid?}: the security centre's
//   one-time cookie for a session and a ticket: 200 {wem_uid, wem_sid, ticket, isphone, uid,
//   unitid, type}; 403 {"msg"} (no "wem_uid") for a cookie that is unknown or used, or a
//   locked account.
// - POST "loginticket" {ticket, blowfish, clientinfo, uid?, unitid?}: the remembered pair for
//   a new session: 200 {wem_uid, wem_sid, uid, unitid, type}; 403 {"msg"} when the ticket is
//   unknown, revoked or not paired with that blowfish, or the account is locked.
//
// Both enter the appointed identity (uid and unitid, both non-zero) when the account holds
// it, else the ticket's or the account's first identity; the client tells the difference.
class AccountLoginService {
public:
    AccountLoginService(Directory& directory, SessionStore& sessions);

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse cookieLogin(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse ticketLogin(const loopback_http::HttpRequest& request);
    // The identity to enter: the appointed one when the person holds it, else `fallbackUid`'s,
    // else the first.
    const Identity& chooseIdentity(const Person& person, const QJsonObject& body, quint64 fallbackUid) const;
    QJsonObject successReply(const Session& session) const;

    Directory& m_directory;   // not owned, outlives this
    SessionStore& m_sessions; // not owned, outlives this
};

} // namespace devserver::detail
