#pragma once

#include "ui_framework/transition/BaseReversibleAnimation.h"

// Back navigation: the leaving screen, with a shadow on its left, slides out to the right over
// the arriving one, which grows from 95 % to its full size.
class FadeOutAnimation : public BaseReversibleAnimation {
public:
    using BaseReversibleAnimation::animateTransition;
    void animateTransition(const UIViewControllerContextTransitioningPtr& context, UIViewController* fromVC, UIViewController* toVC,
                           UIView* fromView, UIView* toView) override;
};
