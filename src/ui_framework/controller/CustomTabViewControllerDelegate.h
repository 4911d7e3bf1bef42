#pragma once

class UITabBarController;
class UIViewController;

// A tab bar controller that wants to hear when the root screens of its tabs (and a few other
// screens) come on screen and are about to go, beyond what its own selection tells it: the
// main tab bar shows its floating button only while a tab's root screen is on screen.
class CustomTabViewControllerDelegate {
public:
    virtual ~CustomTabViewControllerDelegate() = default;
    // `screen` has appeared.
    virtual bool viewControllerWillApappear(UITabBarController* tabBarController, UIViewController* screen) = 0;
    // `screen` is about to disappear.
    virtual bool viewControllerWillDispAppear(UITabBarController* tabBarController, UIViewController* screen) = 0;
};

// Sent by a screen from its viewDidAppear (viewWillDisappear) to its tab bar controller when
// that one adopts CustomTabViewControllerDelegate; nothing otherwise.
void tellTabBarControllerViewControllerWillApappear(UIViewController* screen);
void tellTabBarControllerViewControllerWillDispAppear(UIViewController* screen);
