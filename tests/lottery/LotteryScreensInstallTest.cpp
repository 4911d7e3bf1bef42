// The screens installed for the modules below the lottery: the points screens' maker and the
// own home page's draw row each make a new ordinary draw screen; its history row the login
// user's winnings.
#include "lottery/LotteryScreensInstall.h"
#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotteryHistoryViewController.h"
#include "lottery/core/LotteryViewControllerMaker.h"

#include "personal_home/LotteryScreens.h"
#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

#include <memory>

TEST(LotteryScreensInstallTest, ThePointsMakerAndTheHomePageRowsMakeTheDrawAndTheOwnHistory)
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
    const std::unique_ptr<UIViewController> historyRow(screens->createLotteryHistoryViewController());
    const auto* history = dynamic_cast<LotteryHistoryViewController*>(historyRow.get());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->curUserID(), 100001u);
    EXPECT_TRUE(history->openSelf());

    LotteryViewControllerMaker::installMaker({});
    LotteryScreens::install(nullptr);
}
