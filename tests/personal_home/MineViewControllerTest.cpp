// The me tab: the login user's header under the title, and its tap opening the own home page.
#include "HomeScreenEnvironment.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"

#include <gtest/gtest.h>

namespace mine_view_controller_test {

using MineViewControllerTest = HomeScreenEnvironment;

TEST_F(MineViewControllerTest, TheHeaderShowsTheLoginUserAndATapOpensTheOwnHomePage)
{
    auto* mine = dynamic_cast<MineViewController*>(PersonalHomeInterfaceInstance().createMineViewController());
    ASSERT_TRUE(mine);
    push(mine);
    UIButton* header = mine->userHeader();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), QRectF(0, gNavigationHeaderHeight, mine->view()->bounds().width(), MineViewController::kHeaderHeight));
    ASSERT_TRUE(mine->avatarView());

    ASSERT_TRUE(uikittest::takesTouches(header));
    uikittest::tapView(mine->avatarView()); // the avatar is part of the header's tap
    settle();
    auto* own = dynamic_cast<PersonHomeViewController*>(topScreen());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->uid(), kZhangLei);
    EXPECT_TRUE(own->isOwnPage());
}

} // namespace mine_view_controller_test
