// The browser's rotation: a still picture of the visible part of the page stands in for the
// hidden web view while the page reflows, and the page is scrolled back to that part after.
#include "shell/browser/ZqWebViewController.h"

#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

#include <QPainter>

void ZqWebViewController::willRotateToInterfaceOrientation(ZqInterfaceOrientation orientation, double /*duration*/)
{
    using namespace zq_web_rotation;
    removeRotationSnapshot();
    if (!m_webView || !isViewLoaded())
        return;
    m_interfaceOrientation = orientation;
    // The desktop page has no content insets: its scroll area is the whole web view.
    m_webViewState = ZqWebViewState{
        .frameSize = m_webView->frame().size(),
        .contentSize = m_webView->contentSize(),
        .contentOffset = m_webView->contentOffset(),
        .zoomScale = m_webView->zoomScale(),
        .minimumZoomScale = ZqWebView::kMinimumZoomScale,
        .maximumZoomScale = ZqWebView::kMaximumZoomScale,
        .topEdgeInset = 0,
        .bottomEdgeInset = 0,
    };
    const ZqWebViewState& state = m_webViewState;
    const QRectF region = rectForVisibleRegionOfWebViewAnimatingToOrientation(
        orientation, m_pageAppearance->widthIsDynamic, state.contentOffset, m_webView->bounds().size(),
        state.contentSize.height(), state.topEdgeInset);

    // The picture, opaque: the root view's background with the page's region drawn over it; at
    // the screen's scale for landscape, where it is shown unscaled.
    const qreal scale = isLandscape(orientation) ? UIScreen::mainScreen()->scale() : 1;
    const QImage page = m_webView->snapshotOfRect(region.translated(-state.contentOffset));
    QImage picture((region.size() * scale).toSize(), QImage::Format_RGB32);
    picture.fill(view()->backgroundColor().isValid() ? view()->backgroundColor() : QColor(Qt::white));
    if (!page.isNull()) {
        QPainter painter(&picture);
        painter.scale(scale, scale);
        painter.drawImage(QRectF(QPointF(0, 0), region.size()), page);
    }
    const ZqRotationSnapshotPlacement placement = snapshotPlacementBeforeRotation(
        orientation, m_pageAppearance->widthIsDynamic, state, region, region.size(), m_webView->contentOffset().y(),
        m_webView->contentSize().height());
    auto* snapshot = new UIImageView(UIImage(std::move(picture), scale));
    snapshot->setContentMode(placement.contentMode);
    if (placement.pageBackgroundBehind)
        snapshot->setBackgroundColor(m_pageAppearance->backgroundColor);
    snapshot->setFrame(placement.frame);
    view()->insertSubviewAbove(snapshot, m_webView);
    m_webViewRotationSnapshot = snapshot;
    m_webView->setHidden(true);
}

void ZqWebViewController::willAnimateRotationToInterfaceOrientation(ZqInterfaceOrientation orientation, double duration)
{
    if (m_decoratorController)
        m_decoratorController->willAnimateRotationToInterfaceOrientation(orientation, duration);
    if (!m_webViewRotationSnapshot || !m_webView)
        return;
    m_webViewRotationSnapshot->setFrame(zq_web_rotation::snapshotFrameDuringRotation(
        orientation, m_pageAppearance->widthIsDynamic, m_webViewState, m_webView->bounds(), m_webView->frame(),
        m_webViewRotationSnapshot->frame().size(), view()->bounds().width(), 0, 0));
}

void ZqWebViewController::didRotateFromInterfaceOrientation(ZqInterfaceOrientation /*fromOrientation*/)
{
    using namespace zq_web_rotation;
    if (!m_webViewRotationSnapshot || !m_webView)
        return;
    m_webView->setZoomScale(restoredZoomScale(m_webViewState, ZqWebView::kMinimumZoomScale));
    m_webView->setHidden(false);
    const ZqRotatedPage page{
        .contentSize = m_webView->contentSize(),
        .webViewFrame = m_webView->frame(),
        .webViewBoundsHeight = m_webView->bounds().height(),
        .portrait = !isLandscape(m_interfaceOrientation),
        .snapshotHeight = m_webViewRotationSnapshot->frame().height(),
    };
    m_webView->setContentOffset(restoredContentOffset(m_pageAppearance->widthIsDynamic, m_webViewState, page));
    removeRotationSnapshot();
}

void ZqWebViewController::removeRotationSnapshot()
{
    if (!m_webViewRotationSnapshot)
        return;
    m_webViewRotationSnapshot->removeFromSuperview();
    delete m_webViewRotationSnapshot.data();
}

void ZqWebViewController::refreshPageAppearance()
{
    // The engine answers what is pending when the page goes, which is after this controller's
    // own part is destroyed: the answers hold the appearance weakly, not the controller.
    const std::weak_ptr<PageAppearance> appearance = m_pageAppearance;
    webViewPageWidthIsDynamic([appearance](bool dynamic) {
        if (const auto target = appearance.lock())
            target->widthIsDynamic = dynamic;
    });
    webViewPageBackgroundColor([appearance](QColor colour) {
        if (const auto target = appearance.lock())
            target->backgroundColor = colour;
    });
}
