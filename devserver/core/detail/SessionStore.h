#pragma once

#include "devserver/core/detail/DemoData.h"

#include "loopback_http/HttpRequest.h"

#include <QHash>
#include <QString>

#include <optional>
#include <unordered_map>

namespace devserver::detail {

// How a session or ticket was won: with a job number or with a pass account. Their replies
// name the session id differently ("sid" and "wem_sid") and their ticket logins differ.
enum class LoginKind { JobNumber, PassAccount };

// A session of the office platform: its id travels in the "Cookie" field (as "KIVSID" and
// "PHPSESSID") and names the identity the user works in.
struct Session {
    QString sid;
    Person* person = nullptr;
    quint64 uid = 0;
    LoginKind kind = LoginKind::JobNumber;
    bool expired = false;
};

// A login ticket with the cipher key ("blowfish") the client sent with the login that won it;
// a ticket login must bring the same pair.
struct Ticket {
    QString ticket;
    QString blowfish;
    Person* person = nullptr;
    quint64 uid = 0; // the identity the login entered
    LoginKind kind = LoginKind::JobNumber;
    bool revoked = false;
};

// Sessions, tickets, the security centre's one-time login cookies and the job-number login's
// captchas. Ids and tickets are random. Nothing here is logged.
//
// Not thread-safe: it lives on the backend's state queue.
class SessionStore {
public:
    // A new session for the identity.
    Session& open(Person& person, const Identity& identity, LoginKind kind);
    Session* find(const QString& sid);
    // Whether the session is known, not expired, and works as that user.
    bool isLiveSessionOf(const QString& sid, quint64 uid) const;
    // The session named by the request's "PHPSESSID" or "KIVSID" cookie, when it is known and
    // not expired.
    Session* fromRequest(const loopback_http::HttpRequest& request);
    // Ends a session for good (logout).
    void close(const QString& sid);
    // Marks one session (or, with an empty sid, every session) expired; answers how many.
    int expire(const QString& sid);
    // Revokes every ticket; answers how many.
    int revokeTickets();

    const Ticket& issueTicket(const Session& session, const QString& blowfish);
    Ticket* findTicket(const QString& ticket);

    // The cookie the security centre hands out after a good password: it lets its holder in
    // once, at the cookie login.
    QString issueCentreCookie(Person& person);
    Person* takeCentreCookie(const QString& cookie);

    // A captcha of the job-number login: the cookie value that names it, and its text.
    struct Checkcode {
        QString id;
        QString text;
    };
    Checkcode issueCheckcode();
    // The text of the named captcha; nothing when unknown. A captcha is good for one try.
    std::optional<QString> takeCheckcode(const QString& id);
    const QHash<QString, QString>& checkcodes() const { return m_checkcodes; }

    // Random texts for ids, tickets and captchas.
    static QString randomToken(int length);
    static QString randomDigits(int length);

private:
    // Node-based maps: the sessions and tickets handed out by reference stay where they are.
    std::unordered_map<QString, Session> m_sessions;
    std::unordered_map<QString, Ticket> m_tickets;
    QHash<QString, Person*> m_centreCookies;
    QHash<QString, QString> m_checkcodes;
};

} // namespace devserver::detail
