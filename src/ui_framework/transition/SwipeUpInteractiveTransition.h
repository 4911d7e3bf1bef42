#pragma once

#include "ui_framework/transition/BaseInteractionController.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIPanGestureRecognizer.h"

#include <QPointer>

class UIView;
class UIViewController;

// Lets the user drag a screen away from the left edge: the pan closes the screen (a pop when it
// is in a navigation stack, else a dismissal), the transition follows the finger, and on lifting
// it finishes past a third of the screen's width (telling the screen first, through
// prepareDismissViewController() when it is a ZqBaseViewController) and goes back otherwise.
// The screen's own gestures wait until the edge pan has failed.
//
// Give it to the screen's container as the interaction controller of the pop or dismissal,
// alongside an animation object, while interacting() holds. The screen's view owns the edge pan;
// this object removes it when it goes. Main thread.
class SwipeUpInteractiveTransition : public BaseInteractionController, public UIGestureRecognizerDelegate {
public:
    // Compared in single precision, as the fraction is: a release at exactly a third stays.
    static constexpr float kCompletionThreshold = 0.33f;

    SwipeUpInteractiveTransition();
    ~SwipeUpInteractiveTransition() override;

    void wireToViewController(UIViewController* viewController) override;
    // Replaces any edge pans of `view` with one of its own for the left edge.
    void prepareGestureRecongnizerInView(UIView* view);
    void handleGesture(UIScreenEdgePanGestureRecognizer* gesture);

    // The rest of the transition runs as fast as the part already dragged.
    qreal completionSpeed() const override;
    bool gestureRecognizerShouldBeRequiredToFailBy(UIGestureRecognizer* recognizer, UIGestureRecognizer* other) override;

    bool shouldComplete() const { return m_shouldComplete; }
    void setShouldComplete(bool complete) { m_shouldComplete = complete; }
    UIViewController* viewController() const { return m_viewController; }
    void setViewController(UIViewController* viewController) { m_viewController = viewController; }
    UIScreenEdgePanGestureRecognizer* screenEdgePanGesture() const { return m_screenEdgePanGesture; }

private:
    // Pops or dismisses the screen; answers whether that started a transition.
    bool closeScreen();

    bool m_shouldComplete = false;
    QPointer<UIViewController> m_viewController;                   // not owned
    QPointer<UIScreenEdgePanGestureRecognizer> m_screenEdgePanGesture; // owned by its view
};
