#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// What the passport does for a session once it exists:
//
// - POST "/api/user/check" and "/passport/check" (optionally "?reset=1") {wem_sid, clientinfo}:
//   200 {} while the session lives, 401 {"msg"} when it is unknown or expired;
// - POST "/api/user/logout" and "/passport/logout" (session cookie): ends the session, 200 {};
// - POST "/api/user/password" {curr_password, new_password}: 200 {"msg"}; 403 a wrong current
//   password; 415 a missing or blank field;
// - GET "/user/list?unitid=0": {"bind_users": [identity, ...]} of the session's person (a unit
//   id other than 0 keeps that unit's identities);
// - POST "/passport/changeuser" {uid, unitid}: moves the session to another identity of its
//   person, 200 {}; 403 {"msg"} for an identity that is not theirs;
// - POST "/api/account/bind" {password, logincookie}: binds the pass account that a security-
//   centre cookie proves, confirmed by the session's password; 200 {"code": 0, "msg", "wem_uid"},
//   or 200 {"code", "msg"} with code 1 (wrong password), 2 (unknown or used cookie) or 3 (the
//   pass account of someone else).
class PassportSessionService {
public:
    static constexpr int kBindWrongPassword = 1;
    static constexpr int kBindUnknownCookie = 2;
    static constexpr int kBindOtherPerson = 3;

    PassportSessionService(Directory& directory, SessionStore& sessions);

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse check(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse logout(Session& session);
    loopback_http::HttpResponse changePassword(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse identities(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse changeIdentity(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse bindAccount(const loopback_http::HttpRequest& request, Session& session);

    Directory& m_directory;   // not owned, outlives this
    SessionStore& m_sessions; // not owned, outlives this
};

} // namespace devserver::detail
