#pragma once

namespace detail {

// The desktop's back key (Escape, Alt+Left) does what a person would do to go back on the
// screen in front, one layer at a time: it answers an alert or sheet with its cancel button (or
// its only button), else closes the topmost layer on show that says how it closes
// (`UIView::setBackKeyClose`: a large picture, a share sheet, a pop-up list over a screen), else
// closes what the top screen has open over itself (a drawer), else, where there is a screen to go back to, presses the back control the top screen draws
// (so the key asks what its back button asks), else pops the top screen of the navigation stack
// in front as its edge swipe would, else dismisses the screen presented in front. A presented tab bar controller is a whole interface
// (the main tabs over the log-in screen), never dismissed this way. Answers whether anything
// went back.
bool performBackKey();

// Hands a key to the screen in front (`UIViewController::keyPressed`) while no alert is up;
// answers whether it used the key.
bool performScreenKey(int key);

// The desktop's Enter key does what a person means by it on the screen in front: it answers an
// alert with its default button (doing nothing over an alert or sheet without one), else presses
// the control the top screen names as its default (`UIViewController::defaultControl`) as a tap
// would. Answers whether anything was pressed.
bool performDefaultKey();
// Whether an alert or a sheet is up, which takes every key before the screens below it.
bool alertIsUp();

} // namespace detail
