#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

#include <QHash>

namespace devserver::detail {

// The office platform's job-number logins, answered by HTTP status as the clients classify
// them:
//
// - POST "/passport/login1" {account, password, blowfish, clientinfo, unitcode?, imgcode?,
//   encrypt?}: 200 {uid, unitid, type, sid, ticket, bind_wem_account, wem_uid?}; 405 a missing
//   account or password; 410 a blank blowfish; 404 an unknown number; 403 a wrong password or
//   a locked user; 423 a missing or wrong captcha once three wrong passwords in a row made the
//   number need one ("needchkcode": true comes with the 403 that reaches that count). With
//   "encrypt": 1 the password is the 40-digit SHA-1 of the real one.
// - POST "/passport/loginticket1" (and "/api/user/loginticket1") {ticket, blowfish}: 200 as
//   above without a new ticket; 405 a missing ticket or blowfish; 403 an unknown ticket or a
//   locked user; 410 a blowfish that is not the ticket's; 409 a revoked ticket.
// - GET "/passport/checkcode": a captcha image, named by the cookie "checkcode_id" that the
//   next password login sends back in its "COOKIE" field with "imgcode".
class JobNumberLoginService {
public:
    static constexpr int kWrongPasswordsBeforeCaptcha = 3;
    static inline const QByteArray kCheckcodeCookie = "checkcode_id";

    JobNumberLoginService(Directory& directory, SessionStore& sessions);

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse passwordLogin(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse ticketLogin(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse checkcode(const loopback_http::HttpRequest& request);
    // The captcha the request names and the one it typed agree; uses the captcha up.
    bool captchaMatches(const loopback_http::HttpRequest& request, const QString& typed);
    QJsonObject successReply(const Session& session) const;

    Directory& m_directory;   // not owned, outlives this
    SessionStore& m_sessions; // not owned, outlives this
    QHash<quint64, int> m_wrongPasswords; // by uid
};

} // namespace devserver::detail
