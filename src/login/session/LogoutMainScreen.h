#pragma once

#include <functional>
#include <memory>

// What the logout asks of the application's main screen: take the main tab bar and every
// screen above it away (the login screen, still the window's root, shows again), then run the
// completion. The application shell installs its main tab bar here; until it does, the default
// runs the completion on the main queue 0.1 s later, as the tab bar's own dismissal would.
class LogoutMainScreen {
public:
    virtual ~LogoutMainScreen() = default;

    static std::shared_ptr<LogoutMainScreen> current();
    static void install(std::shared_ptr<LogoutMainScreen> screen);

    // Main thread; the completion runs on the main thread.
    virtual void dismiss(std::function<void()> completion);
};
