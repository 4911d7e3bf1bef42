#include "devserver/core/detail/SessionStore.h"

#include "devserver/core/detail/TicketFile.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace devserver::detail {

namespace {

QString randomFrom(QLatin1StringView alphabet, int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(alphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size()))));
    return text;
}

constexpr int kSessionIdLength = 26;
constexpr int kTicketLength = 32;
constexpr int kCentreCookieLength = 24;
constexpr int kCheckcodeIdLength = 16;
constexpr int kCheckcodeDigits = 4;

QByteArray digestOf(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

bool Ticket::opensWith(const QString& blowfish) const
{
    return digestOf(blowfish) == blowfishDigest;
}

QString SessionStore::randomToken(int length)
{
    return randomFrom(QLatin1StringView("abcdefghijklmnopqrstuvwxyz0123456789"), length);
}

QString SessionStore::randomDigits(int length)
{
    return randomFrom(QLatin1StringView("0123456789"), length);
}

Session& SessionStore::open(Person& person, const Identity& identity, LoginKind kind)
{
    Session session;
    session.sid = randomToken(kSessionIdLength);
    session.person = &person;
    session.uid = identity.uid;
    session.kind = kind;
    const QString sid = session.sid;
    return m_sessions.insert_or_assign(sid, std::move(session)).first->second;
}

Session* SessionStore::find(const QString& sid)
{
    const auto it = m_sessions.find(sid);
    return it == m_sessions.end() ? nullptr : &it->second;
}

bool SessionStore::isLiveSessionOf(const QString& sid, quint64 uid) const
{
    const auto it = m_sessions.find(sid);
    return it != m_sessions.end() && !it->second.expired && it->second.uid == uid;
}

Session* SessionStore::fromRequest(const loopback_http::HttpRequest& request)
{
    for (const char* name : {"PHPSESSID", "KIVSID"}) {
        const QByteArray value = request.cookieValue(name);
        if (value.isEmpty())
            continue;
        Session* session = find(QString::fromLatin1(value));
        if (session && !session->expired)
            return session;
    }
    return nullptr;
}

void SessionStore::close(const QString& sid)
{
    m_sessions.erase(sid);
}

int SessionStore::expire(const QString& sid)
{
    int count = 0;
    for (auto& [id, session] : m_sessions) {
        if ((sid.isEmpty() || session.sid == sid) && !session.expired) {
            session.expired = true;
            ++count;
        }
    }
    return count;
}

int SessionStore::revokeTickets()
{
    int count = 0;
    for (auto& [digest, ticket] : m_tickets) {
        if (!ticket.revoked) {
            ticket.revoked = true;
            ++count;
        }
    }
    saveTickets();
    return count;
}

QString SessionStore::issueTicket(const Session& session, const QString& blowfish)
{
    const QString text = randomToken(kTicketLength);
    Ticket ticket;
    ticket.blowfishDigest = digestOf(blowfish);
    ticket.person = session.person;
    ticket.uid = session.uid;
    ticket.kind = session.kind;
    m_tickets.insert_or_assign(digestOf(text), std::move(ticket));
    saveTickets();
    return text;
}

Ticket* SessionStore::findTicket(const QString& ticket)
{
    const auto it = m_tickets.find(digestOf(ticket));
    return it == m_tickets.end() ? nullptr : &it->second;
}

void SessionStore::keepTicketsIn(const QString& file, const std::function<Person*(quint64 uid)>& personOf)
{
    m_ticketFile = file;
    for (const TicketFile::Entry& entry : TicketFile::read(file)) {
        Person* person = personOf(entry.uid);
        if (!person)
            continue;
        m_tickets.insert_or_assign(entry.ticketDigest,
                                   Ticket{entry.blowfishDigest, person, entry.uid, entry.kind, entry.revoked});
    }
}

void SessionStore::saveTickets() const
{
    if (m_ticketFile.isEmpty())
        return;
    QList<TicketFile::Entry> entries;
    for (const auto& [digest, ticket] : m_tickets)
        entries.append({digest, ticket.blowfishDigest, ticket.uid, ticket.kind, ticket.revoked});
    TicketFile::write(m_ticketFile, entries);
}

QString SessionStore::issueCentreCookie(Person& person)
{
    const QString cookie = randomToken(kCentreCookieLength);
    m_centreCookies.insert(cookie, &person);
    return cookie;
}

Person* SessionStore::takeCentreCookie(const QString& cookie)
{
    return m_centreCookies.take(cookie);
}

SessionStore::Checkcode SessionStore::issueCheckcode()
{
    Checkcode checkcode{randomToken(kCheckcodeIdLength), randomDigits(kCheckcodeDigits)};
    m_checkcodes.insert(checkcode.id, checkcode.text);
    return checkcode;
}

std::optional<QString> SessionStore::takeCheckcode(const QString& id)
{
    const auto it = m_checkcodes.find(id);
    if (it == m_checkcodes.end())
        return std::nullopt;
    QString text = it.value();
    m_checkcodes.erase(it);
    return text;
}

} // namespace devserver::detail
