#include "foundation_sdk/ui/ZEBViewFrame.h"

#include "uikit/UIScrollView.h"

namespace {

QPointF scrollOffsetOf(const UIView* view)
{
    if (const auto* scroll = dynamic_cast<const UIScrollView*>(view))
        return scroll->contentOffset();
    return QPointF();
}

// The sum of the frame origins of the view and all its ancestors, less (when asked) the content
// offset of every scroll view in that chain.
QPointF originOnScreen(const UIView* view, bool lessScrollOffsets)
{
    QPointF origin;
    for (const UIView* v = view; v; v = v->superview()) {
        origin += v->frame().topLeft();
        if (lessScrollOffsets)
            origin -= scrollOffsetOf(v);
    }
    return origin;
}

template<typename Edit>
void editFrame(UIView* view, Edit edit)
{
    QRectF frame = view->frame();
    edit(frame);
    view->setFrame(frame);
}

} // namespace

qreal left(const UIView* view) { return view->frame().x(); }
void setLeft(UIView* view, qreal x) { editFrame(view, [x](QRectF& f) { f.moveLeft(x); }); }
qreal top(const UIView* view) { return view->frame().y(); }
void setTop(UIView* view, qreal y) { editFrame(view, [y](QRectF& f) { f.moveTop(y); }); }
qreal right(const UIView* view) { return view->frame().x() + view->frame().width(); }
void setRight(UIView* view, qreal right) { editFrame(view, [right](QRectF& f) { f.moveLeft(right - f.width()); }); }
qreal bottom(const UIView* view) { return view->frame().y() + view->frame().height(); }
void setBottom(UIView* view, qreal bottom) { editFrame(view, [bottom](QRectF& f) { f.moveTop(bottom - f.height()); }); }
qreal centerX(const UIView* view) { return view->center().x(); }
void setCenterX(UIView* view, qreal x) { view->setCenter(QPointF(x, view->center().y())); }
qreal centerY(const UIView* view) { return view->center().y(); }
void setCenterY(UIView* view, qreal y) { view->setCenter(QPointF(view->center().x(), y)); }
qreal width(const UIView* view) { return view->frame().width(); }
void setWidth(UIView* view, qreal width) { editFrame(view, [width](QRectF& f) { f.setWidth(width); }); }
qreal height(const UIView* view) { return view->frame().height(); }
void setHeight(UIView* view, qreal height) { editFrame(view, [height](QRectF& f) { f.setHeight(height); }); }
QPointF origin(const UIView* view) { return view->frame().topLeft(); }
void setOrigin(UIView* view, const QPointF& origin) { editFrame(view, [origin](QRectF& f) { f.moveTopLeft(origin); }); }
QSizeF size(const UIView* view) { return view->frame().size(); }
void setSize(UIView* view, const QSizeF& size) { editFrame(view, [size](QRectF& f) { f.setSize(size); }); }

qreal screenX(const UIView* view) { return originOnScreen(view, false).x(); }
qreal screenY(const UIView* view) { return originOnScreen(view, false).y(); }
qreal screenViewX(const UIView* view) { return originOnScreen(view, true).x(); }
qreal screenViewY(const UIView* view) { return originOnScreen(view, true).y(); }

QRectF screenFrame(const UIView* view)
{
    return QRectF(originOnScreen(view, true), size(view));
}

bool zeb_isLandscape(int orientation)
{
    return orientation == UIInterfaceOrientationLandscapeLeft || orientation == UIInterfaceOrientationLandscapeRight;
}

qreal orientationWidth(const UIView* view)
{
    return zeb_isLandscape(kZEBStatusBarOrientation) ? height(view) : width(view);
}

qreal orientationHeight(const UIView* view)
{
    return zeb_isLandscape(kZEBStatusBarOrientation) ? width(view) : height(view);
}
