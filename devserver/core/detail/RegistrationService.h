#pragma once

#include "devserver/core/detail/RegistrationModel.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// Identity binding (passport host) and the security mobile (account platform), JSON bodies:
//
// - POST /api/student/check {"unitid", "username", "idcardno"}: 200 {"code": 200} a free
//   identity, 417 none matches, 418 with "wem_account" one a pass account holds;
// - POST /api/student/appeal {"unit_id", "type" 1|2, "username", "idcardno", "mobilephone",
//   "specialty"?}: kept for the controls;
// - POST /api/student/reg {..., "wem_account", "password", "blowfish"}: opens a pass account
//   bound to the identity and logs it in: {"code": 200, "kiv_uid", "wem_uid", "ticket",
//   "wem_sid"}; 419 a taken name; 420 with "wem_error" (50000 length, 50001 characters,
//   50013 password);
// - POST /api/student/bind {"unitid", "username", "idcardno"} with the session of a pass-account
//   login: binds that account to the identity, {"code": 200, "kiv_uid", "wem_uid"}; 401
//   without such a session, 409 when account or identity is bound already;
// - POST /zqsoap/sendcode {"phone", "type": "2"}, /zqsoap/bindsecphone {"uid", "secphone",
//   "verifycode"} with a session (also spelt /zqskiv/): a code, then the binding on the right
//   code (400 otherwise), after which "getsecphone" answers 200;
// - GET /feedback/protocol: the account service's user agreement (HTML).
// Reply "code"s other than 200 come with HTTP 200, as the screens read them; a body that is
// no such request is 400 {"msg"}, changing nothing.
//
// Not thread-safe: it lives on the backend's state queue.
class RegistrationService {
public:
    RegistrationService(Directory& directory, SessionStore& sessions, RegistrationModel& model)
        : m_directory(directory), m_sessions(sessions), m_model(model)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse check(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse appeal(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse registration(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse bind(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse sendCode(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse bindPhone(const loopback_http::HttpRequest& request, Session& session);

    Directory& m_directory;    // not owned, outlives this
    SessionStore& m_sessions;  // not owned
    RegistrationModel& m_model; // not owned
};

} // namespace devserver::detail
