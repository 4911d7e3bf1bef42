#pragma once

#include "shell/browser/ZqWebRequest.h"

#include "platform/Error.h"
#include "uikit/UIView.h"

#include <QEvent>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QVariant>

#include <functional>
#include <memory>

class ZqWebView;

namespace zq_web_engine {
class Page;
}

// The page events of a web view, as the browser screen hears them. Main thread.
class ZqWebViewDelegate {
public:
    virtual ~ZqWebViewDelegate() = default;
    // Asked before every navigation of the page or one of its frames; false refuses it.
    virtual bool shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                            ZqWebViewNavigationType type) = 0;
    virtual void webViewDidStartLoad(ZqWebView* webView) = 0;
    virtual void webViewDidFinishLoad(ZqWebView* webView) = 0;
    // `error` is null when a caller reports a failure it has no error for.
    virtual void didFailLoadWithError(ZqWebView* webView, const platform::Error* error) = 0;
};

// The system web view of the browser: a view that shows one page of the web engine and reports
// its navigations and loads to a delegate. Script evaluations answer through a callback, which
// does not run once the view is gone. The first view made loads the engine
// (detail/ZqWebEngineInterface.h).
class ZqWebView : public UIView {
public:
    // The notification posted whenever a page's history entry changes (a new page, a new title,
    // a fragment jump), by any web view; its sender is that view.
    static inline const QString kHistoryItemChangedNotification = QStringLiteral("WebHistoryItemChangedNotification");

    explicit ZqWebView(const QRectF& frame = QRectF());
    ~ZqWebView() override;

    // Not owned; the delegate clears itself before it goes.
    void setDelegate(ZqWebViewDelegate* delegate) { m_delegate = delegate; }
    ZqWebViewDelegate* delegate() const { return m_delegate; }

    void loadRequest(const QUrl& url);
    void loadHTMLString(const QString& html, const QUrl& baseURL);
    void stopLoading();
    void reload();
    bool isLoading() const;
    bool canGoBack() const;
    void goBack();
    // The URL of the page shown or being loaded (empty before the first load).
    QUrl requestURL() const;
    // The page's title (its address while it has none).
    QString title() const;
    // Runs the script in the page and hands its value to `callback` on the main thread.
    void evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> callback = {});

    // The engine's page, for the script bridge of this library.
    zq_web_engine::Page& page() const;

    // The page's scroll geometry, as a scroll view's: where the page is scrolled to, how large it
    // is laid out, and its zoom within the engine's range.
    QPointF contentOffset() const;
    QSizeF contentSize() const;
    // The page scrolls there once its script runs.
    void setContentOffset(const QPointF& offset);
    double zoomScale() const;
    void setZoomScale(double scale);
    static constexpr double kMinimumZoomScale = 0.25;
    static constexpr double kMaximumZoomScale = 5.0;
    // A picture of the part of the view inside `rect` (view coordinates), at the screen's scale.
    QImage snapshotOfRect(const QRectF& rect) const;

    void layoutSubviews() override;

    // A finger on the page is the engine's mouse: the screen takes every pointer event and hands
    // it to the views as touches, so without this no link or button of a page could be pressed.
    void touchesBegan(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesMoved(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    void touchesCancelled(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    void sendMouseEvent(QEvent::Type type, const QList<UITouch*>& touches);

    std::unique_ptr<zq_web_engine::Page> m_page;
    ZqWebViewDelegate* m_delegate = nullptr; // not owned
    bool m_loading = false;
};
