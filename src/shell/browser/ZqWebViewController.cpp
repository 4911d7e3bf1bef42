#include "shell/browser/ZqWebViewController.h"

#include "shell/browser/ZqRefreshOverlayView.h"
#include "shell/browser/ZqWebPageInspection.h"

#include "platform/Log.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

ZqWebViewController::ZqWebViewController()
{
    setup();
}

ZqWebViewController::ZqWebViewController(const QUrl& url)
    : ZqWebViewController()
{
    m_url = cleanURL(url);
}

ZqWebViewController::~ZqWebViewController()
{
    if (m_webView) {
        if (m_webView->isLoading())
            m_webView->stopLoading();
        m_webView->setDelegate(nullptr);
    }
    m_decoratorController.reset();
}

void ZqWebViewController::setDecoratorController(std::unique_ptr<ZqWebViewDecorator> decorator)
{
    m_decoratorController = std::move(decorator);
}

QUrl ZqWebViewController::cleanURL(const QUrl& url)
{
    if (url.isEmpty())
        return {};
    if (url.scheme().isEmpty())
        return QUrl(QStringLiteral("http://") + url.toString(QUrl::FullyEncoded));
    return url;
}

QUrl ZqWebViewController::cleanURL(const QString& text)
{
    const QUrl url(text);
    if (!url.isValid() && !text.isEmpty()) {
        const QUrl withScheme(QStringLiteral("http://") + text);
        return withScheme.isValid() ? withScheme : QUrl();
    }
    return cleanURL(url);
}

void ZqWebViewController::setUrl(const QUrl& url)
{
    // Only this browser's own url() object counts as "the same"; an equal copy loads again.
    if (&url == &m_url)
        return;
    m_url = cleanURL(url);
    if (m_webView && m_webView->isLoading())
        m_webView->stopLoading();
    loadRequest(m_url);
}

void ZqWebViewController::loadRequest(const QUrl& request)
{
    if (request.isEmpty() || !m_webView)
        return;
    m_webView->loadRequest(m_loadrequestHandler ? m_loadrequestHandler(request) : request);
}

void ZqWebViewController::loadRequestURL(const QString& text)
{
    if (!isViewLoaded())
        return;
    setUrl(cleanURL(text));
}

void ZqWebViewController::loadHTMLString(const QString& html, const QUrl& baseURL)
{
    if (html.isEmpty() || !m_webView)
        return;
    m_webView->loadHTMLString(html, baseURL);
}

void ZqWebViewController::reloadPage()
{
    if (m_webView && !m_webView->requestURL().isEmpty())
        m_webView->reload();
    else if (!m_url.isEmpty())
        loadRequest(m_url);
    else
        didFailLoadWithError(m_webView, nullptr);
}

QString ZqWebViewController::currentWebpageTitle() const
{
    return m_webView ? m_webView->title() : QString();
}

bool ZqWebViewController::beingPresentedModally() const
{
    // A controller inside a presented container answers that container's presenter too, and the
    // main tab bar is presented over the login screen: only a controller presented itself (no
    // parent of its own) counts, or a browser pushed in any tab would hide its bar and close
    // by dismissing the tabs.
    const auto presentedItself = [](const UIViewController* controller) {
        return !controller->parentViewController() && controller->presentingViewController() != nullptr;
    };
    UINavigationController* navigation = navigationController();
    if (navigation && presentedItself(navigation)) {
        const auto& stack = navigation->viewControllers();
        if (!stack.isEmpty() && stack.first() == this)
            return true;
        if (navigation->visibleViewController() == parentViewController())
            return true;
    }
    return presentedItself(this);
}

UINavigationBar* ZqWebViewController::navigationBar() const
{
    UINavigationController* navigation = navigationController();
    return navigation ? navigation->navigationBar() : nullptr;
}

bool ZqWebViewController::isURLLoadingCacelledWithError(const platform::Error* error)
{
    if (!error)
        return false;
    using namespace zq_web_errors;
    return (error->domain == kWebKitDomain && error->code == kCannotShowURL)
        || (error->domain == kURLDomain && error->code == kCancelled);
}

bool ZqWebViewController::isFragementJumpWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                                     ZqWebViewNavigationType type) const
{
    bool inPageJump = false;
    if (request.url.hasFragment()) {
        QString rest = request.url.toString(QUrl::FullyEncoded);
        const QString fragment = QLatin1Char('#') + request.url.fragment(QUrl::FullyEncoded);
        if (rest.endsWith(fragment))
            rest.chop(fragment.size());
        const QUrl current = webView ? webView->requestURL() : QUrl();
        inPageJump = rest == current.toString(QUrl::FullyEncoded);
    }
    const bool topLevel = request.mainDocumentURL == request.url;
    const QString scheme = request.url.scheme();
    const bool http = scheme == u"http" || scheme == u"https";
    return type != ZqWebViewNavigationType::BackForward && topLevel && !inPageJump && http;
}

ZqRefreshOverlayView* ZqWebViewController::refreshOverlayView()
{
    if (!m_refreshOverlayView) {
        auto* overlay = new ZqRefreshOverlayView(view()->bounds());
        overlay->setBackgroundColor(Qt::white);
        overlay->setHidden(true);
        view()->addSubview(overlay);
        const QPointer<ZqWebViewController> browser(this);
        overlay->setTouchAction([browser] {
            if (browser)
                browser->reloadPage();
        });
        m_refreshOverlayView = overlay;
    }
    return m_refreshOverlayView;
}

void ZqWebViewController::setup()
{
    if (m_decoratorController)
        m_decoratorController->setup();
}

void ZqWebViewController::loadView()
{
    setup();
    auto* root = new UIView(UIScreen::mainScreen()->applicationFrame());
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    root->setOpaque(true);
    root->setClipsToBounds(true);
    setView(root);
    setupWebView();
    if (m_decoratorController)
        m_decoratorController->loadView();
}

ZqWebView* ZqWebViewController::makeWebView(const QRectF& frame, UIViewAutoresizing resizing)
{
    auto* webView = new ZqWebView(frame);
    webView->setDelegate(this);
    webView->setAutoresizingMask(resizing);
    webView->setBackgroundColor(Qt::transparent);
    webView->setOpaque(true);
    view()->addSubview(webView);
    return webView;
}

void ZqWebViewController::setupWebView()
{
    m_webView = makeWebView(view()->bounds(),
                            UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
}

void ZqWebViewController::resetWebViewAndChangeWebViewHeight()
{
    if (!m_webView)
        return;
    m_webView->stopLoading();
    m_webView->setDelegate(nullptr);
    m_webView->removeFromSuperview();
    delete m_webView.data();
    QRectF frame = view()->bounds();
    frame.setHeight(1);
    m_webView = makeWebView(frame, UIViewAutoresizingFlag::FlexibleWidth);
    // The overlay stays above whatever web view the browser shows.
    if (m_refreshOverlayView)
        view()->bringSubviewToFront(m_refreshOverlayView);
}

void ZqWebViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    if (m_decoratorController)
        m_decoratorController->viewDidLoad();
}

void ZqWebViewController::viewDidLayoutSubviews()
{
    refreshOverlayView()->setFrame(view()->bounds());
}

void ZqWebViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    UINavigationController* navigation = navigationController();
    // A browser inside another screen comes in with that screen, and gives the bar back when
    // that screen leaves (viewWillDisappear).
    UIViewController* parent = parentViewController();
    const bool arriving = isBeingPresented() || isMovingToParentViewController()
        || (parent && !dynamic_cast<UINavigationController*>(parent)
            && (parent->isBeingPresented() || parent->isMovingToParentViewController()));
    if (!m_firstBackupNavigateBarHiddenStatus && arriving) {
        m_firstBackupNavigateBarHiddenStatus = true;
        if (navigation)
            m_backupNavigateBarHiddenStatus = navigation->isNavigationBarHidden();
    }
    if (navigation && !beingPresentedModally())
        navigation->setNavigationBarHidden(false, animated);

    if (!m_url.isEmpty() && m_webView && m_webView->requestURL().isEmpty())
        loadRequest(m_url);
    if (m_decoratorController)
        m_decoratorController->viewWillAppear(animated);
}

void ZqWebViewController::viewWillDisappear(bool animated)
{
    UIViewController* parent = parentViewController();
    const auto* parentNavigation = dynamic_cast<UINavigationController*>(parent);
    // A browser inside another screen also leaves when that screen is popped, or the bar it
    // showed would stay over the screen below, which draws its own header.
    const bool leaving = (parentNavigation && isMovingFromParentViewController())
        || (parent && !parentNavigation
            && (parent->isBeingDismissed() || parent->isMovingFromParentViewController()
                || (parent->navigationController() && parent->navigationController()->isBeingDismissed())));
    if (leaving) {
        if (UINavigationController* navigation = navigationController())
            navigation->setNavigationBarHidden(m_backupNavigateBarHiddenStatus, animated);
    }
    UIViewController::viewWillDisappear(animated);
}

bool ZqWebViewController::shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                                     ZqWebViewNavigationType type)
{
    if (m_decoratorController && !m_decoratorController->shouldStartLoadWithRequest(webView, request, type))
        return false;
    if (isFragementJumpWithRequest(webView, request, type))
        m_url = request.url;
    return true;
}

void ZqWebViewController::webViewDidStartLoad(ZqWebView* webView)
{
    if (m_decoratorController)
        m_decoratorController->webViewDidStartLoad(webView);
}

void ZqWebViewController::webViewDidFinishLoad(ZqWebView* webView)
{
    refreshOverlayView()->showHintMessageLabel(false);
    refreshPageAppearance();
    if (m_decoratorController)
        m_decoratorController->webViewDidFinishLoad(webView);
}

void ZqWebViewController::didFailLoadWithError(ZqWebView* webView, const platform::Error* error)
{
    using namespace zq_web_errors;
    if (error && error->domain == kWebKitDomain
        && (error->code == kPlugInWillHandleLoad || error->code == kFrameLoadInterrupted))
        return;
    if (!isURLLoadingCacelledWithError(error)) {
        LOG_WARN("%@ occur error:%@", QStringLiteral("webView:didFailLoadWithError:"),
                 error ? QStringLiteral("%1 %2 %3").arg(error->domain).arg(error->code).arg(error->localizedDescription())
                       : QStringLiteral("(null)"));
        refreshOverlayView()->showHintMessageLabel(true);
    }
    if (m_decoratorController)
        m_decoratorController->didFailLoadWithError(webView, error);
}

void ZqWebViewController::webViewPageBackgroundColor(std::function<void(QColor)> answer) const
{
    if (!m_webView)
        return answer(Qt::white);
    m_webView->evaluateJavaScript(zq_web_page::kBackgroundColorScript, [answer](const QVariant& value) {
        answer(zq_web_page::backgroundColorFromComputedStyle(value.toString()));
    });
}

void ZqWebViewController::webViewPageWidthIsDynamic(std::function<void(bool)> answer) const
{
    if (!m_webView)
        return answer(false);
    m_webView->evaluateJavaScript(zq_web_page::kViewportScript, [answer](const QVariant& value) {
        answer(zq_web_page::widthIsDynamicFromViewport(value.toString()));
    });
}
