#include "ui_framework/category/UIViewController_Navigation.h"

#include "ui_framework/category/UIViewController_MethodExt.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/CAAnimation.h"
#include "uikit/CALayer.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

#include <QPointer>

namespace {

constexpr double kWindowSlideSeconds = 0.3;

// The one pending completion of a navigation controller: a child object of it, installed as
// its delegate, that runs the completion when the awaited screen has been shown.
class NavigationCompletion : public QObject, public UINavigationControllerDelegate {
public:
    explicit NavigationCompletion(UINavigationController* navigation) : QObject(navigation) {}

    static NavigationCompletion* of(UINavigationController* navigation)
    {
        auto* completion = navigation->findChild<NavigationCompletion*>(QString(), Qt::FindDirectChildrenOnly);
        if (!completion)
            completion = new NavigationCompletion(navigation);
        navigation->setDelegate(completion);
        return completion;
    }

    void await(UIViewController* controller, std::function<void()> block)
    {
        m_awaited = controller;
        m_block = std::move(block);
    }

    void didShowViewController(UINavigationController* navigation, UIViewController* shown, bool) override
    {
        // The back-swipe, off while the push ran, works again once there is a screen to go
        // back to, unless the shown screen keeps it off.
        const qsizetype depth = navigation->viewControllers().size();
        if (!zq_disableInteractivePopGestureRecognizer(shown) && depth > 0)
            navigation->interactivePopGestureRecognizer()->setEnabled(depth >= 2);
        if (shown == m_awaited && m_block) {
            m_awaited = nullptr;
            std::exchange(m_block, {})();
        }
    }

private:
    QPointer<UIViewController> m_awaited;
    std::function<void()> m_block;
};

void slideWindow(UIViewController* screen, CATransition::Subtype from)
{
    UIView* view = screen->isViewLoaded() ? screen->view() : nullptr;
    UIWindow* window = view ? view->window() : nullptr;
    if (!window)
        return;
    auto transition = std::make_shared<CATransition>();
    transition->duration = kWindowSlideSeconds;
    transition->timingFunction = CAMediaTimingFunction::EaseInEaseOut;
    transition->type = CATransition::Type::Push;
    transition->subtype = from;
    window->layer()->addAnimation(transition);
}

bool isContainer(UIViewController* controller)
{
    return dynamic_cast<UINavigationController*>(controller) || dynamic_cast<UITabBarController*>(controller);
}

} // namespace

void pushViewControllerWithCompletion(UINavigationController* navigation, UIViewController* controller, bool animated,
                                      std::function<void()> completion)
{
    NavigationCompletion::of(navigation)->await(controller, std::move(completion));
    if (!zq_disableInteractivePopGestureRecognizer(controller))
        navigation->interactivePopGestureRecognizer()->setEnabled(false);
    navigation->pushViewController(controller, animated);
}

void popToViewControllerWithCompletion(UINavigationController* navigation, UIViewController* controller, bool animated,
                                       std::function<void()> completion)
{
    NavigationCompletion::of(navigation)->await(controller, std::move(completion));
    navigation->popToViewController(controller, animated);
}

void popToRootViewControllerWithCompletion(UINavigationController* navigation, bool animated,
                                           std::function<void()> completion)
{
    const auto& stack = navigation->viewControllers();
    if (stack.indexOf(navigation->visibleViewController()) <= 0)
        return;
    NavigationCompletion::of(navigation)->await(stack.first(), std::move(completion));
    navigation->popToRootViewControllerAnimated(animated);
}

void popViewControllerWithCompletion(UINavigationController* navigation, bool animated, std::function<void()> completion)
{
    const auto& stack = navigation->viewControllers();
    const qsizetype visible = stack.indexOf(navigation->visibleViewController());
    if (visible <= 0)
        return;
    UIViewController* below = stack[visible - 1];
    NavigationCompletion::of(navigation)->await(below, std::move(completion));
    navigation->popToViewController(below, animated);
}

void zq_pushViewController(UIViewController* from, UIViewController* controller, bool animated,
                           std::function<void()> completion)
{
    if (from->isViewLoaded() && from->view()->window())
        from->view()->window()->endEditing(true);
    UINavigationController* navigation = from->navigationController();
    if (dynamic_cast<UINavigationController*>(controller) || !navigation) {
        presentViewControllerEx(from, controller, animated, std::move(completion));
        return;
    }
    controller->setHidesBottomBarWhenPushed(true);
    pushViewControllerWithCompletion(navigation, controller, animated, std::move(completion));
}

void zq_popViewControllerAnimated(UIViewController* screen, bool animated, std::function<void()> completion)
{
    UINavigationController* navigation = screen->navigationController();
    if (navigation && navigation->viewControllers().size() > 1)
        popViewControllerWithCompletion(navigation, animated, std::move(completion));
    else
        dismissViewControllerAnimatedEx(screen, animated, std::move(completion));
}

void presentViewControllerEx(UIViewController* from, UIViewController* controller, bool animated,
                             std::function<void()> completion)
{
    UIViewController* shown = controller;
    if (!isContainer(controller)) {
        auto* wrapper = new UINavigationController(controller);
        wrapper->setNavigationBarHidden(true);
        shown = wrapper;
    }
    if (animated)
        slideWindow(from, CATransition::Subtype::FromRight);
    from->presentViewController(shown, false, std::move(completion));
}

void dismissViewControllerAnimatedEx(UIViewController* screen, bool animated, std::function<void()> completion)
{
    if (!platform::DispatchQueue::main()->isCurrent()) {
        QPointer<UIViewController> guard(screen);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, completion = std::move(completion)]() mutable {
            if (guard)
                guard->dismissViewControllerAnimated(false, std::move(completion));
        });
        return;
    }
    if (animated)
        slideWindow(screen, CATransition::Subtype::FromLeft);
    screen->dismissViewControllerAnimated(false, std::move(completion));
}
