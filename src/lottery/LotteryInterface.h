#pragma once

#include "shell/core/BaseInterface.h"

#include <cstdint>

class InterfaceFactory;
class UIViewController;

// The draw screens the lottery offers other modules; the caller owns and pushes what it gets.
class LotteryViewControllerInterface {
public:
    virtual ~LotteryViewControllerInterface() = default;
    // A new draw screen on the ordinary ticket.
    virtual UIViewController* createLotteryViewController() = 0;
    // A new draw screen spending the tickets of a special-day item type.
    virtual UIViewController* specialDayLotteryViewControllerWithItemType(std::int64_t itemType) = 0;
    // A new one-line winners marquee for the hosting screen, which adds its view and tells it
    // closeView when dismissed.
    virtual UIViewController* createSingleViewControllerWithFartherController(UIViewController* farther) = 0;
};

// The lottery's module interface object ("lotteryInterface"). It lives as long as the registry
// and keeps the lottery's request manager (LotteryCache) from each login to the next logout.
// Main thread.
class LotteryInterface : public BaseInterface, public LotteryViewControllerInterface {
public:
    // Registers the creator of this interface under its accessor, unless one is registered.
    static void registerInterface(InterfaceFactory& registry);

    UIViewController* createLotteryViewController() override;
    UIViewController* specialDayLotteryViewControllerWithItemType(std::int64_t itemType) override;
    UIViewController* createSingleViewControllerWithFartherController(UIViewController* farther) override;
    void handleNotifyDidLogin() override;
    void handleNotifyDidLogout() override;
};
