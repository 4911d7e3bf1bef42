#include "foundation_sdk/ui/ZEBViewControllerSteps.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

namespace {

// The controller's place in its stack; -1 outside one.
qsizetype stackIndex(const UIViewController* controller)
{
    const UINavigationController* navigation = controller->navigationController();
    return navigation ? navigation->viewControllers().indexOf(controller) : -1;
}

} // namespace

UIViewController* previousViewController(const UIViewController* controller)
{
    const qsizetype index = stackIndex(controller);
    return index > 0 ? controller->navigationController()->viewControllers().at(index - 1) : nullptr;
}

UIViewController* nextViewController(const UIViewController* controller)
{
    const qsizetype index = stackIndex(controller);
    if (index < 0)
        return nullptr;
    const QList<UIViewController*>& stack = controller->navigationController()->viewControllers();
    return stack.size() >= 2 && index + 1 < stack.size() ? stack.at(index + 1) : nullptr;
}

void transitionToViewController(UIViewController* controller, UIViewController* to, bool, std::function<void()>)
{
    UIViewController* below = previousViewController(controller);
    if (!below)
        return;
    UINavigationController* navigation = controller->navigationController();
    navigation->popToViewController(below, false);
    navigation->pushViewController(to, true);
}
