#pragma once

#include "uikit/UIViewControllerTransitioning.h"

#include <QPointer>

#include <functional>
#include <memory>

class UIView;

namespace detail {

// A container's transition run by an animation object of the application, through an
// interaction controller when one is given: it starts them with the context, hands the
// container its end exactly once (with whether the transition took place), tells the animation
// object, and then deletes the container view with whatever the animation left in it. The
// container takes its screens' views out of the container view in its end.
class CustomTransition : public std::enable_shared_from_this<CustomTransition> {
public:
    using End = std::function<void(bool didComplete)>;

    // `setup.containerView` is a view the container made for this transition (owned from now
    // on). The end may run before this returns, when the animation completes at once.
    static std::shared_ptr<CustomTransition> start(const UIViewControllerContextTransitioning::Setup& setup,
                                                   UIViewControllerInteractiveTransitioningPtr interaction, End end);

    // One dropped unfinished (its container went) takes its container view with it.
    ~CustomTransition();

    bool isFinished() const { return !m_end; }
    // Ends it now (another transition is asked for): one the user still holds is cancelled, the
    // animations in the container view stop, and the end runs if the animation object did not
    // complete the transition by then.
    void finish();

private:
    CustomTransition() = default;
    void complete(bool didComplete);

    UIViewControllerContextTransitioningPtr m_context;
    UIViewControllerInteractiveTransitioningPtr m_interaction;
    UIViewControllerAnimatedTransitioningPtr m_animator;
    QPointer<UIView> m_container; // owned
    End m_end;
};

} // namespace detail
