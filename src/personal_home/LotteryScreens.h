#pragma once

#include "platform/Installable.h"

class UIViewController;

// The lottery's screens as the login user's own home page offers them: the draw and the
// winnings history, each a row shown once the lottery module installs its maker. Main thread;
// the caller pushes (and so takes) what a maker makes.
class LotteryScreens : public platform::Installable<LotteryScreens> {
public:
    virtual ~LotteryScreens() = default;
    virtual bool hasLottery() const { return false; }
    virtual UIViewController* createLotteryViewController() { return nullptr; }
    virtual bool hasLotteryHistory() const { return false; }
    virtual UIViewController* createLotteryHistoryViewController() { return nullptr; }
};
