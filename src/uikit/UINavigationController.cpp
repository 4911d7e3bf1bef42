#include "uikit/UINavigationController.h"

#include "uikit/UIApplication.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/ContainerView.h"
#include "uikit/detail/CustomTransition.h"
#include "uikit/detail/ViewTransition.h"

#include "platform/SoftAssert.h"

namespace {

constexpr double kPushTransitionDuration = 0.35;
constexpr double kBarHideDuration = 0.2;
constexpr qreal kNavigationBarLayoutHeight = 44;
// How far the screen underneath moves while the top one slides over it, as a share of width.
constexpr qreal kUnderlyingParallax = 0.3;

} // namespace

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(UIViewController* rootViewController)
{
    if (rootViewController)
        pushViewController(rootViewController, false);
}

UINavigationController::~UINavigationController()
{
    m_animation.reset();
    m_customTransition.reset();
    if (m_navView) {
        m_navView->setLayoutHandler({});
        m_navView->setGestureFilter({});
    }
    if (m_navigationBar && m_navView)
        m_navigationBar->setBackAction({});
}

void UINavigationController::loadView()
{
    auto* view = new detail::ContainerView(UIScreen::mainScreen()->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view->setClipsToBounds(true);
    view->setLayoutHandler([this] { layoutNavigationViews(); });
    setView(view);
    m_navView = view;

    m_navigationBar = new UINavigationBar;
    m_navigationBar->setHidden(m_navigationBarHidden);
    m_navigationBar->setBackAction([this] { popKeepingTypedText(topViewController()); });
    view->addSubview(m_navigationBar);
    setUpInteractivePop();
    if (UIViewController* top = topViewController()) {
        top->view()->setFrame(contentFrame());
        view->insertSubviewBelow(top->view(), m_navigationBar);
    }
    updateBarItems();
}

UINavigationBar* UINavigationController::navigationBar()
{
    view();
    return m_navigationBar;
}

UIScreenEdgePanGestureRecognizer* UINavigationController::interactivePopGestureRecognizer()
{
    view();
    return m_popGesture;
}

UIViewController* UINavigationController::visibleViewController() const
{
    if (UIViewController* presented = presentedViewController())
        return presented;
    return topViewController();
}

// MARK: the stack

void UINavigationController::pushViewController(UIViewController* controller, bool animated)
{
    if (!controller)
        return;
    finishRunningTransition();
    if (!TV_ASSERT(!m_stack.contains(controller)))
        return;
    QList<UIViewController*> stack = m_stack;
    stack << controller;
    changeStack(stack, animated);
}

UIViewController* UINavigationController::popViewControllerAnimated(bool animated)
{
    finishRunningTransition();
    if (m_stack.size() < 2)
        return nullptr;
    UIViewController* popped = m_stack.last();
    changeStack(m_stack.mid(0, m_stack.size() - 1), animated, true);
    return popped;
}

QList<UIViewController*> UINavigationController::popToViewController(UIViewController* controller, bool animated)
{
    finishRunningTransition();
    const qsizetype at = m_stack.indexOf(controller);
    if (!TV_ASSERT(at >= 0))
        return {};
    const QList<UIViewController*> popped = m_stack.mid(at + 1);
    if (!popped.isEmpty())
        changeStack(m_stack.mid(0, at + 1), animated, true);
    return popped;
}

QList<UIViewController*> UINavigationController::popToRootViewControllerAnimated(bool animated)
{
    finishRunningTransition();
    if (m_stack.isEmpty())
        return {};
    return popToViewController(m_stack.first(), animated);
}

void UINavigationController::setViewControllers(const QList<UIViewController*>& controllers, bool animated)
{
    QList<UIViewController*> stack;
    for (UIViewController* c : controllers) {
        // A controller held by another container, one presented on its own, or one listed twice
        // cannot join. A controller of this stack stays: when this stack is part of a presented
        // hierarchy (the main tabs over the login screen) its controllers answer that
        // hierarchy's presenter, which does not make them presented themselves.
        const bool ours = c && c->parentViewController() == this;
        const bool free = c && !c->parentViewController() && !c->presentingViewController();
        if (TV_ASSERT((ours || free) && !stack.contains(c)))
            stack << c;
    }
    changeStack(stack, animated);
}

void UINavigationController::changeStack(const QList<UIViewController*>& stack, bool animated, bool forcePop)
{
    finishRunningTransition();
    prepareTransition(stack, animated, forcePop);
    const bool animates = animated && m_transition->onScreen;
    if (animates && startCustomTransition())
        return;
    runTransition(animates ? kPushTransitionDuration : 0, 1, [this] { endTransition(); });
}

// MARK: transitions

void UINavigationController::prepareTransition(const QList<UIViewController*>& stack, bool animated, bool forcePop)
{
    const QList<UIViewController*> old = m_stack;
    const bool hidBottomBar = hidesBottomBar();
    auto transition = std::make_unique<Transition>();
    transition->from = old.isEmpty() ? nullptr : old.last();
    transition->to = stack.isEmpty() ? nullptr : stack.last();
    transition->isPop = forcePop || (transition->to && old.contains(transition->to));
    transition->animated = animated;
    for (UIViewController* c : old) {
        if (!stack.contains(c))
            transition->leaving << c;
    }
    for (UIViewController* c : stack) {
        if (!old.contains(c))
            transition->arriving << c;
    }
    for (UIViewController* c : std::as_const(transition->arriving))
        addChildViewController(c);
    for (UIViewController* c : std::as_const(transition->leaving))
        c->willMoveToParentViewController(nullptr);
    m_stack = stack;
    m_transition = std::move(transition);
    updateBarItems();
    Transition& t = *m_transition;
    if (!m_navView || t.from == t.to)
        return;

    UITabBarController* tabs = owningTabBarController();
    t.movesTabBar = tabs && hidBottomBar != hidesBottomBar();
    t.tabBarFollowsTo = t.movesTabBar && !hidesBottomBar();
    if (t.movesTabBar)
        tabs->bottomBarTransitionWillBegin(this);

    t.onScreen = isOnScreen();
    UIView* toView = t.to ? t.to->view() : nullptr; // loads it before its appearance events
    // The arriving view has its size before it hears that it will appear, as on the platform.
    if (toView)
        toView->setFrame(contentFrame());
    if (t.onScreen) {
        if (m_delegate && t.to)
            m_delegate->willShowViewController(this, t.to, animated);
        for (UIViewController* c : std::as_const(t.arriving))
            setMovingToParent(c, true);
        for (UIViewController* c : std::as_const(t.leaving))
            setMovingFromParent(c, true);
        if (t.from)
            t.from->beginAppearanceTransition(false, animated);
        if (t.to)
            t.to->beginAppearanceTransition(true, animated);
    }
    if (toView) {
        UIView* above = t.isPop && t.from ? t.from->view() : static_cast<UIView*>(m_navigationBar);
        m_navView->insertSubviewBelow(toView, above);
    }
    UIView::performWithoutAnimation([this] { layoutTransition(0); });
}

void UINavigationController::layoutTransition(qreal progress)
{
    const Transition& t = *m_transition;
    if (!m_navView)
        return;
    const QRectF content = contentFrame();
    const qreal w = content.width();
    const qreal fromX = t.isPop ? w * progress : -kUnderlyingParallax * w * progress;
    const qreal toX = t.isPop ? -kUnderlyingParallax * w * (1 - progress) : w * (1 - progress);
    if (t.from && t.from != t.to && t.from->isViewLoaded())
        t.from->view()->setFrame(content.translated(fromX, 0));
    if (t.to && t.to->isViewLoaded())
        t.to->view()->setFrame(content.translated(toX, 0));
    if (t.movesTabBar) {
        if (UITabBarController* tabs = owningTabBarController())
            tabs->setTabBarShift(this, t.tabBarFollowsTo ? toX : fromX);
    }
}

void UINavigationController::runTransition(double duration, qreal toProgress, std::function<void()> completion)
{
    QList<UIView*> moving;
    for (UIViewController* c : {m_transition->from, m_transition->to}) {
        if (c && c->isViewLoaded())
            moving << c->view();
    }
    if (m_transition->movesTabBar) {
        if (UITabBarController* tabs = owningTabBarController())
            moving << tabs->tabBar();
    }
    QPointer<UINavigationController> guard = this;
    auto animation = detail::ViewTransition::start(
        duration, moving, [this, toProgress] { layoutTransition(toProgress); },
        [guard, completion = std::move(completion)] {
            if (guard)
                completion();
        });
    if (!animation->isFinished())
        m_animation = std::move(animation);
}

void UINavigationController::endTransition()
{
    const std::unique_ptr<Transition> t = std::move(m_transition);
    m_animation.reset();
    m_interactive = false;
    if (t->from && t->from != t->to && t->from->isViewLoaded() && t->from->view()->superview() == m_navView)
        t->from->view()->removeFromSuperview();
    if (t->to && t->to->isViewLoaded() && m_navView)
        t->to->view()->setFrame(contentFrame());
    if (t->movesTabBar) {
        if (UITabBarController* tabs = owningTabBarController())
            tabs->bottomBarTransitionDidEnd(this);
    }
    if (t->onScreen) {
        if (t->from)
            t->from->endAppearanceTransition();
        if (t->to)
            t->to->endAppearanceTransition();
    }
    for (UIViewController* c : std::as_const(t->arriving))
        setMovingToParent(c, false);
    for (UIViewController* c : std::as_const(t->leaving)) {
        setMovingFromParent(c, false);
        c->removeFromParentViewController();
    }
    for (UIViewController* c : std::as_const(t->arriving))
        c->didMoveToParentViewController(this);
    if (t->onScreen && m_delegate && t->to)
        m_delegate->didShowViewController(this, t->to, t->animated);
}

void UINavigationController::finishRunningTransition()
{
    if (!m_transition)
        return;
    if (m_customTransition) {
        // Copy: finishing clears the member.
        const auto custom = m_customTransition;
        custom->finish();
    } else if (m_animation) {
        // Copy: finishing clears the member.
        const auto animation = m_animation;
        animation->finish();
    } else if (m_interactive) {
        // A finger still drags the top screen: it goes back where it was.
        runTransition(0, 0, [this] { endCancelledPop(); });
    }
}

// MARK: layout

qreal UINavigationController::barTop() const
{
    // A bar at the top of the screen sits below the status bar.
    if (!m_navView || !m_navView->window())
        return 0;
    const qreal statusBar = UIApplication::sharedApplication()->statusBarFrame().height();
    const qreal top = m_navView->convertPointToView(m_navView->bounds().topLeft(), nullptr).y();
    return std::max<qreal>(0, statusBar - top);
}

QRectF UINavigationController::contentFrame() const
{
    const QRectF b = m_navView ? m_navView->bounds() : UIScreen::mainScreen()->bounds();
    if (m_navigationBarHidden)
        return b;
    const qreal covered = barTop() + kNavigationBarLayoutHeight;
    return b.adjusted(0, covered, 0, 0);
}

void UINavigationController::layoutNavigationViews()
{
    if (!m_navView)
        return;
    const QRectF b = m_navView->bounds();
    if (!m_navigationBarHidden) {
        const qreal top = barTop();
        m_navigationBar->setFrame(QRectF(b.left(), b.top() + top, b.width(), kNavigationBarLayoutHeight));
        m_navigationBar->setStatusBarUnderlap(top);
    }
    if (!m_transition) {
        if (UIViewController* top = topViewController(); top && top->isViewLoaded())
            top->view()->setFrame(contentFrame());
    }
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (hidden == m_navigationBarHidden)
        return;
    m_navigationBarHidden = hidden;
    if (!m_navView)
        return;
    m_navigationBar->setHidden(hidden);
    if (animated)
        UIView::animate(kBarHideDuration, [this] { layoutNavigationViews(); });
    else
        layoutNavigationViews();
}

void UINavigationController::updateBarItems()
{
    if (!m_navigationBar)
        return;
    QList<UINavigationItemPtr> items;
    for (UIViewController* c : std::as_const(m_stack))
        items << c->navigationItem();
    m_navigationBar->setItems(items);
}

bool UINavigationController::hidesBottomBar() const
{
    return std::any_of(m_stack.begin(), m_stack.end(), [](const UIViewController* c) { return c->hidesBottomBarWhenPushed(); });
}

UITabBarController* UINavigationController::owningTabBarController() const
{
    return dynamic_cast<UITabBarController*>(parentViewController());
}

// MARK: its own appearance

void UINavigationController::appearanceTransitionWillBegin(bool isAppearing, bool animated)
{
    if (isAppearing && m_delegate && topViewController())
        m_delegate->willShowViewController(this, topViewController(), animated);
}

void UINavigationController::appearanceTransitionDidEnd(bool appeared, bool animated)
{
    if (appeared && m_delegate && topViewController())
        m_delegate->didShowViewController(this, topViewController(), animated);
}
