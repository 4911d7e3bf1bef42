// The interactive pop: a pan from the left edge of the screen drags the top screen off.
#include "uikit/UINavigationController.h"

#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/detail/ContainerView.h"
#include "uikit/detail/TypedTextGuard.h"
#include "uikit/detail/ViewTransition.h"

namespace {

constexpr double kInteractivePopDuration = 0.35;
// Points per second: a flick this fast decides whatever the distance.
constexpr qreal kInteractivePopFlickSpeed = 500;

} // namespace

void UINavigationController::setUpInteractivePop()
{
    m_popGesture = new UIScreenEdgePanGestureRecognizer;
    m_popGesture->setEdges(UIRectEdge::Left);
    m_popGesture->addTarget(this, [this](UIGestureRecognizer* recognizer) {
        interactivePopChanged(static_cast<UIPanGestureRecognizer*>(recognizer));
    });
    m_navView->addGestureRecognizer(m_popGesture);
    // The view refuses the swipe where it cannot pop, whoever the gesture's delegate is.
    m_navView->setGestureFilter([this](UIGestureRecognizer* recognizer) {
        return recognizer != m_popGesture || interactivePopMayBegin();
    });
}

bool UINavigationController::interactivePopMayBegin() const
{
    return m_stack.size() >= 2 && !m_transition && isOnScreen();
}

bool UINavigationController::popForBackKey()
{
    if (!m_popGesture || !m_popGesture->isEnabled() || !interactivePopMayBegin())
        return false;
    popKeepingTypedText(topViewController());
    return true;
}

void UINavigationController::popKeepingTypedText(UIViewController* screen)
{
    detail::leaveKeepingTypedText(screen, [self = QPointer(this), screen = QPointer(screen)] {
        if (self && screen && self->topViewController() == screen)
            self->popViewControllerAnimated(true);
    });
}

void UINavigationController::interactivePopChanged(UIPanGestureRecognizer* pan)
{
    using State = UIGestureRecognizerState;
    const State state = pan->state();
    if (state == State::Began) {
        if (!interactivePopMayBegin())
            return;
        m_interactive = true;
        prepareTransition(m_stack.mid(0, m_stack.size() - 1), true, true);
    }
    // Once the finger lifted (or a transition from code took over) the swipe has no say.
    if (!m_interactive || m_animation || !m_transition)
        return;
    const qreal width = m_navView ? m_navView->bounds().width() : 1;
    const qreal progress = std::clamp<qreal>(pan->translationInView(m_navView).x() / width, 0, 1);
    if (state == State::Began || state == State::Changed) {
        UIView::performWithoutAnimation([this, progress] { layoutTransition(progress); });
        return;
    }
    const qreal speed = pan->velocityInView(m_navView).x();
    const bool completes = state == State::Ended &&
                           (speed > kInteractivePopFlickSpeed || (speed > -kInteractivePopFlickSpeed && progress > 0.5));
    // A screen holding what the person typed slides back with it, and they are asked.
    const bool asks = completes && detail::holdsTypedText(m_transition->from);
    if (completes && !asks) {
        runTransition(kInteractivePopDuration * (1 - progress), 1, [this] { endTransition(); });
        return;
    }
    runTransition(kInteractivePopDuration * progress, 0, [this, asks, leaving = QPointer(m_transition->from)] {
        endCancelledPop();
        if (asks && leaving)
            popKeepingTypedText(leaving);
    });
}

void UINavigationController::endCancelledPop()
{
    const std::unique_ptr<Transition> t = std::move(m_transition);
    m_animation.reset();
    m_interactive = false;
    UIViewController* popped = t->from;
    UIViewController* below = t->to;
    m_stack << popped;
    setMovingFromParent(popped, false);
    if (t->onScreen) {
        // The screen that was coming turns back, then the one that was going stays.
        below->beginAppearanceTransition(false, true);
        below->endAppearanceTransition();
        popped->beginAppearanceTransition(true, true);
        popped->endAppearanceTransition();
    }
    if (below->isViewLoaded() && below->view()->superview() == m_navView)
        below->view()->removeFromSuperview();
    if (m_navView)
        popped->view()->setFrame(contentFrame());
    if (t->movesTabBar) {
        if (UITabBarController* tabs = owningTabBarController())
            tabs->bottomBarTransitionDidEnd(this);
    }
    popped->didMoveToParentViewController(this);
    updateBarItems();
}
