#pragma once

class UIViewController;
class UIWindow;

namespace detail {

// What a controller's root view tells its controller (called by UIView).
struct ViewControllerHooks {
    // A child whose view enters or leaves the window of a parent on screen appears or
    // disappears with it.
    static void rootViewWillMoveToWindow(UIViewController* controller, UIWindow* window);
    static void rootViewDidMoveToWindow(UIViewController* controller);
    static void rootViewWillLayoutSubviews(UIViewController* controller);
    static void rootViewDidLayoutSubviews(UIViewController* controller);
};

} // namespace detail
