#include "foundation/network/RequestCookies.h"

#include "foundation/detail/NetworkSession.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/OfficePlatformHosts.h"

#include "platform/Log.h"

#include <QDateTime>
#include <QHostAddress>

namespace {

const QByteArray kClientTypeName = QByteArrayLiteral("Client-Type");
const QByteArray kClientTypeValue = QByteArrayLiteral("mobile");
constexpr qint64 kAppWebCookieSeconds = 2'629'743;
constexpr qint64 kWebAppCookieSeconds = 2'678'400;

bool isForPlatform(const QUrl& url, const QByteArray& cookieName)
{
    if (isOfficePlatformURL(url))
        return true;
    // The name says which cookie; its value is never logged.
    LOG_WARN("cookie %@ not set: %@ is no host of the platform", QString::fromUtf8(cookieName), url.host());
    return false;
}

QNetworkCookie clientTypeCookie(const QString& domain, qint64 lifetimeSeconds)
{
    QNetworkCookie cookie(kClientTypeName, kClientTypeValue);
    cookie.setDomain(domain);
    cookie.setPath(QStringLiteral("/"));
    // The cookie jar drops a cookie by the system's time, not the process clock's.
    cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(lifetimeSeconds));
    return cookie;
}

QString cookieFieldValue(const QList<QNetworkCookie>& cookies)
{
    QStringList pairs;
    for (const QNetworkCookie& cookie : cookies)
        pairs << QString::fromUtf8(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
    return pairs.join(QStringLiteral("; "));
}

// The account service's pages are on the platform: its cookie domain covers its host's site.
QString accountServiceCookieDomain()
{
    const QUrl account(zq_fileConfigRegisterURL(ZqBaseFileConfigManager::shareManager().accountApiAttributes()).toString());
    return webAppCookieDomain(account.host());
}

} // namespace

QString webAppCookieDomain(const QString& host)
{
    const QStringList labels = host.split(QLatin1Char('.'));
    // An address has no parent domain: its cookie is the host's own.
    if (labels.size() <= 2 || !QHostAddress(host).isNull())
        return host;
    return QLatin1Char('.') + labels.mid(labels.size() - 2).join(QLatin1Char('.'));
}

QList<QNetworkCookie> sharedCookiesForURL(const QUrl& url)
{
    return foundation::detail::NetworkSession::shared().cookiesForUrl(url);
}

void setCookie(HTTPRequest& request, const QNetworkCookie& cookie, const QUrl& url)
{
    if (!isForPlatform(url, cookie.name()))
        return;
    request.shouldHandleCookies = true;
    QList<QNetworkCookie> cookies = sharedCookiesForURL(url);
    // The store may hold an older value of the same cookie; the new one replaces it.
    cookies.removeIf([&cookie](const QNetworkCookie& stored) { return stored.name() == cookie.name(); });
    cookies.append(cookie);
    if (!foundation::detail::NetworkSession::shared().setCookieFromUrl(cookie, url))
        LOG_WARN("cookie %@ not stored: its domain does not cover %@", QString::fromUtf8(cookie.name()), url.host());
    request.setValueForHTTPHeaderField(cookieFieldValue(cookies), QStringLiteral("Cookie"));
}

void setCookieForAppWeb(HTTPRequest& request, const QUrl& url)
{
    setCookie(request, clientTypeCookie(accountServiceCookieDomain(), kAppWebCookieSeconds), url);
}

void setWebAppCookie(const HTTPRequest& request)
{
    const QString host = request.url.host();
    if (host.isEmpty() || !isForPlatform(request.url, kClientTypeName))
        return;
    const QNetworkCookie cookie = clientTypeCookie(webAppCookieDomain(host), kWebAppCookieSeconds);
    if (!foundation::detail::NetworkSession::shared().setCookieFromUrl(cookie, request.url))
        LOG_WARN("cookie %@ not stored for %@", QString::fromUtf8(kClientTypeName), host);
}

void addRequestCookies(HTTPRequest& request, const QString& name, const QString& value)
{
    if (name.isEmpty() || value.isEmpty() || !isForPlatform(request.url, name.toUtf8()))
        return;
    const QString pair = QString::fromUtf8(QNetworkCookie(name.toUtf8(), value.toUtf8()).toRawForm(QNetworkCookie::NameAndValueOnly));
    const QString existing = request.valueForHTTPHeaderField(QStringLiteral("Cookie"));
    request.setValueForHTTPHeaderField(existing.isEmpty() ? pair : existing + QStringLiteral("; ") + pair,
                                       QStringLiteral("Cookie"));
}
