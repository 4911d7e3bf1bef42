#pragma once

#include <functional>

class UIViewController;

// How the points screens open the ordinary prize draw (no first-draw guide, no winning record)
// after a level-up without linking the lottery module: they ask createLotteryViewController(),
// which answers what the maker installed by the lottery makes, and no screen before the lottery
// installs one. Main thread.
class LotteryViewControllerMaker {
public:
    using Maker = std::function<UIViewController*()>;

    // A new, unshown prize-draw screen for the caller to push and own; none without a maker.
    static UIViewController* createLotteryViewController();
    // Installs (or, with an empty maker, removes) the maker of the draw screen.
    static void installMaker(Maker maker);
};
