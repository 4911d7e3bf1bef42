#pragma once

#include <functional>
#include <limits>

class UINavigationController;
class UIViewController;

// How every screen opens and closes others: push when there is a navigation controller,
// present otherwise; pop when the stack holds more than one screen, dismiss otherwise.
// Presenting and dismissing slide the whole window sideways (0.3 s) instead of the platform's
// modal slide. Main thread unless said otherwise.

// Ends editing in the screen's window, then pushes `controller` (hiding the tab bar) on the
// screen's navigation controller; a navigation controller to show, or a screen without one,
// presents instead. The completion runs once the new screen is shown.
void zq_pushViewController(UIViewController* from, UIViewController* controller, bool animated,
                           std::function<void()> completion = {});
// Pops `screen` when its navigation controller holds more than one screen, else dismisses it.
void zq_popViewControllerAnimated(UIViewController* screen, bool animated, std::function<void()> completion = {});

// Presents `controller` (wrapped in a navigation controller with a hidden bar unless it is a
// container) with a push of the window from the right when animated.
void presentViewControllerEx(UIViewController* from, UIViewController* controller, bool animated,
                             std::function<void()> completion = {});
// Dismisses `screen` with a push of the window from the left when animated. Any thread: off
// the main thread the dismissal is posted to the main queue (counted) and runs without
// animation, provided the screen still exists then.
void dismissViewControllerAnimatedEx(UIViewController* screen, bool animated, std::function<void()> completion = {});

// The first index of the navigation stack holding a T (or a subclass); the not-found index
// (the largest signed 64-bit value) when none does.
inline constexpr qint64 kNotFoundIndex = std::numeric_limits<qint64>::max();
template<typename T>
qint64 indexOfViewControllerClassInNavigationPushStack(UIViewController* screen);

// Completions of push and pop on one navigation controller. Each navigation controller keeps
// its own pending completion, so two of them never take each other's.
void pushViewControllerWithCompletion(UINavigationController* navigation, UIViewController* controller, bool animated,
                                      std::function<void()> completion);
// Pops the visible screen when it lies above the root; otherwise nothing happens and the
// completion never runs.
void popViewControllerWithCompletion(UINavigationController* navigation, bool animated, std::function<void()> completion);
// Pops to `controller`; the completion runs once it is shown.
void popToViewControllerWithCompletion(UINavigationController* navigation, UIViewController* controller, bool animated,
                                       std::function<void()> completion);
// Pops to the root when the visible screen lies above it; otherwise nothing, as above.
void popToRootViewControllerWithCompletion(UINavigationController* navigation, bool animated,
                                           std::function<void()> completion);

#include "ui_framework/category/detail/UIViewController_Navigation_impl.h"
