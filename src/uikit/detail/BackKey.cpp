#include "uikit/detail/BackKey.h"

#include "uikit/UIApplication.h"
#include "uikit/UIControl.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/AlertPresenter.h"
#include "uikit/detail/AlertViewBase.h"
#include "uikit/detail/TypedTextGuard.h"

namespace detail {

namespace {

// The application window in front: the key window, else the topmost visible one.
UIWindow* frontWindow()
{
    UIWindow* key = UIApplication::sharedApplication()->keyWindow();
    if (key && !key->isAlertOverlay() && !key->isHidden())
        return key;
    const QList<UIWindow*> windows = UIApplication::sharedApplication()->windows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (!windows[i]->isHidden() && !windows[i]->isAlertOverlay())
            return windows[i];
    }
    return nullptr;
}

// The innermost navigation controller on the path of shown screens below `controller` that
// has a screen to go back to.
UINavigationController* navigationWithScreenBelow(UIViewController* controller)
{
    UINavigationController* found = nullptr;
    while (controller) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(controller)) {
            if (navigation->viewControllers().size() >= 2)
                found = navigation;
            controller = navigation->topViewController();
        } else if (auto* tabs = dynamic_cast<UITabBarController*>(controller)) {
            controller = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return found;
}

// The screen shown on top of `controller`: the top screen of a navigation stack, the selected
// tab's, in turn.
UIViewController* topScreen(UIViewController* controller)
{
    while (controller) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(controller))
            controller = navigation->topViewController();
        else if (auto* tabs = dynamic_cast<UITabBarController*>(controller))
            controller = tabs->selectedViewController();
        else
            return controller;
    }
    return nullptr;
}

// Whether the view and every view above it are on show.
bool onShow(const UIView* view)
{
    for (; view; view = view->superview()) {
        if (view->isHidden() || view->alpha() <= 0)
            return false;
    }
    return true;
}

// Presses a control a screen names for a key as a tap would, while it is enabled and in a
// window: a control on show must be what a finger at its centre reaches, so an overlay over a
// busy screen keeps it. A bar the screen faded away (a photo browser's) still leads back; a
// screen busy behind an overlay of its own may also name no control. A control that leaves a
// screen asks first what a tap on it asks for the text typed there.
bool pressAsATap(UIControl* control, UIViewController* leaving = nullptr)
{
    UIWindow* window = control ? control->window() : nullptr;
    if (!control || !control->isEnabled() || !window)
        return false;
    if (onShow(control)) {
        UIView* hit = window->hitTest(control->convertPointToView(control->bounds().center(), window), nullptr);
        if (!hit || (hit != control && !hit->isDescendantOfView(control)))
            return false;
    }
    leaveKeepingTypedText(leaving, [control = QPointer(control)] {
        if (control)
            control->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    });
    return true;
}

// The topmost view on show in the subtree that says how the back key closes it: later subviews
// lie over earlier ones, and a view's subviews over the view. A view that lets touches through
// (a toast) covers nothing a person must close first.
UIView* topmostLayerIn(UIView* view)
{
    if (view->isHidden() || view->alpha() <= 0 || !view->isUserInteractionEnabled())
        return nullptr;
    const QList<UIView*> subviews = view->subviews();
    for (qsizetype i = subviews.size() - 1; i >= 0; --i) {
        if (UIView* layer = topmostLayerIn(subviews[i]))
            return layer;
    }
    return view->closesForBackKey() ? view : nullptr;
}

// The topmost layer on show that closes for the back key, in the front window or a window over it.
UIView* topmostLayer()
{
    UIWindow* front = frontWindow();
    const QList<UIWindow*> windows = UIApplication::sharedApplication()->windows();
    for (qsizetype i = windows.size() - 1; front && i >= 0; --i) {
        if (windows[i]->isAlertOverlay())
            continue;
        if (UIView* layer = topmostLayerIn(windows[i]))
            return layer;
        if (windows[i] == front)
            break;
    }
    return nullptr;
}

// The screen presented last over the front window's root, or the root itself.
UIViewController* frontController()
{
    UIWindow* window = frontWindow();
    UIViewController* front = window ? window->rootViewController() : nullptr;
    while (front && front->presentedViewController())
        front = front->presentedViewController();
    return front;
}

} // namespace

bool alertIsUp()
{
    return AlertPresenter::instance().topView() != nullptr;
}

bool performScreenKey(int key)
{
    if (alertIsUp())
        return false;
    UIViewController* top = topScreen(frontController());
    return top && top->keyPressed(key);
}

bool performDefaultKey()
{
    if (alertIsUp()) {
        auto* alert = dynamic_cast<AlertViewBase*>(AlertPresenter::instance().topView());
        return alert && alert->pressDefaultForEnterKey();
    }
    UIViewController* top = topScreen(frontController());
    return top && pressAsATap(top->defaultControl());
}

bool performBackKey()
{
    if (auto* alert = dynamic_cast<AlertViewBase*>(AlertPresenter::instance().topView()))
        return alert->pressCancelForBackKey();
    // A layer over the screens (a large picture, a share sheet, a pop-up list) closes first and
    // takes the key, so the screen beneath it stays.
    if (UIView* layer = topmostLayer()) {
        layer->closeForBackKey();
        return true;
    }
    UIViewController* front = frontController();
    if (!front)
        return false;
    UINavigationController* navigation = navigationWithScreenBelow(front);
    UIViewController* top = topScreen(front);
    if (top && top->closeForBackKey())
        return true;
    const bool presentedScreen = front->presentingViewController() && !dynamic_cast<UITabBarController*>(front);
    // Where there is a way back, the screen's own back control goes first, so the key asks what
    // its back button asks (a draft to keep, a form to leave).
    const bool wayBack = navigation || presentedScreen;
    if (wayBack && top && pressAsATap(top->backControl(), top))
        return true;
    if (navigation && navigation->popForBackKey())
        return true;
    // A screen that keeps its swipe off and draws no back control of its own keeps the key off.
    if (navigation || !presentedScreen)
        return false;
    leaveKeepingTypedText(front, [front = QPointer(front)] {
        if (front)
            front->dismissViewControllerAnimated(true);
    });
    return true;
}

} // namespace detail
