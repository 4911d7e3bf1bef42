#include "ui_framework/transition/FadeOutAnimation.h"

#include "uikit/UIView.h"

#include <QPainterPath>

namespace {

constexpr qreal kStartScale = 0.95;

} // namespace

void FadeOutAnimation::animateTransition(const UIViewControllerContextTransitioningPtr& context, UIViewController* fromVC,
                                         UIViewController* /*toVC*/, UIView* fromView, UIView* toView)
{
    if (!context)
        return;
    if (!fromView || !toView) {
        // Nothing to move: the transition must still end.
        context->completeTransition(!context->transitionWasCancelled());
        return;
    }
    const QRectF end = prepareBackNavigation(context, fromVC, fromView, toView);
    toView->setTransform(QTransform::fromScale(kStartScale, kStartScale));
    CALayer* layer = fromView->layer();
    layer->setShadowOffset(QSizeF(1, 1));
    layer->setShadowRadius(5);
    layer->setShadowOpacity(1);
    layer->setShadowColor(Qt::black);
    QPainterPath outline;
    outline.addRect(fromView->bounds());
    layer->setShadowPath(outline);
    animateLinearly(context, [fromView, toView, end] {
        fromView->setFrame(end);
        toView->setTransform(QTransform());
        toView->setAlpha(1);
    });
}
