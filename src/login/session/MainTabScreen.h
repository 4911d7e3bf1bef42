#pragma once

#include "platform/Installable.h"

#include <functional>
#include <memory>

class UIViewController;

// The application's main tab screen as the login module sees it: a successful login presents
// it over the login screen, and the logout takes it (with every screen above it) away again, so
// that the login screen, still the window's root, shows. The application shell installs its
// main tab bar here at start-up. Until it does, presenting only logs and runs the completion on
// the main queue, and dismissing runs the completion 0.1 s later, as the tab bar's own dismissal
// would.
class MainTabScreen : public platform::Installable<MainTabScreen> {
public:
    virtual ~MainTabScreen() = default;

    // Presents the main tab screen, without animation, over `presenter` (a UIViewController
    // on screen). Main thread; the completion runs on the main thread once it is shown.
    virtual void present(UIViewController* presenter, std::function<void()> completion);
    // Main thread; the completion runs on the main thread.
    virtual void dismiss(std::function<void()> completion);
};
