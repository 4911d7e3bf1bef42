#include "lottery/LotteryScreensInstall.h"

#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotteryAllPrizeMaker.h"
#include "lottery/controller/LotteryAllPrizeViewController.h"
#include "lottery/core/LotteryViewControllerMaker.h"

#include "personal_home/LotteryScreens.h"

namespace lottery {

namespace {

// The home page's draw row opens the ordinary draw; the history row comes with the history.
class DrawScreens final : public LotteryScreens {
public:
    bool hasLottery() const override { return true; }
    UIViewController* createLotteryViewController() override
    {
        return ZqBaseViewController::create<LotteryViewController>();
    }
};

} // namespace

void installLotteryScreens()
{
    LotteryViewControllerMaker::installMaker([] { return ZqBaseViewController::create<LotteryViewController>(); });
    LotteryScreens::install(std::make_shared<DrawScreens>());
    LotteryAllPrizeMaker::installMaker([](int param) {
        auto* allPrizes = ZqBaseViewController::create<LotteryAllPrizeViewController>();
        allPrizes->setParam(param);
        return allPrizes;
    });
}

} // namespace lottery
