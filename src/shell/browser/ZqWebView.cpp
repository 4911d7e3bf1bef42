#include "shell/browser/ZqWebView.h"

#include "shell/browser/detail/ZqWebEngineInterface.h"

#include "foundation/network/TrustedCertificates.h"
#include "platform/NotificationCenter.h"

#include "uikit/UITouch.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

// Chromium's net::ERR_ABORTED: a navigation refused or replaced before it committed.
constexpr int kEngineAborted = -3;

// The failure a finished load reports, in the browser's error domains (ZqWebRequest.h); none
// for a load that ended with a page to show (an HTTP error status still shows the server's page).
std::optional<platform::Error> loadError(const zq_web_engine::LoadOutcome& outcome)
{
    using namespace zq_web_errors;
    using Status = zq_web_engine::LoadOutcome::Status;
    if (outcome.status == Status::Stopped)
        return platform::Error::make(kURLDomain, kCancelled, QStringLiteral("cancelled"));
    if (outcome.status != Status::Failed || outcome.httpStatusError)
        return std::nullopt;
    if (outcome.errorCode == kEngineAborted)
        return platform::Error::make(kWebKitDomain, kFrameLoadInterrupted, outcome.errorString);
    return platform::Error::make(kEngineDomain, outcome.errorCode, outcome.errorString);
}

} // namespace

ZqWebView::ZqWebView(const QRectF& frame)
    : UIView(frame)
{
    zq_web_engine::PageEvents events;
    events.shouldStartLoad = [this](const ZqWebRequest& request, ZqWebViewNavigationType type) {
        return !m_delegate || m_delegate->shouldStartLoadWithRequest(this, request, type);
    };
    events.loadStarted = [this] {
        m_loading = true;
        if (m_delegate)
            m_delegate->webViewDidStartLoad(this);
    };
    events.loadFinished = [this](const zq_web_engine::LoadOutcome& outcome) {
        m_loading = false;
        const std::optional<platform::Error> error = loadError(outcome);
        if (!m_delegate)
            return;
        if (error)
            m_delegate->didFailLoadWithError(this, &*error);
        else
            m_delegate->webViewDidFinishLoad(this);
    };
    events.historyChanged = [this] {
        platform::NotificationCenter::defaultCenter().post(kHistoryItemChangedNotification, {}, {}, this);
    };
    events.trustsCertificateChain = [](const QList<QSslCertificate>& chain, const QString& host) {
        return TrustedCertificates::vouchesFor(chain, host);
    };
    m_page = zq_web_engine::engine().makePage(this, std::move(events));
    m_page->widget()->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}

void ZqWebView::touchesBegan(const QList<UITouch*>& touches, UIEvent*)
{
    sendMouseEvent(QEvent::MouseButtonPress, touches);
}

void ZqWebView::touchesMoved(const QList<UITouch*>& touches, UIEvent*)
{
    sendMouseEvent(QEvent::MouseMove, touches);
}

void ZqWebView::touchesEnded(const QList<UITouch*>& touches, UIEvent*)
{
    sendMouseEvent(QEvent::MouseButtonRelease, touches);
}

void ZqWebView::touchesCancelled(const QList<UITouch*>& touches, UIEvent*)
{
    // The page must not be left with its button held.
    sendMouseEvent(QEvent::MouseButtonRelease, touches);
}

void ZqWebView::sendMouseEvent(QEvent::Type type, const QList<UITouch*>& touches)
{
    if (touches.isEmpty() || !m_page)
        return;
    QWidget* view = m_page->widget();
    // The engine reads input on the widget it renders into, once the first page made it.
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    const QPointF at = target->mapFrom(view, touches.first()->locationInView(this));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

ZqWebView::~ZqWebView()
{
    m_delegate = nullptr;
    // The page goes before its widget, which the view deletes with its other children.
    m_page.reset();
}

void ZqWebView::loadRequest(const QUrl& url)
{
    m_page->load(url);
}

void ZqWebView::loadHTMLString(const QString& html, const QUrl& baseURL)
{
    m_page->setHtml(html, baseURL);
}

void ZqWebView::stopLoading()
{
    m_page->stop();
}

void ZqWebView::reload()
{
    m_page->reload();
}

bool ZqWebView::isLoading() const
{
    return m_loading;
}

bool ZqWebView::canGoBack() const
{
    return m_page->canGoBack();
}

void ZqWebView::goBack()
{
    m_page->goBack();
}

QUrl ZqWebView::requestURL() const
{
    return m_page->url();
}

QString ZqWebView::title() const
{
    return m_page->title();
}

void ZqWebView::evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> callback)
{
    m_page->runJavaScript(script, std::move(callback));
}

zq_web_engine::Page& ZqWebView::page() const
{
    return *m_page;
}

QPointF ZqWebView::contentOffset() const
{
    return m_page->scrollPosition();
}

QSizeF ZqWebView::contentSize() const
{
    return m_page->contentsSize();
}

void ZqWebView::setContentOffset(const QPointF& offset)
{
    m_page->runJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(offset.x()).arg(offset.y()), {});
}

double ZqWebView::zoomScale() const
{
    return m_page->zoomFactor();
}

void ZqWebView::setZoomScale(double scale)
{
    m_page->setZoomFactor(std::clamp(scale, kMinimumZoomScale, kMaximumZoomScale));
}

QImage ZqWebView::snapshotOfRect(const QRectF& rect) const
{
    return m_page->widget()->grab(rect.toAlignedRect()).toImage();
}

void ZqWebView::layoutSubviews()
{
    m_page->widget()->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}
