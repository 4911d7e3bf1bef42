// A dismissal run by the dismissed controller's animation object (and interaction controller)
// in place of the slide down.
#include "uikit/UIViewController.h"

#include "uikit/UIView.h"
#include "uikit/UIViewControllerTransitioning.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/ContainerView.h"
#include "uikit/detail/CustomTransition.h"

void UIViewController::startCustomDismissal(UIViewController* topmost, const UIViewControllerAnimatedTransitioningPtr& animator,
                                            DismissalPlaces places, std::function<void()> completion)
{
    // Both views in a view of their own where the dismissed one was, the covered one underneath.
    UIView* topView = topmost->m_view.data();
    UIView* place = topView->superview();
    auto* container = new detail::ContainerView(place->bounds());
    container->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    place->insertSubview(container, place->subviews().indexOf(topView));
    container->addSubview(topView);
    UIView* hostView = m_view.data();
    QRectF hostFrame;
    if (hostView) {
        hostFrame = hostView->superview() ? hostView->superview()->convertRectToView(hostView->frame(), container) : hostView->frame();
        container->insertSubview(hostView, 0);
        hostView->setFrame(hostFrame);
    }

    UIViewControllerContextTransitioning::Setup setup;
    setup.containerView = container;
    setup.from = {topmost, topView, topView->frame(), {}};
    setup.to = {this, hostView, {}, hostFrame};
    setup.animator = animator;
    UIViewControllerInteractiveTransitioningPtr interaction =
        topmost->m_transitioningDelegate ? topmost->m_transitioningDelegate->interactionControllerForDismissal(animator) : nullptr;
    QPointer<UIViewController> guardHost = this;
    QPointer<UIViewController> guardTop = topmost;
    auto custom = detail::CustomTransition::start(
        setup, std::move(interaction),
        [guardHost, guardTop, places = std::move(places), completion = std::move(completion)](bool didComplete) mutable {
            if (guardHost)
                guardHost->customDismissalDidEnd(didComplete, guardTop, places, std::move(completion));
        });
    if (!custom->isFinished())
        m_customDismissal = std::move(custom);
}

void UIViewController::customDismissalDidEnd(bool didComplete, UIViewController* topmost, const DismissalPlaces& places,
                                             std::function<void()> completion)
{
    m_customDismissal.reset();
    // The covered view back where the standard dismissal puts it.
    if (UIView* hostView = m_view.data()) {
        if (places.coveredSuperview) {
            places.coveredSuperview->insertSubview(hostView, places.coveredIndex);
            hostView->setFrame(places.coveredFrame);
        } else {
            hostView->removeFromSuperview();
        }
    }
    if (didComplete) {
        dismissalDidEnd(topmost, std::move(completion));
        return;
    }
    // Given up: the presented screen covers the window again and the dismissal never happened.
    if (UIView* topView = topmost ? topmost->m_view.data() : nullptr) {
        UIView* container = topView->superview();
        UIView* place = container ? container->superview() : nullptr;
        if (place)
            place->insertSubview(topView, place->subviews().indexOf(container));
        topView->setFrame(places.presentedFrame);
    }
    if (UIView* hostView = m_view.data(); hostView && places.coveredSuperview) {
        m_coveredViewSuperview = places.coveredSuperview;
        m_coveredViewIndex = places.coveredIndex;
        hostView->removeFromSuperview();
    }
    for (UIViewController* c = m_presented; c; c = c->m_presented)
        c->m_beingDismissed = false;
    // The screen that was coming turns back, then the one that was going stays.
    if (places.hostAppears) {
        beginAppearanceTransition(false, true);
        endAppearanceTransition();
    }
    if (topmost) {
        topmost->beginAppearanceTransition(true, true);
        topmost->endAppearanceTransition();
    }
}
