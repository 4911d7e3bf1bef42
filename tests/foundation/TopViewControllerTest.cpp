// The topmost screen: through the selected tab's navigation stack and whatever is presented.
#include "foundation/category/ApplicationExt.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIWindow.h"

#include "testsupport/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TopViewControllerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = std::make_unique<UIWindow>(UIScreen::mainScreen()->bounds());
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        VirtualClockTest::TearDown();
    }

    std::unique_ptr<UIWindow> window;
};

TEST_F(TopViewControllerTest, NothingWithoutARootAndTheRootWhenNothingIsAbove)
{
    EXPECT_EQ(topViewController(), nullptr);
    EXPECT_EQ(topViewController(nullptr), nullptr);
    auto* root = new UIViewController;
    window->setRootViewController(root);
    EXPECT_EQ(topViewController(), root);
}

TEST_F(TopViewControllerTest, FollowsTheSelectedTabsStackAndWhatItPresents)
{
    auto* tabs = new UITabBarController;
    auto* firstScreen = new UIViewController;
    auto* pushed = new UIViewController;
    auto* otherTab = new UIViewController;
    auto* navigation = new UINavigationController(firstScreen);
    navigation->pushViewController(pushed, false);
    tabs->setViewControllers({otherTab, navigation});
    window->setRootViewController(tabs);

    EXPECT_EQ(topViewController(), tabs) << "a selected tab without a navigation stack stops at the tab bar";
    tabs->setSelectedIndex(1);
    EXPECT_EQ(topViewController(), pushed);

    auto* modalRoot = new UIViewController;
    auto* modalNavigation = new UINavigationController(modalRoot);
    pushed->presentViewController(modalNavigation, false);
    EXPECT_EQ(topViewController(), modalRoot);

    auto* sheet = new UIViewController;
    modalRoot->presentViewController(sheet, false);
    EXPECT_EQ(topViewController(), sheet);
}

TEST_F(TopViewControllerTest, ANavigationStackThatPresentsNothingIsItsOwnAnswer)
{
    auto* navigation = new UINavigationController(new UIViewController);
    window->setRootViewController(navigation);
    EXPECT_EQ(topViewController(), navigation);
}

} // namespace
