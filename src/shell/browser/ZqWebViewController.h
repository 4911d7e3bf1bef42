#pragma once

#include "shell/browser/ZqWebRotation.h"
#include "shell/browser/ZqWebView.h"
#include "shell/browser/ZqWebViewDecorator.h"

#include "uikit/UIImageView.h"
#include "uikit/UIViewController.h"

#include <QColor>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class UINavigationBar;
class ZqRefreshOverlayView;

// The in-app browser: a screen with one web view, whose features come from its decorator chain
// (the navigation bar, the script bridge). It loads its page when it first appears, decides which
// navigations start a new page, covers a failed page with a tap-to-reload overlay, and puts the
// navigation bar's hidden state of the screen below back when it leaves. Features subclass it to
// catch page URLs of their own (override shouldStartLoadWithRequest, call the base for the rest).
// Main thread.
class ZqWebViewController : public UIViewController, public ZqWebViewDelegate {
public:
    // Applied to every request the browser loads itself.
    using LoadRequestHandler = std::function<QUrl(const QUrl& request)>;

    ZqWebViewController();
    explicit ZqWebViewController(const QUrl& url);
    ~ZqWebViewController() override;

    // The page to load; also each new top-level page's address.
    const QUrl& url() const { return m_url; }
    // A different URL object (an equal one too) is cleaned, and loaded at once; this browser's
    // own url() object changes nothing.
    void setUrl(const QUrl& url);
    ZqWebView* webView() const { return m_webView; }
    ZqWebViewDecorator* decoratorController() const { return m_decoratorController.get(); }
    void setDecoratorController(std::unique_ptr<ZqWebViewDecorator> decorator);
    const LoadRequestHandler& loadrequestHandler() const { return m_loadrequestHandler; }
    void setLoadrequestHandler(LoadRequestHandler handler) { m_loadrequestHandler = std::move(handler); }

    // An empty request does nothing.
    void loadRequest(const QUrl& request);
    // Once the view is loaded: setUrl() with the cleaned text; ignored before.
    void loadRequestURL(const QString& text);
    // Empty text is ignored.
    void loadHTMLString(const QString& html, const QUrl& baseURL);
    void reloadPage();
    QString currentWebpageTitle() const;
    // Whether the browser was presented modally: itself, as the root of a navigation controller
    // that was, or inside the screen such a navigation controller shows. Being pushed inside a
    // presented container (a tab of the main tab bar) is not.
    bool beingPresentedModally() const;
    // The navigation controller's bar, or none.
    UINavigationBar* navigationBar() const;
    // Whether the error is a cancelled or refused load (no error: false).
    static bool isURLLoadingCacelledWithError(const platform::Error* error);
    // Whether the request starts a new top-level page (not an in-page jump, not back or forward,
    // not a frame, an HTTP or HTTPS address).
    bool isFragementJumpWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                    ZqWebViewNavigationType type) const;
    // Replaces the web view by a new one of height 1 that the host sizes to its content.
    void resetWebViewAndChangeWebViewHeight();
    // Made on first use.
    ZqRefreshOverlayView* refreshOverlayView();
    // The page's background colour (white when it has none or a transparent one).
    void webViewPageBackgroundColor(std::function<void(QColor)> answer) const;
    // Whether the page lays itself out to the device width (its viewport says so).
    void webViewPageWidthIsDynamic(std::function<void(bool)> answer) const;
    // A scheme-less URL gets "http://" in front.
    static QUrl cleanURL(const QUrl& url);
    // The same for a text; a text that does not parse as a URL without a scheme in front (a
    // host with a port, "127.0.0.1:8080/page") is taken as scheme-less too.
    static QUrl cleanURL(const QString& text);

    // The campus-card payment kit's result: code 1 is kept from the page; any other result goes
    // to the page's bridge handler "CampusCardPay" as campusCardPayResultText().
    void onCampusCardPayResult(int code, const QString& errorText, const QVariant& result);
    // Pretty-printed {"errCode", "errStr", "result"}: without an error text only "errCode",
    // without a result value no "result".
    static QString campusCardPayResultText(int code, const QString& errorText, const QVariant& result);

    // Rotation: the page reflows once, out of sight, while a picture of its visible part stands
    // in for the hidden web view; the page is scrolled back to that part afterwards. No new
    // rotation starts while the picture is up.
    bool shouldAutorotate() const { return !m_webViewRotationSnapshot; }
    void willRotateToInterfaceOrientation(ZqInterfaceOrientation orientation, double duration);
    // Decorators first, then the picture moves to the web view's new bounds.
    void willAnimateRotationToInterfaceOrientation(ZqInterfaceOrientation orientation, double duration);
    void didRotateFromInterfaceOrientation(ZqInterfaceOrientation fromOrientation);
    // Present only while a rotation runs.
    UIImageView* webViewRotationSnapshot() const { return m_webViewRotationSnapshot; }
    const ZqWebViewState& webViewState() const { return m_webViewState; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    bool shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                    ZqWebViewNavigationType type) override;
    void webViewDidStartLoad(ZqWebView* webView) override;
    void webViewDidFinishLoad(ZqWebView* webView) override;
    void didFailLoadWithError(ZqWebView* webView, const platform::Error* error) override;

protected:
    // Full-screen presentation, then the decorators' set-up.
    virtual void setup();

private:
    ZqWebView* makeWebView(const QRectF& frame, UIViewAutoresizing resizing);
    void setupWebView();

    void removeRotationSnapshot();
    // The page's answers to the viewport and background scripts, asked after every load: the
    // engine answers scripts later, and a rotation needs them at once.
    void refreshPageAppearance();

    QUrl m_url;
    ZqWebViewState m_webViewState;
    QPointer<UIImageView> m_webViewRotationSnapshot; // a subview of the root view during a rotation
    ZqInterfaceOrientation m_interfaceOrientation = ZqInterfaceOrientation::Portrait; // the one shown or, during a rotation, headed for
    struct PageAppearance {
        bool widthIsDynamic = false;
        QColor backgroundColor = Qt::white;
    };
    std::shared_ptr<PageAppearance> m_pageAppearance = std::make_shared<PageAppearance>();
    QPointer<ZqRefreshOverlayView> m_refreshOverlayView; // a subview of the root view
    QPointer<ZqWebView> m_webView;                        // a subview of the root view
    LoadRequestHandler m_loadrequestHandler;
    std::unique_ptr<ZqWebViewDecorator> m_decoratorController;
    bool m_backupNavigateBarHiddenStatus = false;
    bool m_firstBackupNavigateBarHiddenStatus = false;
};
