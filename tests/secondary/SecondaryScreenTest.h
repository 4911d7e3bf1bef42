#pragma once

#include "FeedbackBackendTest.h"

#include "platform/VirtualClock.h"
#include "testsupport/FakeServices.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class UINavigationController;
class UIViewController;
class UIWindow;

// The module's screens against the stand-in backend: the virtual clock, a reachable network,
// the built pictures and a window whose bar-less navigation stack hosts the screen under test.
class SecondaryScreenTest : public FeedbackBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the screen and lets it appear.
    void push(UIViewController* screen);
    // Advances the clock with real time until the condition holds.
    [[nodiscard]] bool waitFor(const std::function<bool()>& condition);
    void advance(std::chrono::milliseconds duration);
    // The texts of the toasts on show in any window.
    static QStringList shownToasts();
    // The text of the message overlay while it shows, else "".
    static QString shownMessage();

    testsupport::FakeServices services;
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
};
