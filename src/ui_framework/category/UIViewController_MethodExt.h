#pragma once

#include <QString>

class UIImage;
class UIViewController;

// Closing chains of presented screens, finding where a screen hangs, a tab's item, and the
// per-screen switch of the back-swipe. Main thread only.

// Dismisses `screen` (when `includeSelf`) and every screen presented above it, from the top
// down; only the lowest is animated, and only when `animated`.
void rescureDismissViewController(UIViewController* screen, bool includeSelf, bool animated);
void rescureDismissViewControllerAnimatedEx(UIViewController* screen, bool animated);
// Whether `screen` presents another.
bool hasPresentedModalViewController(UIViewController* screen);
// Dismisses `screen`, then each presenting screen below it, until one of type T presents;
// answers that one (or `screen` itself when it is a T, dismissing nothing), none when the
// chain ends first. Nothing is animated.
template<typename T>
UIViewController* dismissToViewController(UIViewController* screen);
// The parent controller, else the presenting one.
UIViewController* getParentViewController(UIViewController* screen);
// Gives a screen that has a tab item a new one with the title and the two pictures, drawn in
// their own colours.
void setTabBarItemTitle(UIViewController* screen, const QString& title, const UIImage& image, const UIImage& selectedImage);

// A screen that sets this cannot be swiped back while it is shown.
bool zq_disableInteractivePopGestureRecognizer(UIViewController* screen);
void zq_setDisableInteractivePopGestureRecognizer(UIViewController* screen, bool disable);
// Applies the screen's back-swipe state to its navigation controller: off when the screen
// asks, on for the second screen of a stack, off on the root; deeper stacks keep theirs. The
// base controller applies it after every appearance and disappearance.
void applyInteractivePopGestureRecognizerStatus(UIViewController* screen);

#include "ui_framework/category/detail/UIViewController_MethodExt_impl.h"
