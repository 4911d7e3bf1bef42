#include "lottery/LotteryScreensInstall.h"

#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotteryAllPrizeMaker.h"
#include "lottery/controller/LotteryAllPrizeViewController.h"
#include "lottery/controller/LotteryHistoryViewController.h"
#include "lottery/controller/LotterySinglePrizeMaker.h"
#include "lottery/controller/LotterySinglePrizeViewController.h"
#include "lottery/core/LotteryViewControllerMaker.h"

#include "personal_home/LotteryScreens.h"

namespace lottery {

namespace {

// The home pages' rows: the ordinary draw (the own page's) and the page owner's winnings.
class DrawScreens final : public LotteryScreens {
public:
    bool hasLottery() const override { return true; }
    UIViewController* createLotteryViewController() override
    {
        return ZqBaseViewController::create<LotteryViewController>();
    }
    bool hasLotteryHistory() const override { return true; }
    UIViewController* createLotteryHistoryViewController(std::uint64_t uid) override
    {
        return LotteryHistoryViewController::initWithUserID(uid);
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
    LotterySinglePrizeMaker::installMaker(
        [](const LotterySinglePrizeMaker::Grade& grade) { return LotterySinglePrizeViewController::initWithGrade(grade); });
}

} // namespace lottery
