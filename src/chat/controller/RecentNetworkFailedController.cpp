#include "chat/controller/RecentNetworkFailedController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "shell/browser/ZqWebView.h"

#include "platform/Bundle.h"

#include <QFile>
#include <QUrl>

void RecentNetworkFailedController::initNavigationHeader()
{
    UserModuleViewController::initNavigationHeader();
    navigationHeader()->setupTitle(kTitle);
}

ZqWebView* RecentNetworkFailedController::webView() const
{
    return m_webView;
}

void RecentNetworkFailedController::viewDidLoad()
{
    UserModuleViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    const double top = gNavigationHeaderHeight;
    m_webView = new ZqWebView(QRectF(0, top, view()->frame().width(), view()->frame().height() - top));
    // The view grows once the tab bar is hidden: the page follows.
    m_webView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_webView);
    // A missing resource shows an empty page.
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("networkconnectedfailed"), QStringLiteral("html"));
    QString html;
    if (QFile file(path); !path.isEmpty() && file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    m_htmlStr = html;
    m_webView->loadHTMLString(html, QUrl::fromLocalFile(path));
}
