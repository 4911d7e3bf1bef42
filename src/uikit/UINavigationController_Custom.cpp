// Pushes and pops run by the delegate's animation object (and a pop by its interaction
// controller) in place of the standard slide.
#include "uikit/UINavigationController.h"

#include "uikit/UITabBarController.h"
#include "uikit/detail/ContainerView.h"
#include "uikit/detail/CustomTransition.h"

#include "platform/Log.h"

bool UINavigationController::startCustomTransition()
{
    const Transition& t = *m_transition;
    if (!m_delegate || !m_navView || !t.from || !t.to || t.from == t.to)
        return false;
    const auto operation = t.isPop ? UINavigationControllerOperation::Pop : UINavigationControllerOperation::Push;
    UIViewControllerAnimatedTransitioningPtr animator = m_delegate->animationControllerForOperation(this, operation, t.from, t.to);
    if (!animator)
        return false;
    UIViewControllerInteractiveTransitioningPtr interaction =
        t.isPop ? m_delegate->interactionControllerForAnimationController(this, animator) : nullptr;

    // Both screens at rest in a view of their own below the bar, the arriving one underneath.
    auto* container = new UIView(m_navView->bounds());
    container->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_navView->insertSubviewBelow(container, m_navigationBar);
    const QRectF content = contentFrame();
    UIView* fromView = t.from->view();
    UIView* toView = t.to->view();
    UIView::performWithoutAnimation([&] {
        fromView->setFrame(content);
        toView->setFrame(content);
    });
    container->addSubview(toView);
    container->addSubview(fromView);
    // The tab bar does not slide with the animation: one that comes back with the arriving
    // screen shows from the start, one that goes stays until the end.
    if (t.movesTabBar) {
        if (UITabBarController* tabs = owningTabBarController())
            tabs->setTabBarShift(this, 0);
    }

    UIViewControllerContextTransitioning::Setup setup;
    setup.containerView = container;
    setup.from = {t.from, fromView, content, {}};
    setup.to = {t.to, toView, {}, content};
    setup.animator = std::move(animator);
    QPointer<UINavigationController> guard = this;
    auto custom = detail::CustomTransition::start(setup, std::move(interaction), [guard](bool didComplete) {
        if (guard)
            guard->endCustomTransition(didComplete);
    });
    if (!custom->isFinished())
        m_customTransition = std::move(custom);
    return true;
}

void UINavigationController::endCustomTransition(bool didComplete)
{
    m_customTransition.reset();
    if (!m_transition)
        return;
    const Transition& t = *m_transition;
    if (!didComplete && !t.isPop) {
        LOG_WARN("a push cannot be cancelled; it completes");
        didComplete = true;
    }
    UIViewController* shown = didComplete ? t.to : t.from;
    UIViewController* gone = didComplete ? t.from : t.to;
    // The screens leave the container view, which goes with the transition.
    if (gone && gone->isViewLoaded())
        gone->view()->removeFromSuperview();
    if (shown && m_navView) {
        shown->view()->setFrame(contentFrame());
        m_navView->insertSubviewBelow(shown->view(), m_navigationBar);
    }
    if (didComplete)
        endTransition();
    else
        endCancelledPop();
}
