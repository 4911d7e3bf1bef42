#pragma once

#include "devserver/core/detail/DemoData.h"

#include "loopback_http/HttpRequest.h"

#include <QHash>
#include <QString>

#include <functional>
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

// A login ticket, known by its digest, with the digest of the cipher key ("blowfish") the
// client sent with the login that won it; a ticket login must bring the same pair.
struct Ticket {
    QByteArray blowfishDigest;
    Person* person = nullptr;
    quint64 uid = 0; // the identity the login entered
    LoginKind kind = LoginKind::JobNumber;
    bool revoked = false;

    // Whether `blowfish` is the cipher key of the login that won the ticket.
    bool opensWith(const QString& blowfish) const;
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

    // A new ticket for the session's identity; answers its text, which only its holder keeps.
    QString issueTicket(const Session& session, const QString& blowfish);
    Ticket* findTicket(const QString& ticket);
    // Keeps the tickets in `file` from now on (see TicketFile), starting with those it holds
    // of people `personOf` still knows by uid.
    void keepTicketsIn(const QString& file, const std::function<Person*(quint64 uid)>& personOf);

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
    void saveTickets() const;

    // Node-based maps: the sessions and tickets handed out by reference stay where they are.
    std::unordered_map<QString, Session> m_sessions;
    std::unordered_map<QByteArray, Ticket> m_tickets; // by the ticket's digest
    QString m_ticketFile; // empty: the tickets live as long as the backend
    QHash<QString, Person*> m_centreCookies;
    QHash<QString, QString> m_checkcodes;
};

} // namespace devserver::detail
