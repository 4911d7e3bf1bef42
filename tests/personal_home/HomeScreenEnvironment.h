#pragma once

// The home-page screens' fixture: 张磊 as the login user with his databases, the personal-home
// interface registered, the virtual clock, and a window whose navigation stack hosts the screen
// under test.
#include "UserStoreEnvironment.h"

#include "testsupport/FakeServices.h"

#include "platform/VirtualClock.h"

#include <chrono>
#include <functional>
#include <memory>

class UINavigationController;
class UIViewController;
class UIWindow;

class HomeScreenEnvironment : public UserStoreEnvironment {
protected:
    static constexpr quint64 kZhangLei = 100001;
    static constexpr quint64 kAnotherUser = 100004;

    HomeScreenEnvironment();
    void SetUp() override;
    void TearDown() override;

    // Pushes the screen above the host and lets it appear.
    void push(UIViewController* screen);
    UIViewController* topScreen() const;
    // Waits until every queued block has run, the clock moving on a little.
    void settle();
    void advance(std::chrono::milliseconds duration);

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::FakeServices services;
    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;             // owned by the navigation stack
    UINavigationController* navigation = nullptr; // owned by the window
};
