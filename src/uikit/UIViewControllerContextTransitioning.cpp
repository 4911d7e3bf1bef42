#include "uikit/UIViewControllerContextTransitioning.h"

#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

#include <algorithm>

UIViewControllerContextTransitioning::UIViewControllerContextTransitioning(const Setup& setup, Completion completion)
    : m_container(setup.containerView),
      m_fromController(setup.from.controller),
      m_toController(setup.to.controller),
      m_fromView(setup.from.view),
      m_toView(setup.to.view),
      m_from(setup.from),
      m_to(setup.to),
      m_animated(setup.animated),
      m_interactive(setup.interactive),
      m_animator(setup.animator),
      m_completion(std::move(completion))
{
}

UIViewController* UIViewControllerContextTransitioning::viewControllerForKey(UITransitionContextKey key) const
{
    return key == UITransitionContextKey::From ? m_fromController.data() : m_toController.data();
}

UIView* UIViewControllerContextTransitioning::viewForKey(UITransitionContextKey key) const
{
    return key == UITransitionContextKey::From ? m_fromView.data() : m_toView.data();
}

const UIViewControllerContextTransitioning::Participant*
UIViewControllerContextTransitioning::participant(const UIViewController* controller) const
{
    if (controller && controller == m_fromController)
        return &m_from;
    if (controller && controller == m_toController)
        return &m_to;
    return nullptr;
}

QRectF UIViewControllerContextTransitioning::initialFrameForViewController(const UIViewController* controller) const
{
    const Participant* p = participant(controller);
    return p ? p->initialFrame : QRectF();
}

QRectF UIViewControllerContextTransitioning::finalFrameForViewController(const UIViewController* controller) const
{
    const Participant* p = participant(controller);
    return p ? p->finalFrame : QRectF();
}

void UIViewControllerContextTransitioning::updateInteractiveTransition(qreal percentComplete)
{
    if (!m_interactionEnded)
        m_percentComplete = std::clamp<qreal>(percentComplete, 0, 1);
}

void UIViewControllerContextTransitioning::finishInteractiveTransition()
{
    m_interactionEnded = true;
}

void UIViewControllerContextTransitioning::cancelInteractiveTransition()
{
    if (m_interactionEnded)
        return;
    m_interactionEnded = true;
    m_cancelled = true;
}

void UIViewControllerContextTransitioning::completeTransition(bool didComplete)
{
    if (auto completion = std::exchange(m_completion, nullptr))
        completion(didComplete);
}
