#pragma once

#include "shell/browser/ZqWebLoadingProgress.h"
#include "shell/browser/ZqWebViewDecorator.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIView.h"

#include <QList>
#include <QPointer>

#include <memory>

class UIButton;

// The thin bar under the navigation bar that shows the loading progress; it takes its tint as
// its colour.
class ZqWebLoadingView : public UIView {
public:
    using UIView::UIView;
    void tintColorDidChange() override;
};

// The full browser's navigation bar: back and close on the left, share on the right, the
// loading bar, and the title (the page's address while it loads, its title once known).
class ZqNavigationBarDecorator : public ZqWebViewDecorator {
public:
    // The left items: 0 one item that closes the browser, 1 back (while the page has history)
    // and close, anything else none.
    static constexpr qint64 kBackButtonModeClose = 0;
    static constexpr qint64 kBackButtonModeBackAndClose = 1;
    static inline const QColor kDefaultTint = QColor(0, 110, 255);

    ZqNavigationBarDecorator();
    ~ZqNavigationBarDecorator() override;

    const ZqWebLoadingProgress& loadingProgressState() const { return m_loadingProgressState; }
    bool showLoadingBar() const { return m_showLoadingBar; }
    void setShowLoadingBar(bool show) { m_showLoadingBar = show; }
    bool showUrlWhileLoading() const { return m_showUrlWhileLoading; }
    void setShowUrlWhileLoading(bool show) { m_showUrlWhileLoading = show; }
    bool showPageTitles() const { return m_showPageTitles; }
    void setShowPageTitles(bool show) { m_showPageTitles = show; }
    bool actionButtonEnableStatus() const { return m_actionButtonEnableStatus; }
    // Rebuilds the bar items when the value changes.
    void setActionButtonEnableStatus(bool enabled);
    bool showActionButton() const { return m_showActionButton; }
    void setShowActionButton(bool show) { m_showActionButton = show; }
    qint64 backButtonMode() const { return m_backButtonMode; }
    void setBackButtonMode(qint64 mode) { m_backButtonMode = mode; }
    ZqWebLoadingView* loadingBarView() const { return m_loadingBarView; }

    void setupNavigationBarItems();
    QList<UIBarButtonItemPtr> leftBarItems();
    QList<UIBarButtonItemPtr> rightBarItems();
    UIButton* backButtonWithTitle(const QString& title, bool backIndicator);
    UIBarButtonItemPtr backBarButtonWithTitle(const QString& title);
    UIBarButtonItemPtr closeBarButtonWithTitle(const QString& title, bool backIndicator);
    void onBack();
    void onClose();
    // Opens the share sheet with the page's actions, sharing its title and address.
    void onAction();

    void resetLoadProgress();
    void startLoadProgress();
    void incrementLoadProgress();
    void finishLoadProgress();
    void setLoadingProgress(double progress);
    void handleLoadRequestCompletion();
    void changeTitle();

    void setup() override;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(ZqInterfaceOrientation orientation, double duration) override;
    bool shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                    ZqWebViewNavigationType type) override;
    void webViewDidStartLoad(ZqWebView* webView) override;
    void webViewDidFinishLoad(ZqWebView* webView) override;
    void didFailLoadWithError(ZqWebView* webView, const platform::Error* error) override;

private:
    qreal rootWidth() const;
    // Moves the bar so that `progress` of the root view's width shows.
    void placeLoadingBar(double progress);

    ZqWebLoadingProgress m_loadingProgressState;
    bool m_showLoadingBar = false;
    bool m_showUrlWhileLoading = false;
    bool m_showPageTitles = false;
    bool m_actionButtonEnableStatus = false;
    bool m_showActionButton = false;
    qint64 m_backButtonMode = kBackButtonModeClose;
    QPointer<ZqWebLoadingView> m_loadingBarView; // owned here until it goes on screen, then by its superview
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // lets the bar's animations outlive this safely
    platform::ObserverToken m_historyObserver;
};
