#pragma once

#include "uikit/UIViewControllerContextTransitioning.h"

#include <memory>

class UIViewController;

// The animation object of a custom transition: a container that is given one (by its
// navigation delegate or, for a dismissal, by the dismissed controller's transitioning delegate)
// lets it move the screens in place of its own slide.
class UIViewControllerAnimatedTransitioning {
public:
    virtual ~UIViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(const UIViewControllerContextTransitioningPtr& context) const = 0;
    // Animates the views in the context's container view and calls completeTransition() on the
    // context when done (with false when the transition was cancelled).
    virtual void animateTransition(const UIViewControllerContextTransitioningPtr& context) = 0;
    // After the container has taken the transition back.
    virtual void animationEnded(bool /*transitionCompleted*/) {}
};
using UIViewControllerAnimatedTransitioningPtr = std::shared_ptr<UIViewControllerAnimatedTransitioning>;

// Drives a custom transition by the user's hand in place of the clock; the container starts it
// with the context instead of starting the animation object itself.
class UIViewControllerInteractiveTransitioning {
public:
    virtual ~UIViewControllerInteractiveTransitioning() = default;
    virtual void startInteractiveTransition(const UIViewControllerContextTransitioningPtr& context) = 0;
    // How fast the rest of the transition runs once the user lets go (1: its own pace).
    virtual qreal completionSpeed() const { return 1; }
};
using UIViewControllerInteractiveTransitioningPtr = std::shared_ptr<UIViewControllerInteractiveTransitioning>;

// Gives a presented controller's dismissal its animation object and interaction controller;
// answering none keeps the standard slide down.
class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate() = default;
    virtual UIViewControllerAnimatedTransitioningPtr animationControllerForDismissedController(UIViewController* /*dismissed*/)
    {
        return {};
    }
    // Asked only when an animation object was given; none runs it on the clock.
    virtual UIViewControllerInteractiveTransitioningPtr
    interactionControllerForDismissal(const UIViewControllerAnimatedTransitioningPtr& /*animator*/)
    {
        return {};
    }
};
