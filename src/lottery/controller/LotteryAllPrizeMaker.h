#pragma once

#include <functional>

class UIViewController;

// How the winners marquee opens the all-prizes screen, which comes with the lottery's lists:
// the marquee asks createAllPrizeViewController(param), which answers what the installed maker
// makes; without a maker it answers none (the marquee then logs the tap). Main thread.
class LotteryAllPrizeMaker {
public:
    // `param` is the all-prizes screen's parameter: 1 from the one-line marquee, 0 from the
    // two-line one.
    using Maker = std::function<UIViewController*(int param)>;

    // A new, unshown all-prizes screen for the caller to push and own; none without a maker.
    static UIViewController* createAllPrizeViewController(int param);
    // Installs (or, with an empty maker, removes) the maker.
    static void installMaker(Maker maker);
};
