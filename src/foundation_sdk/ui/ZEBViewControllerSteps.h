#pragma once

#include <functional>

class UIViewController;

// Steps through a controller's navigation stack. Main thread.

// The controller just below (above) this one in its navigation controller's stack; none at
// the end, outside a stack or without a navigation controller.
UIViewController* previousViewController(const UIViewController* controller);
UIViewController* nextViewController(const UIViewController* controller);
// From a controller above the first: pops to the one just below it without animation, then
// pushes `to` with animation. Anywhere else nothing happens. The flag and the completion are
// not used.
void transitionToViewController(UIViewController* controller, UIViewController* to, bool animated,
                                std::function<void()> completion = {});
