#include "shell/browser/ZqWebViewControllerFactory.h"

#include "shell/browser/ZqNavigationBarDecorator.h"
#include "shell/browser/ZqWebViewContentDecorator.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/detail/ZqWebEngineInterface.h"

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
    if (!browser)
        return nullptr;
    browser->setLoadrequestHandler(&ZqWebViewControllerFactory::markMobileClient);
    auto bar = std::make_unique<ZqNavigationBarDecorator>();
    bar->setBackButtonMode(ZqNavigationBarDecorator::kBackButtonModeBackAndClose);
    bar->setShowActionButton(true);
    bar->setController(browser);
    // Page events reach the content decorator first, the bar second.
    auto content = std::make_unique<ZqWebViewContentDecorator>();
    content->setPreviousDecorator(std::move(bar));
    content->setController(browser);
    browser->setDecoratorController(std::move(content));
    return browser;
}

ZqWebViewController* ZqWebViewControllerFactory::weiXinWebViewControllerWithURL(const QUrl& url,
                                                                              const QString& className)
{
    const Maker make = m_makers.value(className);
    return make ? weiXinWebViewControllerWithURL(url, make) : nullptr;
}

void ZqWebViewControllerFactory::registerBrowserMaker(const QString& className, Maker make)
{
    if (make)
        m_makers.insert(className, std::move(make));
    else
        m_makers.remove(className);
}

ZqWebViewController* ZqWebViewControllerFactory::webViewOnlyControllerWithURL(const QUrl& url)
{
    auto* browser = new ZqWebViewController(url);
    auto content = std::make_unique<ZqWebViewContentDecorator>();
    content->setController(browser);
    browser->setDecoratorController(std::move(content));
    return browser;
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
    zq_web_engine::engine().storeCookie(cookie);
    return request;
}
