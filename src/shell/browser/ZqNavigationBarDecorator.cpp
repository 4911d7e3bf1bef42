#include "shell/browser/ZqNavigationBarDecorator.h"

#include "shell/browser/ZqActivityViewController.h"
#include "shell/browser/ZqBrowserActivities.h"
#include "shell/browser/ZqWebView.h"
#include "shell/browser/ZqWebViewController.h"

#include "platform/Bundle.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

#include <QFontMetricsF>

namespace {
constexpr double kBarAnimationSeconds = 0.2;
constexpr qreal kLoadingBarHeight = 2;
constexpr qreal kBackButtonWidth = 50;
constexpr qreal kBackButtonHeight = 32;
constexpr qreal kBackTitleInset = 15;
constexpr qreal kBackFontSize = 18;

QString backTitle()
{
    return platform::localizedString(QStringLiteral("ZqWebViewController.navigation.back.title"));
}

QString closeTitle()
{
    return platform::localizedString(QStringLiteral("ZqWebViewController.navigation.close.title"));
}

} // namespace

void ZqWebLoadingView::tintColorDidChange()
{
    setBackgroundColor(tintColor());
}

ZqNavigationBarDecorator::ZqNavigationBarDecorator() = default;

ZqNavigationBarDecorator::~ZqNavigationBarDecorator()
{
    *m_alive = false;
    if (m_loadingBarView && !m_loadingBarView->superview())
        delete m_loadingBarView.data();
}

qreal ZqNavigationBarDecorator::rootWidth() const
{
    return controller() ? controller()->view()->bounds().width() : 0;
}

void ZqNavigationBarDecorator::setup()
{
    m_showLoadingBar = true;
    m_showUrlWhileLoading = true;
    m_showPageTitles = true;
    ZqWebViewDecorator::setup();
}

void ZqNavigationBarDecorator::loadView()
{
    if (controller()) {
        auto* bar = new ZqWebLoadingView(QRectF(0, 0, rootWidth(), kLoadingBarHeight));
        bar->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
        bar->setBackgroundColor(kDefaultTint);
        m_loadingBarView = bar;
    }
    ZqWebViewDecorator::loadView();
}

void ZqNavigationBarDecorator::viewDidLoad()
{
    // Any web view's history change retitles every browser: a frame of another browser may
    // have changed what this one shows as well.
    m_historyObserver = platform::NotificationCenter::defaultCenter().addObserver(
        ZqWebView::kHistoryItemChangedNotification, [this](const platform::Notification&) { changeTitle(); });
    ZqWebViewDecorator::viewDidLoad();
}

void ZqNavigationBarDecorator::viewWillAppear(bool animated)
{
    setupNavigationBarItems();
    ZqWebViewDecorator::viewWillAppear(animated);
}

void ZqNavigationBarDecorator::willAnimateRotationToInterfaceOrientation(ZqInterfaceOrientation orientation,
                                                                        double duration)
{
    placeLoadingBar(m_loadingProgressState.loadingProgress);
    ZqWebViewDecorator::willAnimateRotationToInterfaceOrientation(orientation, duration);
}

bool ZqNavigationBarDecorator::shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                                          ZqWebViewNavigationType type)
{
    if (isZqWebViewProgressCompleteURL(request.url)) {
        finishLoadProgress();
        return false;
    }
    setActionButtonEnableStatus(false);
    if (controller() && controller()->isFragementJumpWithRequest(webView, request, type))
        resetLoadProgress();
    return ZqWebViewDecorator::shouldStartLoadWithRequest(webView, request, type);
}

void ZqNavigationBarDecorator::webViewDidStartLoad(ZqWebView* webView)
{
    setActionButtonEnableStatus(false);
    m_loadingProgressState.countStart();
    startLoadProgress();
    ZqWebViewDecorator::webViewDidStartLoad(webView);
}

void ZqNavigationBarDecorator::webViewDidFinishLoad(ZqWebView* webView)
{
    setActionButtonEnableStatus(true);
    handleLoadRequestCompletion();
    ZqWebViewDecorator::webViewDidFinishLoad(webView);
}

void ZqNavigationBarDecorator::didFailLoadWithError(ZqWebView* webView, const platform::Error* error)
{
    if (error && error->code == zq_web_errors::kCancelled)
        return;
    if (m_loadingBarView)
        m_loadingBarView->setAlpha(0);
    setActionButtonEnableStatus(false);
    handleLoadRequestCompletion();
    ZqWebViewDecorator::didFailLoadWithError(webView, error);
}

void ZqNavigationBarDecorator::resetLoadProgress()
{
    m_loadingProgressState = ZqWebLoadingProgress();
    setLoadingProgress(0);
}

void ZqNavigationBarDecorator::startLoadProgress()
{
    ZqWebViewController* browser = controller();
    if (!browser || !browser->webView() || !browser->webView()->isLoading()
        || m_loadingProgressState.loadingProgress >= double(ZqWebLoadingProgress::kStart))
        return;
    if (m_loadingBarView) {
        m_loadingBarView->setFrame(QRectF(-rootWidth(), 0, rootWidth(), m_loadingBarView->frame().height()));
        m_loadingBarView->setAlpha(1);
        if (m_showLoadingBar) {
            browser->view()->addSubview(m_loadingBarView);
            browser->view()->bringSubviewToFront(m_loadingBarView);
        }
    }
    setLoadingProgress(double(ZqWebLoadingProgress::kStart));
    if (m_showPageTitles && m_showUrlWhileLoading) {
        QString address = browser->url().toString();
        address.remove(QStringLiteral("http://"));
        address.remove(QStringLiteral("https://"));
        browser->setTitle(address);
    }
}

void ZqNavigationBarDecorator::incrementLoadProgress()
{
    if (const std::optional<double> progress = m_loadingProgressState.incremented())
        setLoadingProgress(*progress);
}

void ZqNavigationBarDecorator::finishLoadProgress()
{
    setLoadingProgress(1);
    changeTitle();
}

void ZqNavigationBarDecorator::placeLoadingBar(double progress)
{
    if (!m_loadingBarView)
        return;
    QRectF frame = m_loadingBarView->frame();
    frame.moveLeft(rootWidth() * progress - frame.width());
    m_loadingBarView->setFrame(frame);
}

void ZqNavigationBarDecorator::setLoadingProgress(double progress)
{
    if (!m_loadingProgressState.accepts(progress))
        return;
    m_loadingProgressState.loadingProgress = progress;
    if (!m_showLoadingBar || !m_loadingBarView)
        return;
    const QPointer<ZqWebLoadingView> bar = m_loadingBarView;
    const std::weak_ptr<bool> alive = m_alive;
    UIView::animate(
        kBarAnimationSeconds, 0, UIViewAnimationOption::CurveEaseOut, [this, progress] { placeLoadingBar(progress); },
        [bar, alive, progress](bool) {
            if (progress < 1 || !bar || alive.expired())
                return;
            UIView::animate(kBarAnimationSeconds, [bar] {
                if (bar)
                    bar->setAlpha(0);
            });
        });
}

void ZqNavigationBarDecorator::handleLoadRequestCompletion()
{
    --m_loadingProgressState.loadingCount;
    incrementLoadProgress();
    ZqWebViewController* browser = controller();
    if (!browser || !browser->webView())
        return;
    const QPointer<ZqWebView> webView = browser->webView();
    const std::weak_ptr<bool> alive = m_alive;
    webView->evaluateJavaScript(QStringLiteral("document.readyState"), [this, alive, webView](const QVariant& value) {
        if (alive.expired() || !webView || !controller())
            return;
        const QString state = value.toString();
        if (state == u"interactive") {
            m_loadingProgressState.interactive = true;
            changeTitle();
        }
        const QUrl& url = controller()->url();
        if (!url.isEmpty() && url == webView->requestURL() && state == u"complete")
            finishLoadProgress();
    });
}

void ZqNavigationBarDecorator::changeTitle()
{
    if (m_showPageTitles && controller())
        controller()->setTitle(controller()->currentWebpageTitle());
}

void ZqNavigationBarDecorator::setActionButtonEnableStatus(bool enabled)
{
    if (enabled == m_actionButtonEnableStatus)
        return;
    m_actionButtonEnableStatus = enabled;
    setupNavigationBarItems();
}

void ZqNavigationBarDecorator::setupNavigationBarItems()
{
    if (!controller())
        return;
    const UINavigationItemPtr& item = controller()->navigationItem();
    item->setLeftBarButtonItems(leftBarItems());
    item->setRightBarButtonItems(rightBarItems());
}

QList<UIBarButtonItemPtr> ZqNavigationBarDecorator::leftBarItems()
{
    if (m_backButtonMode == kBackButtonModeBackAndClose) {
        ZqWebView* webView = controller() ? controller()->webView() : nullptr;
        if (webView && webView->canGoBack())
            return {backBarButtonWithTitle(backTitle()), closeBarButtonWithTitle(closeTitle(), false)};
        return {closeBarButtonWithTitle(backTitle(), true)};
    }
    if (m_backButtonMode == kBackButtonModeClose)
        return {closeBarButtonWithTitle(backTitle(), true)};
    return {};
}

QList<UIBarButtonItemPtr> ZqNavigationBarDecorator::rightBarItems()
{
    if (!m_showActionButton)
        return {};
    auto share = std::make_shared<UIBarButtonItem>(UIImage::imageNamed(QStringLiteral("navigationbar_share_normal")),
                                                   UIBarButtonItemStyle::Plain);
    share->setAction([this](UIBarButtonItem*) { onAction(); });
    share->setEnabled(m_actionButtonEnableStatus);
    return {share};
}

UIButton* ZqNavigationBarDecorator::backButtonWithTitle(const QString& title, bool backIndicator)
{
    const QFont font = UIFont::systemFontOfSize(kBackFontSize);
    auto* button = new UIButton(UIButtonType::Custom, QRectF(0, 0, kBackButtonWidth, kBackButtonHeight));
    button->setBackgroundColor(Qt::transparent);
    button->titleLabel()->setFont(font);
    button->setTitle(title, UIControlStateFlag::Normal);
    // Our windows carry no tint of their own, so the bar's buttons take the browser's blue.
    QColor highlighted = kDefaultTint;
    highlighted.setAlphaF(0.5f);
    button->setTitleColor(kDefaultTint, UIControlStateFlag::Normal);
    button->setTitleColor(highlighted, UIControlStateFlag::Highlighted);
    if (backIndicator) {
        const UIEdgeInsets caps{29, 30, 0, 0};
        button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("navigationbar_back_normal.png")).resizableImageWithCapInsets(caps),
                                   UIControlStateFlag::Normal);
        button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("navigationbar_back_highlight.png")).resizableImageWithCapInsets(caps),
                                   UIControlStateFlag::Highlighted);
        button->setTitleEdgeInsets(UIEdgeInsets{0, kBackTitleInset, 0, 0});
    }
    const UIEdgeInsets titleInsets = button->titleEdgeInsets();
    const UIEdgeInsets contentInsets = button->contentEdgeInsets();
    const qreal width = QFontMetricsF(font).horizontalAdvance(title) + titleInsets.left + titleInsets.right
        + contentInsets.left + contentInsets.right;
    QRectF frame = button->frame();
    frame.setWidth(width);
    button->setFrame(frame);
    return button;
}

UIBarButtonItemPtr ZqNavigationBarDecorator::backBarButtonWithTitle(const QString& title)
{
    UIButton* button = backButtonWithTitle(title, true);
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onBack(); });
    return std::make_shared<UIBarButtonItem>(button);
}

UIBarButtonItemPtr ZqNavigationBarDecorator::closeBarButtonWithTitle(const QString& title, bool backIndicator)
{
    if (!backIndicator)
        return std::make_shared<UIBarButtonItem>(title, UIBarButtonItemStyle::Plain, [this](UIBarButtonItem*) { onClose(); });
    UIButton* button = backButtonWithTitle(title, true);
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClose(); });
    return std::make_shared<UIBarButtonItem>(button);
}

void ZqNavigationBarDecorator::onBack()
{
    ZqWebView* webView = controller() ? controller()->webView() : nullptr;
    if (webView && webView->canGoBack())
        webView->goBack();
    setupNavigationBarItems();
}

void ZqNavigationBarDecorator::onClose()
{
    ZqWebViewController* browser = controller();
    if (!browser)
        return;
    if (browser->beingPresentedModally()) {
        if (UIViewController* presenter = browser->presentingViewController())
            presenter->dismissViewControllerAnimated(true);
    } else if (UINavigationController* navigation = browser->navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void ZqNavigationBarDecorator::onAction()
{
    ZqWebViewController* browser = controller();
    if (!browser)
        return;
    const QList<ZqActivityPtr> activities{
        std::make_shared<ZqSinaWeiboActivity>(),
        std::make_shared<ZqCopyToPasteboardActivity>(),
        std::make_shared<ZqWebViewRefreshActivity>(browser->webView()),
        std::make_shared<ZqSafariActivity>(),
        std::make_shared<ZqChromeActivity>(),
        std::make_shared<ZqMailActivity>(),
        std::make_shared<ZqMessageActivity>(),
    };
    auto* sheet = new ZqActivityViewController(browser, activities);
    const QString title = browser->currentWebpageTitle();
    auto info = ZqActivityUserInfo::userInfoWithText(title, UIImage(), browser->url(), 0, 0, 2);
    info->subject = title;
    sheet->setUserInfo(std::move(info));
    sheet->presentFromRootViewController();
    // Without a window to show it in, nobody took the sheet.
    if (!sheet->parentViewController())
        delete sheet;
}
