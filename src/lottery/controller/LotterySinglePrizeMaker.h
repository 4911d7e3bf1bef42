#pragma once

#include "lottery/model/TPrize.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class LotterySinglePrizeViewControllerDelegate;
class UIViewController;

// How the all-prizes screen opens one grade's screen: "更多" asks
// createSinglePrizeViewController with the grade, which answers what the installed maker makes;
// without a maker it answers none (the button then only logs). Main thread.
class LotterySinglePrizeMaker {
public:
    // The grade the single-prize screen shows.
    struct Grade {
        QString singleTitle;     // "<numeral>等奖"
        std::int64_t rank = 0;   // the grade, 1 for the first
        std::int64_t param = 0;  // the opener's param
        QList<TPrize> prizeArray;
        LotterySinglePrizeViewControllerDelegate* delegate = nullptr; // not owned, outlives the screen
    };
    using Maker = std::function<UIViewController*(const Grade& grade)>;

    // A new, unshown single-prize screen for the caller to push and own; none without a maker.
    static UIViewController* createSinglePrizeViewController(const Grade& grade);
    // Installs (or, with an empty maker, removes) the maker.
    static void installMaker(Maker maker);
};
