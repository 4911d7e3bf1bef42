#pragma once

#include "ui_framework/transition/BaseReversibleAnimation.h"

// Back navigation: the leaving screen slides out to the right while the arriving one comes
// back from half a screen to the left.
class NormalDismissAnimation : public BaseReversibleAnimation {
public:
    using BaseReversibleAnimation::animateTransition;
    void animateTransition(const UIViewControllerContextTransitioningPtr& context, UIViewController* fromVC, UIViewController* toVC,
                           UIView* fromView, UIView* toView) override;
};
