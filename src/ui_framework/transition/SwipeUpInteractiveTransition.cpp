#include "ui_framework/transition/SwipeUpInteractiveTransition.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIView.h"

#include <algorithm>

SwipeUpInteractiveTransition::SwipeUpInteractiveTransition() = default;

SwipeUpInteractiveTransition::~SwipeUpInteractiveTransition()
{
    if (m_screenEdgePanGesture) {
        m_screenEdgePanGesture->setDelegate(nullptr);
        if (UIView* view = m_screenEdgePanGesture->view())
            view->removeGestureRecognizer(m_screenEdgePanGesture);
    }
}

void SwipeUpInteractiveTransition::wireToViewController(UIViewController* viewController)
{
    m_viewController = viewController;
    if (viewController)
        prepareGestureRecongnizerInView(viewController->view());
}

void SwipeUpInteractiveTransition::prepareGestureRecongnizerInView(UIView* view)
{
    if (!view)
        return;
    for (UIGestureRecognizer* recognizer : view->gestureRecognizers()) {
        if (dynamic_cast<UIScreenEdgePanGestureRecognizer*>(recognizer))
            view->removeGestureRecognizer(recognizer);
    }
    auto* gesture = new UIScreenEdgePanGestureRecognizer;
    gesture->setEdges(UIRectEdge::Left);
    // The view owns the pan, and this object takes it away before it goes.
    gesture->addTarget(nullptr, [this](UIGestureRecognizer* recognizer) {
        handleGesture(static_cast<UIScreenEdgePanGestureRecognizer*>(recognizer));
    });
    gesture->setDelegate(this);
    view->addGestureRecognizer(gesture);
    m_screenEdgePanGesture = gesture;
}

void SwipeUpInteractiveTransition::handleGesture(UIScreenEdgePanGestureRecognizer* gesture)
{
    using State = UIGestureRecognizerState;
    UIView* view = gesture ? gesture->view() : nullptr;
    if (!view)
        return;
    const qreal translation = gesture->translationInView(view->superview()).x();
    switch (gesture->state()) {
    case State::Began:
        setInteracting(true);
        // With nothing to close (a root screen) the pan drives nothing and tears nothing down.
        if (!closeScreen())
            setInteracting(false);
        break;
    case State::Changed:
        if (interacting()) {
            const qreal width = m_viewController ? m_viewController->view()->bounds().width() : view->bounds().width();
            const float fraction = std::clamp(float(translation / width), 0.0f, 1.0f);
            m_shouldComplete = fraction > kCompletionThreshold;
            updateInteractiveTransition(fraction);
        }
        break;
    case State::Ended:
    case State::Cancelled:
        if (interacting()) {
            setInteracting(false);
            if (m_shouldComplete && gesture->state() == State::Ended) {
                if (auto* screen = dynamic_cast<ZqBaseViewController*>(m_viewController.data()))
                    screen->prepareDismissViewController();
                finishInteractiveTransition();
            } else {
                cancelInteractiveTransition();
            }
        }
        break;
    default:
        break;
    }
}

bool SwipeUpInteractiveTransition::closeScreen()
{
    UIViewController* screen = m_viewController;
    if (!screen)
        return false;
    if (UINavigationController* navigation = screen->navigationController())
        return navigation->popViewControllerAnimated(true) != nullptr;
    if (!screen->presentingViewController())
        return false;
    screen->dismissViewControllerAnimated(true);
    return true;
}

qreal SwipeUpInteractiveTransition::completionSpeed() const
{
    return 1 - percentComplete();
}

bool SwipeUpInteractiveTransition::gestureRecognizerShouldBeRequiredToFailBy(UIGestureRecognizer* recognizer, UIGestureRecognizer* other)
{
    if (!m_screenEdgePanGesture || recognizer != m_screenEdgePanGesture)
        return false;
    UIView* edgeView = m_screenEdgePanGesture->view();
    return edgeView && other && other->view() && other->view()->isDescendantOfView(edgeView);
}
