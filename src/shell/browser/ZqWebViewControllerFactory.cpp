#include "shell/browser/ZqWebViewControllerFactory.h"

#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/detail/ZqWebEngine.h"

#include <QDateTime>
#include <QNetworkCookie>
#include <QStringList>

namespace {
constexpr qint64 kClientTypeCookieLifetimeSeconds = 2678400; // 31 days
} // namespace

ZqWebViewControllerFactory& ZqWebViewControllerFactory::sharedFactory()
{
    static ZqWebViewControllerFactory factory;
    return factory;
}

ZqWebViewController* ZqWebViewControllerFactory::weiXinWebViewControllerWithURL(const QUrl& url)
{
    return weiXinWebViewControllerWithURL(url, [](const QUrl& page) { return new ZqWebViewController(page); });
}

ZqWebViewController* ZqWebViewControllerFactory::weiXinWebViewControllerWithURL(const QUrl& url, const Maker& make)
{
    ZqWebViewController* browser = make(url);
    browser->setLoadrequestHandler(&ZqWebViewControllerFactory::markMobileClient);
    return browser;
}

ZqWebViewController* ZqWebViewControllerFactory::webViewOnlyControllerWithURL(const QUrl& url)
{
    return new ZqWebViewController(url);
}

QString ZqWebViewControllerFactory::clientTypeCookieDomain(const QString& host)
{
    if (host.isEmpty())
        return {};
    const QStringList labels = host.split(u'.');
    if (labels.size() <= 2)
        return host;
    return QLatin1Char('.') + labels.mid(labels.size() - 2).join(u'.');
}

QUrl ZqWebViewControllerFactory::markMobileClient(const QUrl& request)
{
    const QString domain = clientTypeCookieDomain(request.host());
    if (domain.isEmpty())
        return request;
    QNetworkCookie cookie(QByteArrayLiteral("Client-Type"), QByteArrayLiteral("mobile"));
    cookie.setDomain(domain);
    cookie.setPath(QStringLiteral("/"));
    cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(kClientTypeCookieLifetimeSeconds));
    zq_web_engine::storeCookie(cookie);
    return request;
}
