#include "uikit/UIPercentDrivenInteractiveTransition.h"

#include "uikit/detail/AnimationTimeline.h"
#include "uikit/detail/Animator.h"

#include <algorithm>
#include <limits>

UIPercentDrivenInteractiveTransition::UIPercentDrivenInteractiveTransition() = default;

UIPercentDrivenInteractiveTransition::~UIPercentDrivenInteractiveTransition() = default;

void UIPercentDrivenInteractiveTransition::startInteractiveTransition(const UIViewControllerContextTransitioningPtr& context)
{
    if (!context || !context->animator())
        return;
    m_context = context;
    m_percentComplete = 0;
    m_timeline = std::make_shared<detail::AnimationTimeline>();
    m_duration = context->animator()->transitionDuration(context);
    const UIViewControllerAnimatedTransitioningPtr animator = context->animator();
    detail::AnimationTimeline::withCurrent(m_timeline, [&] { animator->animateTransition(context); });
}

UIViewControllerContextTransitioningPtr UIPercentDrivenInteractiveTransition::heldContext() const
{
    UIViewControllerContextTransitioningPtr context = m_context.lock();
    if (!context || context->isCompleted() || context->hasInteractionEnded())
        return nullptr;
    return context;
}

void UIPercentDrivenInteractiveTransition::updateInteractiveTransition(qreal percentComplete)
{
    const UIViewControllerContextTransitioningPtr context = heldContext();
    if (!context)
        return;
    m_percentComplete = std::clamp<qreal>(percentComplete, 0, 1);
    m_timeline->pause(m_percentComplete * m_duration);
    context->updateInteractiveTransition(m_percentComplete);
    // Shown at once, not on the next frame.
    detail::Animator::instance().tick();
}

void UIPercentDrivenInteractiveTransition::finishInteractiveTransition()
{
    if (const UIViewControllerContextTransitioningPtr context = heldContext()) {
        context->finishInteractiveTransition();
        runOut(true);
    }
}

void UIPercentDrivenInteractiveTransition::cancelInteractiveTransition()
{
    if (const UIViewControllerContextTransitioningPtr context = heldContext()) {
        context->cancelInteractiveTransition();
        runOut(false);
    }
}

void UIPercentDrivenInteractiveTransition::runOut(bool toEnd)
{
    const std::shared_ptr<detail::AnimationTimeline> timeline = m_timeline;
    const double speed = completionSpeed();
    if (speed > 0) {
        timeline->run(toEnd ? speed : -speed);
        return;
    }
    // No speed to run at (a transition dragged all the way has nothing left to do): there now.
    if (toEnd) {
        timeline->pause(std::numeric_limits<double>::infinity());
    } else {
        timeline->pause(0);
        timeline->run(-1);
    }
    detail::Animator::instance().tick();
}
