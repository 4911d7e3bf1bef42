// The screens installed for the modules below the lottery: the points screens' maker and the
// own home page's draw row each make a new ordinary draw screen; its history row the login
// user's winnings; the all-prizes screen's "更多" a grade's single-prize screen.
#include "lottery/LotteryScreensInstall.h"
#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotteryHistoryViewController.h"
#include "lottery/controller/LotterySinglePrizeMaker.h"
#include "lottery/controller/LotterySinglePrizeViewController.h"
#include "lottery/core/LotteryViewControllerMaker.h"

#include "personal_home/LotteryScreens.h"
#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

#include <memory>

TEST(LotteryScreensInstallTest, ThePointsMakerTheHomePageRowsAndMoreMakeTheDrawTheOwnHistoryAndAGrade)
{
    ASSERT_FALSE(LotteryViewControllerMaker::createLotteryViewController()) << "none before the install";
    ASSERT_FALSE(LotteryScreens::current()->hasLottery());

    lottery::installLotteryScreens();
    const std::unique_ptr<UIViewController> offered(LotteryViewControllerMaker::createLotteryViewController());
    const auto* fromPoints = dynamic_cast<LotteryViewController*>(offered.get());
    ASSERT_TRUE(fromPoints);
    EXPECT_EQ(fromPoints->itemType(), 10000);

    const auto screens = LotteryScreens::current();
    EXPECT_TRUE(screens->hasLottery());
    const std::unique_ptr<UIViewController> row(screens->createLotteryViewController());
    const auto* fromHome = dynamic_cast<LotteryViewController*>(row.get());
    ASSERT_TRUE(fromHome);
    EXPECT_NE(fromHome, fromPoints) << "a new screen each time";
    EXPECT_EQ(fromHome->itemType(), 10000);
    CurUserInfo::instance().setQwUid(100001);
    EXPECT_TRUE(screens->hasLotteryHistory());
    const std::unique_ptr<UIViewController> historyRow(screens->createLotteryHistoryViewController(100001));
    const auto* history = dynamic_cast<LotteryHistoryViewController*>(historyRow.get());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->curUserID(), 100001u);
    EXPECT_TRUE(history->openSelf());
    // Another user's page opens that user's winnings.
    const std::unique_ptr<UIViewController> othersRow(screens->createLotteryHistoryViewController(200002));
    const auto* others = dynamic_cast<LotteryHistoryViewController*>(othersRow.get());
    ASSERT_TRUE(others);
    EXPECT_EQ(others->curUserID(), 200002u);
    EXPECT_FALSE(others->openSelf());

    LotterySinglePrizeMaker::Grade grade;
    grade.singleTitle = QStringLiteral("二等奖");
    grade.rank = 2;
    grade.param = 1;
    grade.prizeArray = {TPrize()};
    const std::unique_ptr<UIViewController> more(LotterySinglePrizeMaker::createSinglePrizeViewController(grade));
    const auto* single = dynamic_cast<LotterySinglePrizeViewController*>(more.get());
    ASSERT_TRUE(single) << "the all-prizes screen's \"更多\" opens its grade";
    EXPECT_EQ(single->singleTitle(), grade.singleTitle);
    EXPECT_EQ(single->rank(), 2);
    EXPECT_EQ(single->param(), 1);
    EXPECT_EQ(single->prizeArray().size(), 1);

    LotteryViewControllerMaker::installMaker({});
    LotterySinglePrizeMaker::installMaker({});
    LotteryScreens::install(nullptr);
}
