#pragma once

#include "uikit/UIPercentDrivenInteractiveTransition.h"

class UIViewController;

// The base of the interaction controllers that let the user drag a screen away: a
// percent-driven transition that says whether a gesture drives it now, so the screen's
// navigation or transitioning delegate hands it out only then.
class BaseInteractionController : public UIPercentDrivenInteractiveTransition {
public:
    bool interacting() const { return m_interacting; }
    void setInteracting(bool interacting) { m_interacting = interacting; }

    // Attaches the controller to the screen it lets the user close; each subclass has its own
    // way (there is no default).
    virtual void wireToViewController(UIViewController* viewController) = 0;

private:
    bool m_interacting = false;
};
