#include "ui_framework/transition/BaseReversibleAnimation.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIView.h"

double BaseReversibleAnimation::transitionDuration(const UIViewControllerContextTransitioningPtr& /*context*/) const
{
    return m_duration;
}

void BaseReversibleAnimation::animateTransition(const UIViewControllerContextTransitioningPtr& context)
{
    if (!context)
        return;
    animateTransition(context, context->viewControllerForKey(UITransitionContextKey::From),
                      context->viewControllerForKey(UITransitionContextKey::To), context->viewForKey(UITransitionContextKey::From),
                      context->viewForKey(UITransitionContextKey::To));
}

void BaseReversibleAnimation::animateTransition(const UIViewControllerContextTransitioningPtr& /*context*/, UIViewController* /*fromVC*/,
                                                UIViewController* /*toVC*/, UIView* /*fromView*/, UIView* /*toView*/)
{
}

std::unique_ptr<UIView> BaseReversibleAnimation::createSnapshots(UIView* view, bool afterScreenUpdates, qreal alpha)
{
    if (!view)
        return nullptr;
    if (afterScreenUpdates)
        view->layoutIfNeeded();
    const UIImage picture(view->snapshotImage(), UIScreen::mainScreen()->scale());
    auto snapshot = std::make_unique<UIImageView>(picture);
    snapshot->setFrame(QRectF(QPointF(0, 0), view->bounds().size()));
    snapshot->setAlpha(alpha);
    return snapshot;
}

QRectF BaseReversibleAnimation::prepareBackNavigation(const UIViewControllerContextTransitioningPtr& context, UIViewController* fromVC,
                                                      UIView* fromView, UIView* toView)
{
    const QRectF end = context->initialFrameForViewController(fromVC).translated(UIScreen::mainScreen()->bounds().width(), 0);
    UIView* container = context->containerView();
    container->addSubview(toView);
    container->sendSubviewToBack(toView);
    container->bringSubviewToFront(fromView);
    return end;
}

void BaseReversibleAnimation::animateLinearly(const UIViewControllerContextTransitioningPtr& context,
                                              const std::function<void()>& changes) const
{
    UIView::animate(transitionDuration(context), 0, UIViewAnimationOption::CurveLinear, changes,
                    [context](bool /*finished*/) { context->completeTransition(!context->transitionWasCancelled()); });
}
