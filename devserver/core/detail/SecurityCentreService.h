#pragma once

#include "devserver/core/SecurityCentreSettings.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/SecurityCentreReply.h"
#include "devserver/core/detail/SecurityCentreRequest.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

#include <QHash>
#include <QJsonObject>
#include <QList>

#include <deque>

namespace devserver::detail {

// The security centre: the binary init, captcha and login exchanges that check a pass
// account's password and hand out the one-time cookie the cookie login takes.
//
// - init opens a centre session: an 8-character session code and a secret key, the key sent
//   under DES with the shared key text; with "captcha on init" switched on, a captcha too;
// - captcha gives the session a new captcha;
// - login checks the check text, the account, the lock, the captcha the session demands and
//   the password digest; three wrong passwords in a row make the account's next logins carry
//   a captcha. A good login answers the cookie under DES with the session key.
//
// A request that is not a packet of the right size and type, or not sent as a form, is
// answered 400 with {"msg"}; a packet that reads but is refused is a reply with its return code.
// Not thread-safe: it lives on the backend's state queue.
class SecurityCentreService {
public:
    static constexpr int kWrongPasswordsBeforeCaptcha = 3;
    // How far the client's clock may be from the server's before 11009.
    static constexpr qint64 kAllowedClockSkewSeconds = 300;

    SecurityCentreService(Directory& directory, SessionStore& sessions, SecurityCentreSettings settings);

    void addRoutes(ServiceRouter& router, const QString& path);
    loopback_http::HttpResponse exchange(const loopback_http::HttpRequest& request);

    // Test controls: the return codes the next exchanges of a request type answer in place of
    // their own outcome (a success code lets the exchange run as usual), and whether init
    // demands a captcha.
    void queueReturnCodes(std::uint16_t requestType, const QList<std::uint16_t>& codes);
    void setCaptchaOnInit(bool on) { m_captchaOnInit = on; }
    // {session code: captcha text} of the sessions that demand a captcha.
    QJsonObject captchas() const;

private:
    struct CentreSession {
        QByteArray code;
        QByteArray secretKey;
        QString captcha; // empty: no captcha demanded
    };

    SecurityCentreReply init(const SecurityCentreRequest& request, SecurityCentreReply reply);
    SecurityCentreReply captcha(const SecurityCentreRequest& request, SecurityCentreReply reply);
    SecurityCentreReply login(const SecurityCentreRequest& request, SecurityCentreReply reply);
    // The centre session that the request names, once the request's check text matches that
    // session's secret key; null, with the refusing return code set in `reply`, otherwise.
    CentreSession* checkedSession(const SecurityCentreRequest& request, SecurityCentreReply& reply);
    // The login's outcome once its session and check text are good.
    SecurityCentreReply checkAccount(const SecurityCentreRequest& request, CentreSession& session,
                                     SecurityCentreReply reply);
    // A new captcha for the session; answers its image.
    QByteArray demandCaptcha(CentreSession& session);
    bool checkTextMatches(const SecurityCentreRequest& request, const QByteArray& key) const;

    Directory& m_directory;     // not owned, outlives this
    SessionStore& m_sessions;   // not owned, outlives this
    const SecurityCentreSettings m_settings;
    QHash<QByteArray, CentreSession> m_centreSessions;
    QHash<QString, int> m_wrongPasswords; // by pass account
    QHash<std::uint16_t, std::deque<std::uint16_t>> m_queuedCodes;
    bool m_captchaOnInit = false;
};

} // namespace devserver::detail
