// The prize draw's maker as the points screens ask it: no screen until the lottery installs its
// maker, then a new screen of that maker per call, and none again once the maker is removed.
#include "lottery/core/LotteryViewControllerMaker.h"

#include "uikit/UIViewController.h"

#include <gtest/gtest.h>

#include <memory>

TEST(LotteryViewControllerMakerTest, AnswersTheInstalledMakersScreenAndNoneWithoutOne)
{
    EXPECT_EQ(LotteryViewControllerMaker::createLotteryViewController(), nullptr);

    int made = 0;
    LotteryViewControllerMaker::installMaker([&made] {
        ++made;
        return new UIViewController();
    });
    const std::unique_ptr<UIViewController> first(LotteryViewControllerMaker::createLotteryViewController());
    const std::unique_ptr<UIViewController> second(LotteryViewControllerMaker::createLotteryViewController());
    EXPECT_TRUE(first && second && first != second) << "a new screen per call";
    EXPECT_EQ(made, 2);

    LotteryViewControllerMaker::installMaker({});
    EXPECT_EQ(LotteryViewControllerMaker::createLotteryViewController(), nullptr);
}
