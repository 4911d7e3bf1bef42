#include "shell/browser/ZqWebView.h"

#include "shell/browser/detail/ZqWebEngine.h"

#include "platform/NotificationCenter.h"

#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

namespace {

ZqWebViewNavigationType navigationTypeOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return ZqWebViewNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return ZqWebViewNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return ZqWebViewNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload: return ZqWebViewNavigationType::Reload;
    default: return ZqWebViewNavigationType::Other;
    }
}

} // namespace

// The engine's page, handing its navigation requests to the view's delegate.
class ZqWebView::Engine final : public QWebEnginePage {
public:
    explicit Engine(ZqWebView* owner)
        : QWebEnginePage(zq_web_engine::profile(), owner)
        , m_owner(owner)
    {
    }

    QWebEngineView* view = nullptr; // owned by the ZqWebView as a child widget

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        ZqWebViewDelegate* delegate = m_owner->m_delegate;
        if (!delegate)
            return true;
        const ZqWebRequest request{url, isMainFrame ? url : this->url()};
        return delegate->shouldStartLoadWithRequest(m_owner, request, navigationTypeOf(type));
    }

private:
    ZqWebView* m_owner; // not owned: it owns this page
};

ZqWebView::ZqWebView(const QRectF& frame)
    : UIView(frame)
    , m_engine(std::make_unique<Engine>(this))
{
    m_engine->view = new QWebEngineView(this);
    m_engine->view->setPage(m_engine.get());
    m_engine->view->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));

    QObject::connect(m_engine.get(), &QWebEnginePage::loadingChanged, this,
                     [this](const QWebEngineLoadingInfo& info) {
                         switch (info.status()) {
                         case QWebEngineLoadingInfo::LoadStartedStatus:
                             m_loading = true;
                             if (m_delegate)
                                 m_delegate->webViewDidStartLoad(this);
                             return;
                         case QWebEngineLoadingInfo::LoadSucceededStatus:
                             m_loading = false;
                             if (m_delegate)
                                 m_delegate->webViewDidFinishLoad(this);
                             return;
                         case QWebEngineLoadingInfo::LoadStoppedStatus:
                         case QWebEngineLoadingInfo::LoadFailedStatus: {
                             m_loading = false;
                             const std::optional<platform::Error> error = zq_web_engine::loadError(info);
                             if (!m_delegate)
                                 return;
                             if (error)
                                 m_delegate->didFailLoadWithError(this, &*error);
                             else
                                 m_delegate->webViewDidFinishLoad(this);
                             return;
                         }
                         }
                     });
    const auto historyChanged = [this] {
        platform::NotificationCenter::defaultCenter().post(kHistoryItemChangedNotification, {}, {}, this);
    };
    QObject::connect(m_engine.get(), &QWebEnginePage::titleChanged, this, historyChanged);
    QObject::connect(m_engine.get(), &QWebEnginePage::urlChanged, this, historyChanged);
}

ZqWebView::~ZqWebView()
{
    m_delegate = nullptr;
    // The page goes before its view, which would otherwise delete it as its child.
    m_engine->view->setPage(nullptr);
    m_engine.reset();
}

void ZqWebView::loadRequest(const QUrl& url)
{
    m_engine->load(url);
}

void ZqWebView::loadHTMLString(const QString& html, const QUrl& baseURL)
{
    m_engine->setHtml(html, baseURL);
}

void ZqWebView::stopLoading()
{
    m_engine->triggerAction(QWebEnginePage::Stop);
}

void ZqWebView::reload()
{
    m_engine->triggerAction(QWebEnginePage::Reload);
}

bool ZqWebView::isLoading() const
{
    return m_loading;
}

bool ZqWebView::canGoBack() const
{
    return m_engine->history()->canGoBack();
}

void ZqWebView::goBack()
{
    m_engine->triggerAction(QWebEnginePage::Back);
}

QUrl ZqWebView::requestURL() const
{
    return m_engine->url();
}

QString ZqWebView::title() const
{
    return m_engine->title();
}

void ZqWebView::evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> callback)
{
    if (!callback) {
        m_engine->runJavaScript(script);
        return;
    }
    // The engine answers only while the page lives, and the page lives no longer than this view.
    m_engine->runJavaScript(script, [callback = std::move(callback)](const QVariant& value) { callback(value); });
}

QWebEnginePage* ZqWebView::page() const
{
    return m_engine.get();
}

QPointF ZqWebView::contentOffset() const
{
    return m_engine->scrollPosition();
}

QSizeF ZqWebView::contentSize() const
{
    return m_engine->contentsSize();
}

void ZqWebView::setContentOffset(const QPointF& offset)
{
    m_engine->runJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(offset.x()).arg(offset.y()));
}

double ZqWebView::zoomScale() const
{
    return m_engine->zoomFactor();
}

void ZqWebView::setZoomScale(double scale)
{
    m_engine->setZoomFactor(std::clamp(scale, kMinimumZoomScale, kMaximumZoomScale));
}

QImage ZqWebView::snapshotOfRect(const QRectF& rect) const
{
    return m_engine->view->grab(rect.toAlignedRect()).toImage();
}

void ZqWebView::layoutSubviews()
{
    m_engine->view->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}
