#pragma once

#include "uikit/UIApplication.h"

#include <optional>

// For a screen whose top is dark (black, or a deep colour under the status bar): the status bar
// draws light content while the screen shows, since its usual dark text could not be read
// there, and the style it had before comes back when the screen goes. The screen calls both
// from its own appearance methods. Main thread.
class LightStatusBarWhileShown {
public:
    void screenWillAppear();
    void screenWillDisappear();

private:
    std::optional<UIStatusBarStyle> m_previous; // while the screen shows
};
