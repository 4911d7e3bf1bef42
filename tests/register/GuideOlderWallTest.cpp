// The older guide's avatar screen and follow-friends wall against the stand-in backend: the
// finish button waits for the points report, and finishing marks the guide complete, shows the
// floating button and closes the guide's presented screens, top first, down to the tab bar.
#include "GuideBackendTest.h"

#include "register/guide/older/YbQXVwGuideAttentionFriends.h"
#include "register/guide/older/YbQXVwGuidePeopleSetAvatarViewController.h"

#include "personal_home/FloatingButton.h"
#include "personal_home/GuideAttentionFriendsScreen.h"

#include "photowall/wall/YbQXInitAdvisedFollowAvatarWall.h"

#include "weibo/WeiboInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {


class RecordingFloatingButton : public FloatingButton {
public:
    void setSuspendButtonStyle(std::int64_t style) override { shownStyles << style; }
    QList<std::int64_t> shownStyles;
};

class GuideOlderWallTest : public GuideBackendTest {
protected:
    void SetUp() override
    {
        GuideBackendTest::SetUp();
        FloatingButton::install(floating);
        GuideInterface::registerInterface(InterfaceFactory::factory());
        // The wall marks the guide through the microblog's face, as at start-up.
        WeiboInterfaceInstance::registerInterface(InterfaceFactory::factory());
        // Made as at start-up, the guide's object installs the wall's maker.
        ASSERT_TRUE(InterfaceFactory::factory().interfaceFor(InterfaceFactory::kGuideInterface));
        tabs = new UITabBarController();
        tabs->setViewControllers({new UIViewController()});
        window->setRootViewController(tabs);
        advance(100ms);
    }
    void TearDown() override
    {
        FloatingButton::install(nullptr);
        GuideAttentionFriendsScreen::install(nullptr);
        GuideBackendTest::TearDown();
    }
    static UINavigationController* barless(UIViewController* screen)
    {
        auto* navigation = new UINavigationController(screen);
        navigation->setNavigationBarHidden(true);
        return navigation;
    }

    std::shared_ptr<RecordingFloatingButton> floating = std::make_shared<RecordingFloatingButton>();
    UITabBarController* tabs = nullptr; // owned by the window
};

TEST_F(GuideOlderWallTest, FinishWaitsForThePointsReportEvenWhenItFails)
{
    script(kInitWizard, 500, QJsonObject{});
    auto* wall = new YbQXVwGuideAttentionFriends();
    tabs->presentViewController(barless(wall), false);
    EXPECT_FALSE(wall->finishBtn()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return wall->finishBtn()->isEnabled(); }));
    EXPECT_EQ(requestsTo(kInitWizard).size(), 1);
    ASSERT_TRUE(waitFor([&] { return !wall->pwAdvisedFollowAvatar()->isLoading(); }));
    uikittest::saveGalleryImage(u"guide_older_follow_wall.png"_s);
}

TEST_F(GuideOlderWallTest, AvatarScreenHasNoWayBackAndItsNextPushesTheWall)
{
    auto* avatar = new YbQXVwGuidePeopleSetAvatarViewController();
    tabs->presentViewController(barless(avatar), false);
    advance(100ms);
    EXPECT_TRUE(avatar->backButton()->isHidden());
    EXPECT_EQ(avatar->titleLabel()->text(), u"设置头像"_s);
    avatar->onNextAction();
    advance(600ms);
    EXPECT_TRUE(dynamic_cast<YbQXVwGuideAttentionFriends*>(avatar->navigationController()->topViewController()));
}

TEST_F(GuideOlderWallTest, NobodyChosenMarksTheGuideAndClosesBothScreensDownToTheTabs)
{
    WeiboInterfaceInstance::markUserPersonalInfoInputGuideAsComplete(false);
    script(u"/relation_api/recommend_s"_s, 200, QJsonObject{{u"users"_s, QJsonArray{}}});
    auto* first = new UIViewController();
    tabs->presentViewController(barless(first), false);
    auto* wall = new YbQXVwGuideAttentionFriends();
    first->presentViewController(barless(wall), false);
    ASSERT_TRUE(waitFor([&] { return wall->finishBtn()->isEnabled() && !wall->pwAdvisedFollowAvatar()->isLoading(); }));
    ASSERT_TRUE(wall->pwAdvisedFollowAvatar()->arrayUidSelected().isEmpty());

    uikittest::tapView(wall->finishBtn());
    advance(600ms);
    EXPECT_TRUE(WeiboInterfaceInstance::isUserPersonalInfoInputGuideComplete());
    EXPECT_EQ(floating->shownStyles, QList<std::int64_t>{FloatingButton::kSignInStyle});
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_TRUE(requestsTo(u"/relation_api/idol_batch/"_s).isEmpty());
}

// Wherever the wall is finished, it closes only what the guide presented: on a stack inside
// the tabs, which the login screen presented, it closes neither the tabs nor anything under
// them.
TEST_F(GuideOlderWallTest, FinishingOnAStackInsideTheTabsLeavesTheTabsAndTheLoginScreen)
{
    script(u"/relation_api/recommend_s"_s, 200, QJsonObject{{u"users"_s, QJsonArray{}}});
    auto* login = new UINavigationController(new UIViewController());
    window->setRootViewController(login);
    UINavigationController* stack = barless(new UIViewController());
    auto* mainTabs = new UITabBarController();
    mainTabs->setViewControllers({stack});
    login->presentViewController(mainTabs, false);
    advance(100ms);
    auto* wall = new YbQXVwGuideAttentionFriends();
    // Pushed as the screens of a tab are, over the tab bar.
    wall->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(wall, false);
    ASSERT_TRUE(waitFor([&] { return wall->finishBtn()->isEnabled() && !wall->pwAdvisedFollowAvatar()->isLoading(); }));

    ASSERT_TRUE(waitFor([&] { return uikittest::takesTouches(wall->finishBtn()); }));
    uikittest::tapView(wall->finishBtn());
    advance(600ms);
    ASSERT_EQ(floating->shownStyles, QList<std::int64_t>{FloatingButton::kSignInStyle}) << "the guide ended";
    EXPECT_EQ(login->presentedViewController(), mainTabs) << "the main tabs stay";
    EXPECT_EQ(window->rootViewController(), login);
}

} // namespace
