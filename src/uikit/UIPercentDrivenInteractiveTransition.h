#pragma once

#include "uikit/UIViewControllerTransitioning.h"

#include <memory>

namespace detail {
class AnimationTimeline;
}

// An interaction controller that moves the container's animation object by a fraction: once
// the container starts it, the animation object's animations are made on a clock that stands
// still at their start, and its owner (usually a gesture) sets how far they are with
// updateInteractiveTransition(). finishInteractiveTransition() lets them run on to the end,
// cancelInteractiveTransition() back to the start, both at completionSpeed() times their own
// pace (a speed of 0 or less gets there at once); the animation object then completes the
// transition as it always does.
//
// Reports before a start or after the user let go are ignored. The owner keeps it; the container
// holds it only while the transition runs. Main thread.
class UIPercentDrivenInteractiveTransition : public UIViewControllerInteractiveTransitioning {
public:
    UIPercentDrivenInteractiveTransition();
    ~UIPercentDrivenInteractiveTransition() override;

    void startInteractiveTransition(const UIViewControllerContextTransitioningPtr& context) override;

    // The animation object's duration, seconds.
    double duration() const { return m_duration; }
    qreal percentComplete() const { return m_percentComplete; }
    qreal completionSpeed() const override { return m_completionSpeed; }
    void setCompletionSpeed(qreal speed) { m_completionSpeed = speed; }

    void updateInteractiveTransition(qreal percentComplete);
    void cancelInteractiveTransition();
    void finishInteractiveTransition();

private:
    // The running transition's context while the user still holds it.
    UIViewControllerContextTransitioningPtr heldContext() const;
    void runOut(bool toEnd);

    std::weak_ptr<UIViewControllerContextTransitioning> m_context; // the container keeps it
    std::shared_ptr<detail::AnimationTimeline> m_timeline;
    double m_duration = 0;
    qreal m_percentComplete = 0;
    qreal m_completionSpeed = 1;
};
