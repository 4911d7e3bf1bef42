#include "shell/browser/ZqWebRotation.h"

#include <algorithm>
#include <cmath>

namespace zq_web_rotation {

namespace {

// a / b, or `fallback` for an empty divisor: a page that has not laid out yet has no size, and
// its rotation must not turn the offsets into NaN.
double ratio(double a, double b, double fallback = 0)
{
    return b == 0 ? fallback : a / b;
}

} // namespace

bool isLandscape(ZqInterfaceOrientation orientation)
{
    return orientation == ZqInterfaceOrientation::LandscapeLeft || orientation == ZqInterfaceOrientation::LandscapeRight;
}

QRectF rectForVisibleRegionOfWebViewAnimatingToOrientation(ZqInterfaceOrientation orientation, bool dynamic,
                                                           const QPointF& offset, const QSizeF& boundsSize,
                                                           double contentHeight, double topInset)
{
    const double ox = offset.x();
    const double oy = offset.y();
    const double width = boundsSize.width();
    const double height = boundsSize.height();
    if (isLandscape(orientation)) {
        if (oy < kEpsilon)
            return QRectF(ox, 0, width, height - std::max(oy + topInset, 0.0));
        const double visibleHeight = oy + height > contentHeight ? contentHeight - oy : height;
        return QRectF(ox, oy, width, visibleHeight);
    }
    if (dynamic) {
        const double y = oy + width > contentHeight ? contentHeight - width : oy;
        return QRectF(ox, y, width, width);
    }
    const double regionHeight = ratio(width * width, height);
    double y = oy + height / 2 - regionHeight / 2;
    if (y < 0)
        y = 0;
    else if (y + regionHeight > contentHeight)
        y = contentHeight - regionHeight;
    return QRectF(ox, y, width, regionHeight);
}

ZqRotationSnapshotPlacement snapshotPlacementBeforeRotation(ZqInterfaceOrientation orientation, bool dynamic,
                                                            const ZqWebViewState& state, const QRectF& region,
                                                            const QSizeF& imageSize, double currentOffsetY,
                                                            double contentHeight)
{
    const double oy = state.contentOffset.y();
    const double top = state.topEdgeInset;
    ZqRotationSnapshotPlacement placement;
    if (isLandscape(orientation)) {
        placement.contentMode = dynamic ? UIViewContentMode::Top : UIViewContentMode::ScaleAspectFill;
        placement.pageBackgroundBehind = dynamic;
        placement.frame = QRectF(0, oy < 0 ? -oy : 0, region.width(), region.height());
        return placement;
    }
    if (dynamic) {
        placement.pageBackgroundBehind = true;
        placement.contentMode = state.frameSize.width() + currentOffsetY > contentHeight ? UIViewContentMode::BottomLeft
                                                                                         : UIViewContentMode::TopLeft;
        placement.frame = QRectF(0, 0, region.width(), region.height());
        return placement;
    }
    const double halfFrame = state.frameSize.height() / 2;
    double y;
    if (oy + top <= kEpsilon)
        y = top;
    else if (oy + halfFrame - region.height() / 2 < -top)
        y = -oy;
    else if (oy + halfFrame + region.height() / 2 > state.contentSize.height())
        y = state.contentSize.height() - oy - imageSize.height();
    else
        y = halfFrame - imageSize.height() / 2;
    placement.contentMode = UIViewContentMode::ScaleAspectFill;
    placement.frame = QRectF(0, y, imageSize.width(), imageSize.height());
    return placement;
}

QRectF snapshotFrameDuringRotation(ZqInterfaceOrientation orientation, bool dynamic, const ZqWebViewState& state,
                                   const QRectF& newBounds, const QRectF& webViewFrame, const QSizeF& snapshotSize,
                                   double rootViewWidth, double topInset, double bottomInset)
{
    const double oy = state.contentOffset.y();
    double bx = newBounds.x();
    double by = newBounds.y();
    const double bw = newBounds.width();
    const double bh = newBounds.height();
    if (dynamic) {
        if (oy < 0) {
            if (isLandscape(orientation))
                by += -oy - (state.topEdgeInset - topInset);
            else
                by -= state.topEdgeInset - topInset;
        }
        if (!isLandscape(orientation))
            bx = std::floor(rootViewWidth / 2) - snapshotSize.width() / 2;
        return QRectF(bx, by, bw, bh);
    }
    const double scaledHeight = ratio(snapshotSize.height(), snapshotSize.width()) * bw;
    if (oy + state.topEdgeInset > kEpsilon) {
        const double visibleHeight = ratio(webViewFrame.height(), webViewFrame.width()) * bh;
        const double centre = oy + state.frameSize.height() / 2;
        if (centre - visibleHeight / 2 < -state.topEdgeInset)
            by = topInset;
        else if (centre + visibleHeight / 2 > state.contentSize.height())
            by = webViewFrame.bottom() - (scaledHeight + bottomInset);
        else {
            by = bh / 2 - scaledHeight / 2;
            if (oy < 0)
                by += -oy * ratio(state.frameSize.height(), state.frameSize.width());
        }
    } else {
        by = topInset;
    }
    return QRectF(bx, by, bw, scaledHeight);
}

double restoredZoomScale(const ZqWebViewState& state, double currentMinimumZoomScale)
{
    return ratio(state.zoomScale, state.minimumZoomScale, 1) * currentMinimumZoomScale;
}

QPointF restoredContentOffset(bool dynamic, const ZqWebViewState& state, const ZqRotatedPage& page)
{
    double x = state.contentOffset.x();
    double y = state.contentOffset.y();
    const double contentWidth = page.contentSize.width();
    const double contentHeight = page.contentSize.height();
    const double frameHeight = page.webViewFrame.height();
    if (dynamic) {
        y += state.topEdgeInset - page.topInset;
    } else {
        const double scale = ratio(contentWidth, state.contentSize.width(), 1);
        if (y + state.topEdgeInset <= kEpsilon) {
            y = -page.topInset;
        } else if (page.portrait) {
            const double halfVisible = ratio(state.frameSize.width(), state.frameSize.height()) * page.webViewBoundsHeight / 2;
            if (halfVisible + y + state.frameSize.height() / 2 > state.contentSize.height())
                y = contentHeight - frameHeight + page.topInset;
            else
                y = y * scale - (frameHeight / 2 - scale * state.frameSize.height() / 2);
        } else {
            y = y * scale + (page.snapshotHeight / 2 - frameHeight / 2);
        }
        x *= scale;
    }
    x = std::min(std::max(x, -page.leftInset), contentWidth - page.webViewFrame.width());
    y = std::min(std::max(y, -page.topInset), contentHeight - (frameHeight - page.bottomInset));
    return QPointF(x, y);
}

} // namespace zq_web_rotation
