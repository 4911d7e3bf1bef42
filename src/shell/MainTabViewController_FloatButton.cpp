// The main tab bar's floating sign-in button: its set-up when the tab bar's view loads, the
// sign-in status that decides whether it shows, and its visibility over the tab roots.
#include "shell/MainTabViewController.h"

#include "shell/SuspendButtonManager.h"
#include "shell/core/InterfaceFactory.h"

#include "experience/core/ExperienceInterfaceInstance.h"

#include "ui_framework/category/UIApplication_ViewExtern.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include <QPointer>

#include <optional>

namespace {

// The button style for today's sign-in status: none after a failed or unreadable request,
// the sign-in button when the user has not signed in today, no button when they have.
std::optional<std::int64_t> floatButtonStyleForStatus(const std::shared_ptr<RequestResult>& result)
{
    constexpr std::int64_t kStatusOk = 200;
    if (!result || result->dwRetCode() != kStatusOk || !result->extendObject().isValid())
        return std::nullopt;
    const quint64 status = result->extendObject().toMap().value(QStringLiteral("status")).toULongLong();
    return status != 0 ? SuspendButtonManager::kNoButtonStyle : SuspendButtonManager::kSignInStyle;
}

UINavigationController* asStack(UIViewController* tab)
{
    return dynamic_cast<UINavigationController*>(tab);
}

} // namespace

void MainTabViewController::viewDidLoad()
{
    UIBaseTabBarController::viewDidLoad();
    setupStatusBarStyle(UIApplication::sharedApplication());
    SuspendButtonController::setSuspendSuperView(view());
    SuspendButtonManager::instance().setSuspendButtonMoveToEdgeStyle(1);
    initFloatButton();
}

void MainTabViewController::initFloatButton()
{
    const auto experience =
        InterfaceFactory::factory().interfaceFor<ExperienceInterfaceInstance>(InterfaceFactory::kExperienceInterface);
    if (!experience)
        return;
    // The status request blocks, so it runs off the main queue; the answer comes back to a tab
    // bar that may be gone by then.
    QPointer<MainTabViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [self = std::move(self),
                                                                                         experience]() mutable {
        const std::optional<std::int64_t> style = floatButtonStyleForStatus(experience->getSignInTodayStutas(QVariant()));
        dispatch_async_counted(platform::DispatchQueue::main(), [self = std::move(self), style] {
            if (self && style)
                self->suspendButtonWithSuppendType(*style);
        });
    });
}

UIButton* MainTabViewController::suspendButtonWithSuppendType(std::int64_t type)
{
    SuspendButtonManager& manager = SuspendButtonManager::instance();
    manager.setSuspendButtonStyle(type);
    if (type == SuspendButtonManager::kNoButtonStyle) {
        manager.setHidden(true);
        return nullptr;
    }
    UIButton* button = manager.getFloatButton();
    manager.setParentVC(this);
    return button;
}

bool MainTabViewController::viewControllerWillApappear(UITabBarController* tabBarController, UIViewController* screen)
{
    // A manager destroyed after the day's sign-in stays gone.
    if (tabBarController != this || !isViewLoaded() || !SuspendButtonManager::exists())
        return true;
    SuspendButtonManager& manager = SuspendButtonManager::instance();
    for (UIViewController* tab : viewControllers()) {
        const UINavigationController* stack = asStack(tab);
        if (!stack || stack->viewControllers().value(0) != screen)
            continue;
        manager.setIsBottomViewController(true);
        if (manager.isBtnFloatExist() && manager.suspendButtonStyle() != SuspendButtonManager::kNoButtonStyle)
            manager.setHidden(false);
        break;
    }
    return true;
}

bool MainTabViewController::viewControllerWillDispAppear(UITabBarController* tabBarController, UIViewController* screen)
{
    if (tabBarController != this || !isViewLoaded() || !SuspendButtonManager::exists())
        return true;
    const QList<UIViewController*>& tabs = viewControllers();
    for (qsizetype index = 0; index < tabs.size(); ++index) {
        const UINavigationController* stack = asStack(tabs.at(index));
        UIViewController* top = stack ? stack->topViewController() : nullptr;
        const bool last = index == tabs.size() - 1;
        // A screen pushed over the tab's root is on top of the stack already when the root is
        // about to disappear, so the root's own tab is found by its stack holding it.
        const bool covered = stack && top != screen && stack->viewControllers().contains(screen);
        // The last tab stands for a screen that goes without being pushed or presented.
        if (top == screen || covered || (last && top && !top->isMovingToParentViewController() && !top->isBeingPresented())) {
            SuspendButtonManager& manager = SuspendButtonManager::instance();
            manager.setIsBottomViewController(false);
            if (manager.isBtnFloatExist())
                manager.setHidden(true);
            break;
        }
    }
    return true;
}
