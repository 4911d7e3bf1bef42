#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class UIViewController;

// The screens that modules below the application centre show for their own applications'
// messages, in place of the application centre's message screen: a tap on the chat list's row
// of such an application opens the module's screen. Each module installs its maker at start-up;
// an application without one keeps the message screen. Main thread.
class AppOwnMessageScreens {
public:
    // A new screen for the caller to push and own, or none.
    using Maker = std::function<UIViewController*()>;

    // A null maker removes the application's screen.
    static void install(std::uint32_t appId, const QString& appCode, Maker maker);
    // The installed maker's screen; none when the application has no screen of its own.
    static UIViewController* create(std::uint32_t appId, const QString& appCode);
};
