#pragma once

class UIViewController;

// The screen the user is looking at: the controller on top of the key window's root, following
// the selected tab's navigation stack and whatever is presented over it. Nothing without a key
// window or root. Main thread only.
UIViewController* topViewController();

// The topmost screen above `controller` (itself when nothing is above it).
UIViewController* topViewController(UIViewController* controller);
