#pragma once

namespace detail {

// The desktop's back key (Escape, Alt+Left) does what a person would do to go back on the
// screen in front: it answers an alert or sheet with its cancel button (or its only button),
// else closes what the top screen has open over itself (a drawer), else, where there is a screen to go back to, presses the back control the top screen draws
// (so the key asks what its back button asks), else pops the top screen of the navigation stack
// in front as its edge swipe would, else dismisses the screen presented in front. A presented tab bar controller is a whole interface
// (the main tabs over the log-in screen), never dismissed this way. Answers whether anything
// went back.
bool performBackKey();

// Hands a key to the screen in front (`UIViewController::keyPressed`) while no alert is up;
// answers whether it used the key.
bool performScreenKey(int key);

} // namespace detail
