#pragma once

#include "shell/browser/ZqWebViewDecorator.h"

#include "uikit/UIGeometry.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The geometry of a web view recorded just before a rotation: its frame size, its page's
// content size, offset and zoom, and the top and bottom content insets.
struct ZqWebViewState {
    QSizeF frameSize;
    QSizeF contentSize;
    QPointF contentOffset;
    double zoomScale = 1;
    double minimumZoomScale = 1;
    double maximumZoomScale = 1;
    double topEdgeInset = 0;
    double bottomEdgeInset = 0;
};

// How the still picture of the page that stands in for the web view during a rotation is
// placed: its frame in the browser's root view, its content mode, and whether the page's own
// background colour shows behind it.
struct ZqRotationSnapshotPlacement {
    QRectF frame;
    UIViewContentMode contentMode = UIViewContentMode::ScaleAspectFill;
    bool pageBackgroundBehind = false;
};

// The arithmetic that keeps the visible part of a page in place while the device rotates: the
// page reflows once, out of sight, behind a picture of what was visible. Pure functions; a page
// is "dynamic" when its viewport follows the device width. Coordinates are points.
namespace zq_web_rotation {

// Offsets this close to 0 count as the top of the page (2^-23).
inline constexpr double kEpsilon = 1.1920928955078125e-7;

bool isLandscape(ZqInterfaceOrientation orientation);

// The part of the page to picture before rotating to `orientation`, in page coordinates, from
// the current offset, the web view's bounds size, the content height and the top inset.
QRectF rectForVisibleRegionOfWebViewAnimatingToOrientation(ZqInterfaceOrientation orientation, bool dynamic,
                                                           const QPointF& offset, const QSizeF& boundsSize,
                                                           double contentHeight, double topInset);

// Where the picture of `region` (an image of `imageSize`) goes before the rotation starts.
// `currentOffsetY` and `contentHeight` are the page's at that moment.
ZqRotationSnapshotPlacement snapshotPlacementBeforeRotation(ZqInterfaceOrientation orientation, bool dynamic,
                                                            const ZqWebViewState& state, const QRectF& region,
                                                            const QSizeF& imageSize, double currentOffsetY,
                                                            double contentHeight);

// The picture's frame inside the rotation's animation, from the web view's new bounds and
// frame, the picture's size, the root view's width and the current top and bottom insets.
QRectF snapshotFrameDuringRotation(ZqInterfaceOrientation orientation, bool dynamic, const ZqWebViewState& state,
                                   const QRectF& newBounds, const QRectF& webViewFrame, const QSizeF& snapshotSize,
                                   double rootViewWidth, double topInset, double bottomInset);

// The zoom to restore after the rotation: the recorded zoom relative to the recorded minimum,
// applied to the new minimum.
double restoredZoomScale(const ZqWebViewState& state, double currentMinimumZoomScale);

// What the page looks like once the rotation is over.
struct ZqRotatedPage {
    QSizeF contentSize;
    QRectF webViewFrame;
    double webViewBoundsHeight = 0;
    double leftInset = 0;
    double topInset = 0;
    double bottomInset = 0;
    bool portrait = true;      // the controller's orientation now
    double snapshotHeight = 0; // the picture that stood in
};

// The offset that shows again what was visible before the rotation, kept inside the page.
QPointF restoredContentOffset(bool dynamic, const ZqWebViewState& state, const ZqRotatedPage& page);

} // namespace zq_web_rotation
