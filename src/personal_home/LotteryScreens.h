#pragma once

#include "platform/Installable.h"

#include <cstdint>

class UIViewController;

// The lottery's screens as the home pages offer them: on the login user's own page the draw, and
// on every page the winnings history of the page's owner, each a row shown once the lottery
// module installs its maker. Main thread; the caller pushes (and so takes) what a maker makes.
class LotteryScreens : public platform::Installable<LotteryScreens> {
public:
    virtual ~LotteryScreens() = default;
    virtual bool hasLottery() const { return false; }
    virtual UIViewController* createLotteryViewController() { return nullptr; }
    virtual bool hasLotteryHistory() const { return false; }
    // The owner's winnings; another user's list shows only the prizes of the last days.
    virtual UIViewController* createLotteryHistoryViewController(std::uint64_t /*uid*/) { return nullptr; }
};
