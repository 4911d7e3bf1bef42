#include "ui_framework/category/UIViewController_MethodExt.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIImage.h"

#include <QPointer>
#include "uikit/UINavigationController.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UITabBarItem.h"

namespace {

constexpr char kDisablePopGestureProperty[] = "zq_disableInteractivePopGestureRecognizer";

} // namespace

void rescureDismissViewController(UIViewController* screen, bool includeSelf, bool animated)
{
    QList<QPointer<UIViewController>> chain;
    if (includeSelf)
        chain << screen;
    for (UIViewController* above = screen->presentedViewController(); above; above = above->presentedViewController())
        chain << above;
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        if (chain[i])
            dismissViewControllerAnimatedEx(chain[i], animated && i == 0);
    }
}

void rescureDismissViewControllerAnimatedEx(UIViewController* screen, bool animated)
{
    rescureDismissViewController(screen, true, animated);
}

bool hasPresentedModalViewController(UIViewController* screen)
{
    return screen->presentedViewController() != nullptr;
}

UIViewController* getParentViewController(UIViewController* screen)
{
    if (UIViewController* parent = screen->parentViewController())
        return parent;
    return screen->presentingViewController();
}

void setTabBarItemTitle(UIViewController* screen, const QString& title, const UIImage& image, const UIImage& selectedImage)
{
    if (!screen->tabBarItem())
        return;
    // The tab bar draws item pictures in their own colours, never tinted.
    screen->setTabBarItem(std::make_shared<UITabBarItem>(title, image, selectedImage));
}

bool zq_disableInteractivePopGestureRecognizer(UIViewController* screen)
{
    return screen->property(kDisablePopGestureProperty).toBool();
}

void zq_setDisableInteractivePopGestureRecognizer(UIViewController* screen, bool disable)
{
    screen->setProperty(kDisablePopGestureProperty, disable);
    applyInteractivePopGestureRecognizerStatus(screen);
}

void applyInteractivePopGestureRecognizerStatus(UIViewController* screen)
{
    UINavigationController* navigation = screen->navigationController();
    if (!navigation)
        return;
    UIGestureRecognizer* gesture = navigation->interactivePopGestureRecognizer();
    if (!gesture)
        return;
    const qsizetype depth = navigation->viewControllers().size();
    if (zq_disableInteractivePopGestureRecognizer(screen))
        gesture->setEnabled(false);
    else if (depth == 2)
        gesture->setEnabled(true);
    else if (depth == 1)
        gesture->setEnabled(false);
}
