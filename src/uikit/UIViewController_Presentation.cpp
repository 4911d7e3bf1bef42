// Modal presentation: a presented controller covers the whole window of the controller that
// presents it; the covered view leaves the window until the dismissal puts it back.
#include "uikit/UIViewController.h"

#include "uikit/UIView.h"
#include "uikit/UIViewControllerTransitioning.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/CustomTransition.h"
#include "uikit/detail/ViewTransition.h"

#include "platform/Log.h"
#include "platform/SoftAssert.h"

namespace {

constexpr double kModalTransitionDuration = 0.4;

} // namespace

UIViewController* UIViewController::presentedViewController() const
{
    const UIViewController* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return top->m_presented;
}

UIViewController* UIViewController::presentingViewController() const
{
    const UIViewController* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return top->m_presenting;
}

void UIViewController::finishPresentationTransition()
{
    // Anything still sliding in the chain this controller belongs to ends now.
    UIViewController* bottom = outermostAncestor();
    while (bottom->m_presenting)
        bottom = bottom->m_presenting->outermostAncestor();
    for (UIViewController* c = bottom; c; c = c->m_presented) {
        if (auto transition = c->m_presentationTransition)
            transition->finish();
        if (auto custom = c->m_customDismissal)
            custom->finish();
    }
}

void UIViewController::presentViewController(UIViewController* controller, bool animated, std::function<void()> completion)
{
    if (!controller)
        return;
    finishPresentationTransition();
    UIViewController* host = outermostAncestor();
    if (!TV_ASSERT(controller != host && !controller->isOwnedByContainer()))
        return;
    if (host->m_presented) {
        LOG_WARN("a controller that already presents one cannot present another");
        return;
    }
    UIView* coveredView = host->m_view.data();
    UIWindow* window = coveredView ? coveredView->window() : nullptr;
    if (!window) {
        LOG_WARN("a controller whose view is in no window cannot present");
        return;
    }
    host->m_presented = controller;
    controller->m_presenting = host;
    controller->m_beingPresented = true;
    UIView* presentedView = controller->view();
    const bool hostShown = host->m_appearance == Appearance::Appeared || host->m_appearance == Appearance::Appearing;
    host->beginAppearanceTransition(false, animated);
    if (hostShown)
        controller->beginAppearanceTransition(true, animated);

    const QRectF frame = window->bounds();
    presentedView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    presentedView->setFrame(animated ? frame.translated(0, frame.height()) : frame);
    window->addSubview(presentedView);

    QPointer<UIViewController> guardHost = host;
    QPointer<UIViewController> guardPresented = controller;
    auto transition = detail::ViewTransition::start(
        animated ? kModalTransitionDuration : 0, {presentedView}, [presentedView, frame] { presentedView->setFrame(frame); },
        [guardHost, guardPresented, coveredView = QPointer<UIView>(coveredView), completion = std::move(completion)]() mutable {
            if (guardHost && guardPresented && guardHost->m_presented == guardPresented)
                guardHost->presentationDidEnd(guardPresented, coveredView, std::move(completion));
        });
    if (!transition->isFinished())
        host->m_presentationTransition = std::move(transition);
}

void UIViewController::presentationDidEnd(UIViewController* presented, UIView* coveredView, std::function<void()> completion)
{
    m_presentationTransition.reset();
    presented->endAppearanceTransition();
    // A full-window presentation takes the covered view out of the window.
    if (coveredView && coveredView->superview()) {
        m_coveredViewSuperview = coveredView->superview();
        m_coveredViewIndex = coveredView->superview()->subviews().indexOf(coveredView);
        coveredView->removeFromSuperview();
    }
    endAppearanceTransition();
    presented->m_beingPresented = false;
    if (completion)
        completion();
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    finishPresentationTransition();
    UIViewController* host = outermostAncestor();
    if (!host->m_presented)
        host = host->m_presenting;
    if (!host || !host->m_presented)
        return;
    UIViewController* topmost = host->m_presented;
    while (topmost->m_presented)
        topmost = topmost->m_presented;
    for (UIViewController* c = host->m_presented; c; c = c->m_presented)
        c->m_beingDismissed = true;

    UIView* topView = topmost->m_view.data();
    UIViewControllerAnimatedTransitioningPtr animator;
    if (animated && topView && topView->window() && topmost->m_transitioningDelegate)
        animator = topmost->m_transitioningDelegate->animationControllerForDismissedController(topmost);
    DismissalPlaces places{host->m_coveredViewSuperview, host->m_coveredViewIndex,
                           host->m_view ? host->m_view->frame() : QRectF(), topView ? topView->frame() : QRectF()};
    if (UIView* hostView = host->m_view.data(); hostView && host->m_coveredViewSuperview) {
        host->m_coveredViewSuperview->insertSubview(hostView, host->m_coveredViewIndex);
        host->m_coveredViewSuperview.clear();
    }
    const bool topShown = topmost->m_appearance == Appearance::Appeared || topmost->m_appearance == Appearance::Appearing;
    topmost->beginAppearanceTransition(false, animated);
    if (topShown)
        host->beginAppearanceTransition(true, animated);
    if (animator) {
        places.hostAppears = topShown;
        host->startCustomDismissal(topmost, animator, std::move(places), std::move(completion));
        return;
    }

    const QRectF gone = topView ? topView->frame().translated(0, topView->frame().height()) : QRectF();
    QPointer<UIViewController> guardHost = host;
    QPointer<UIViewController> guardTop = topmost;
    auto transition = detail::ViewTransition::start(
        animated && topView ? kModalTransitionDuration : 0, {topView},
        [topView, gone] {
            if (topView)
                topView->setFrame(gone);
        },
        [guardHost, guardTop, completion = std::move(completion)]() mutable {
            if (guardHost)
                guardHost->dismissalDidEnd(guardTop, std::move(completion));
        });
    if (!transition->isFinished())
        host->m_presentationTransition = std::move(transition);
}

void UIViewController::dismissalDidEnd(UIViewController* topmost, std::function<void()> completion)
{
    m_presentationTransition.reset();
    endAppearanceTransition();
    if (topmost) {
        if (UIView* topView = topmost->m_view.data())
            topView->removeFromSuperview();
        topmost->endAppearanceTransition();
    }
    if (UIViewController* first = std::exchange(m_presented, nullptr)) {
        first->m_presenting = nullptr;
        for (UIViewController* c = first; c; c = c->m_presented)
            c->m_beingDismissed = false;
        releaseController(first);
    }
    if (completion)
        completion();
}
