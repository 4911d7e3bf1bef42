#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>

class ZqWebViewController;

// Builds the application's two browsers. The caller owns what it gets until a container (a
// navigation controller it is pushed on, a presenting screen) takes it. Main thread.
class ZqWebViewControllerFactory {
public:
    using Maker = std::function<ZqWebViewController*(const QUrl& url)>;

    static ZqWebViewControllerFactory& sharedFactory();

    // The full browser: navigation bar, script bridge, and the mobile-client cookie on each
    // request it loads.
    ZqWebViewController* weiXinWebViewControllerWithURL(const QUrl& url);
    // The full browser of a subclass, made by `make` from the URL; none when `make` makes none.
    ZqWebViewController* weiXinWebViewControllerWithURL(const QUrl& url, const Maker& make);
    template<typename Browser>
    Browser* weiXinWebViewControllerWithURL(const QUrl& url)
    {
        return static_cast<Browser*>(weiXinWebViewControllerWithURL(url, [](const QUrl& page) {
            return new Browser(page);
        }));
    }
    // The full browser of the subclass a module registered under its class name, for modules
    // that do not link the subclass's module; none when no maker is registered under the name.
    ZqWebViewController* weiXinWebViewControllerWithURL(const QUrl& url, const QString& className);
    // Registers (or, with an empty maker, removes) the maker of a subclass under its class name;
    // the module that owns the subclass registers it at start-up.
    void registerBrowserMaker(const QString& className, Maker make);

    // A page embedded in another screen: the script bridge only, no cookie.
    ZqWebViewController* webViewOnlyControllerWithURL(const QUrl& url);

    // The request hook of the full browser: stores "Client-Type=mobile" for the request's domain
    // (see clientTypeCookieDomain) and hands the request back unchanged.
    static QUrl markMobileClient(const QUrl& request);
    // ".b.c" for "a.b.c" (a dot and the last two labels), the host itself with two labels or
    // fewer; none for no host.
    static QString clientTypeCookieDomain(const QString& host);

private:
    ZqWebViewControllerFactory() = default;

    QHash<QString, Maker> m_makers;
};
