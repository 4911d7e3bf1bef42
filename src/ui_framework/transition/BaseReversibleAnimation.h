#pragma once

#include "uikit/UIViewControllerTransitioning.h"

#include <functional>
#include <memory>

class UIView;
class UIViewController;

// The base of the screen animations a navigation or presentation can be given in place of its
// own slide: it answers its duration (0.4 s unless set) and hands the subclass the leaving
// (from) and arriving (to) controllers and their views.
class BaseReversibleAnimation : public UIViewControllerAnimatedTransitioning {
public:
    static constexpr double kDefaultDuration = 0.4;

    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }

    double transitionDuration(const UIViewControllerContextTransitioningPtr& context) const override;
    void animateTransition(const UIViewControllerContextTransitioningPtr& context) override;
    // Subclasses animate here; the base does nothing (and so never completes the transition).
    virtual void animateTransition(const UIViewControllerContextTransitioningPtr& context, UIViewController* fromVC,
                                   UIViewController* toVC, UIView* fromView, UIView* toView);

    // A picture of the whole of `view` as a view of its own, framed at 0, 0 with the view's size
    // and the given alpha; the caller owns it until it adds it to a view. The picture shows the
    // view after its pending layout either way.
    static std::unique_ptr<UIView> createSnapshots(UIView* view, bool afterScreenUpdates, qreal alpha);

protected:
    // The first steps of a back animation: the arriving view goes to the back of the container
    // and the leaving one to the front. Answers the leaving view's end frame, one screen width
    // to the right of where it starts.
    static QRectF prepareBackNavigation(const UIViewControllerContextTransitioningPtr& context, UIViewController* fromVC,
                                        UIView* fromView, UIView* toView);
    // Runs `changes` over the duration at an even pace, then completes the transition unless it
    // was cancelled.
    void animateLinearly(const UIViewControllerContextTransitioningPtr& context, const std::function<void()>& changes) const;

private:
    double m_duration = kDefaultDuration;
};
