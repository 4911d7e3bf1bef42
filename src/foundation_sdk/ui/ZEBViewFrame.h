#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class UIView;

// Reads and writes of one part of a view's frame (or centre), leaving the rest as it is, and
// where a view lies on the screen. Main thread.
qreal left(const UIView* view);
void setLeft(UIView* view, qreal x);
qreal top(const UIView* view);
void setTop(UIView* view, qreal y);
// x + width; setting it moves x so the right edge lands there.
qreal right(const UIView* view);
void setRight(UIView* view, qreal right);
qreal bottom(const UIView* view);
void setBottom(UIView* view, qreal bottom);
qreal centerX(const UIView* view);
void setCenterX(UIView* view, qreal x);
qreal centerY(const UIView* view);
void setCenterY(UIView* view, qreal y);
qreal width(const UIView* view);
void setWidth(UIView* view, qreal width);
qreal height(const UIView* view);
void setHeight(UIView* view, qreal height);
QPointF origin(const UIView* view);
void setOrigin(UIView* view, const QPointF& origin);
QSizeF size(const UIView* view);
void setSize(UIView* view, const QSizeF& size);

// The sum of left (top) over the view and all its ancestors.
qreal screenX(const UIView* view);
qreal screenY(const UIView* view);
// The same less the content offset of every scroll view in that chain, the view included.
qreal screenViewX(const UIView* view);
qreal screenViewY(const UIView* view);
QRectF screenFrame(const UIView* view);

// Interface orientations as the platform numbers them: 3 and 4 are landscape, others portrait.
enum UIInterfaceOrientation : int {
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeLeft = 3,
    UIInterfaceOrientationLandscapeRight = 4,
};

// The frame's width (height) in the status bar's orientation: the application always stands
// upright, so these are the frame's own width and height.
qreal orientationWidth(const UIView* view);
qreal orientationHeight(const UIView* view);
// Whether the interface orientation is a landscape one.
bool zeb_isLandscape(int orientation);
// The status bar's orientation: the application runs upright only.
inline constexpr int kZEBStatusBarOrientation = UIInterfaceOrientationPortrait;
