#include "ZqCookieGate.h"

#include <QHostAddress>
#include <QNetworkCookieJar>
#include <QWebEngineCookieStore>

#include <algorithm>
#include <utility>

namespace {

// Qt's cookie rules (domain match and the public-suffix list), which the engine's follow.
class CookieRules final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::validateCookie;
};

QString bareDomain(const QString& domain)
{
    return domain.startsWith(u'.') ? domain.mid(1) : domain;
}

// The store reports a domain cookie with the leading dot, whichever way it was given.
bool sameCookie(const QNetworkCookie& stored, const QNetworkCookie& sent)
{
    return stored.name() == sent.name() && stored.value() == sent.value() && stored.path() == sent.path()
           && bareDomain(stored.domain()) == bareDomain(sent.domain());
}

} // namespace

ZqCookieGate::ZqCookieGate(QWebEngineCookieStore* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    connect(m_store, &QWebEngineCookieStore::cookieAdded, this, &ZqCookieGate::arrived);
    m_safety.setSingleShot(true);
    m_safety.setInterval(kSafetyDelayMs);
    connect(&m_safety, &QTimer::timeout, this, &ZqCookieGate::giveUp);
}

bool ZqCookieGate::applies(const QNetworkCookie& cookie, const QUrl& url)
{
    const QString host = url.host();
    if (host.isEmpty())
        return false;
    // A domain attribute is refused on an IP address unless it names that very address.
    if (!QHostAddress(host).isNull())
        return bareDomain(cookie.domain()) == host;
    static const CookieRules rules;
    return rules.validateCookie(cookie, url);
}

void ZqCookieGate::store(const QNetworkCookie& cookie)
{
    m_onTheirWay.append(cookie);
    m_store->setCookie(cookie);
}

bool ZqCookieGate::awaited(const QUrl& url) const
{
    return std::any_of(m_onTheirWay.cbegin(), m_onTheirWay.cend(),
                       [&](const QNetworkCookie& cookie) { return applies(cookie, url); });
}

void ZqCookieGate::whenStored(const QUrl& url, QObject* context, std::function<void()> action)
{
    if (!awaited(url)) {
        action();
        return;
    }
    m_waiting.append({url, context, std::move(action)});
    if (!m_safety.isActive())
        m_safety.start();
}

void ZqCookieGate::arrived(const QNetworkCookie& cookie)
{
    const auto sent = std::find_if(m_onTheirWay.cbegin(), m_onTheirWay.cend(),
                                   [&](const QNetworkCookie& pending) { return sameCookie(cookie, pending); });
    if (sent == m_onTheirWay.cend())
        return;
    m_onTheirWay.erase(sent);
    release();
}

void ZqCookieGate::release()
{
    QList<Waiting> stillWaiting;
    QList<Waiting> released;
    for (Waiting& waiting : m_waiting)
        (awaited(waiting.url) ? stillWaiting : released).append(std::move(waiting));
    m_waiting = std::move(stillWaiting);
    if (m_waiting.isEmpty())
        m_safety.stop();
    for (const Waiting& waiting : released) {
        if (waiting.context)
            waiting.action();
    }
}

void ZqCookieGate::giveUp()
{
    for (const QNetworkCookie& cookie : std::as_const(m_onTheirWay))
        qWarning("the web engine did not take the cookie %s for %s", cookie.name().constData(), qPrintable(cookie.domain()));
    m_onTheirWay.clear();
    release();
}
