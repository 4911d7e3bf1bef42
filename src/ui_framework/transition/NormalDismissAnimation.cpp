#include "ui_framework/transition/NormalDismissAnimation.h"

#include "uikit/UIScreen.h"
#include "uikit/UIView.h"

void NormalDismissAnimation::animateTransition(const UIViewControllerContextTransitioningPtr& context, UIViewController* fromVC,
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
    const QRectF rest = toView->frame();
    toView->setFrame(rest.translated(-UIScreen::mainScreen()->bounds().width() / 2, 0));
    animateLinearly(context, [fromView, toView, end, rest] {
        fromView->setFrame(end);
        toView->setFrame(rest);
        toView->setAlpha(1);
    });
}
