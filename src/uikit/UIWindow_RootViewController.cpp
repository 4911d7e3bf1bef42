// The window's root view controller: its view fills the window, and it appears and
// disappears as the window shows and hides.
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include "platform/SoftAssert.h"

UIViewController* UIWindow::rootViewController() const
{
    return m_rootViewController.data();
}

void UIWindow::setRootViewController(UIViewController* controller)
{
    if (controller == m_rootViewController)
        return;
    if (controller && !TV_ASSERT(!controller->isOwnedByContainer()))
        return;
    const bool shown = !isHidden();
    if (UIViewController* old = m_rootViewController.data()) {
        if (shown)
            old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        if (shown)
            old->endAppearanceTransition();
        old->m_rootOfWindow.clear();
        UIViewController::releaseController(old);
    }
    m_rootViewController = controller;
    if (!controller)
        return;
    controller->m_rootOfWindow = this;
    UIView* view = controller->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    if (shown)
        controller->beginAppearanceTransition(true, false);
    addSubview(view);
    if (shown)
        controller->endAppearanceTransition();
}

void UIWindow::visibilityChanged(bool visible)
{
    UIViewController* shown = m_rootViewController.data();
    if (!shown)
        return;
    // Presented controllers cover the root.
    while (shown->m_presented)
        shown = shown->m_presented;
    shown->beginAppearanceTransition(visible, false);
    shown->endAppearanceTransition();
}
