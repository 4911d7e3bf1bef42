#include "shell/browser/ZqBrowsableLink.h"

#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"

#include "platform/Log.h"

#include <memory>

namespace zq_browsable_link {

std::optional<QUrl> browsableURL(const QString& link)
{
    const QString unescaped = QUrl::fromPercentEncoding(link.trimmed().toUtf8());
    // The delimiters of an address stay as they are; everything else, '%' included, is escaped,
    // so an escaped and a clean link give the same address.
    const QUrl url(QString::fromUtf8(QUrl::toPercentEncoding(unescaped, "!#$&'()*+,/:;=?@[]~")), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool openInBrowser(UIViewController* screen, const QString& link)
{
    const std::optional<QUrl> url = browsableURL(link);
    if (!url) {
        LOG_WARN("拒绝打开链接: 只打开 http 和 https 链接: %@", link);
        return false;
    }
    if (!screen || !screen->navigationController()) {
        LOG_WARN("无法打开链接: 页面不在导航栈中: %@", link);
        return false;
    }
    ZqWebViewController* browser = ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(*url);
    screen->navigationItem()->setBackBarButtonItem(std::make_shared<UIBarButtonItem>(QStringLiteral(" "), UIBarButtonItemStyle::Plain));
    screen->navigationController()->pushViewController(browser, true);
    return true;
}

} // namespace zq_browsable_link
