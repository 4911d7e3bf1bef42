// The me tab: the login user's header under the title, its tap opening the own home page, and
// the task area under it when the points module makes one; its picture.
#include "HomeScreenEnvironment.h"

#include "personal_home/AppCenterScreen.h"
#include "personal_home/MineTaskArea.h"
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

class TaskRow : public MineTaskArea {
public:
    UIView* createTaskArea(UIViewController* mine, qreal width) override
    {
        asker = mine;
        auto* area = new UIView(QRectF(0, 0, width, 60));
        area->setBackgroundColor(QColor(255, 248, 230));
        return area;
    }
    UIViewController* asker = nullptr;
};

class ListedApps : public AppCenterScreen {
public:
    bool hasAppList() const override { return true; }
};

TEST_F(MineViewControllerTest, TheTaskAreaSitsBetweenTheHeaderAndTheApplicationsWhenThereIsOne)
{
    AppCenterScreen::install(std::make_shared<ListedApps>());
    struct Case {
        const char* name;
        std::shared_ptr<MineTaskArea> maker;
        bool area;
    };
    const QList<Case> cases{{"no maker", nullptr, false}, {"a maker", std::make_shared<TaskRow>(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MineTaskArea::install(c.maker);
        auto* mine = dynamic_cast<MineViewController*>(PersonalHomeInterfaceInstance().createMineViewController());
        ASSERT_TRUE(mine);
        push(mine);
        const qreal headerBottom = mine->userHeader()->frame().bottom();
        ASSERT_TRUE(mine->appCenterEntry());
        if (!c.area) {
            EXPECT_FALSE(mine->taskArea());
            EXPECT_DOUBLE_EQ(mine->appCenterEntry()->frame().top(), headerBottom + 15);
            continue;
        }
        ASSERT_TRUE(mine->taskArea());
        EXPECT_EQ(std::static_pointer_cast<TaskRow>(c.maker)->asker, mine);
        EXPECT_EQ(mine->taskArea()->frame(), QRectF(0, headerBottom + 15, mine->view()->bounds().width(), 60));
        EXPECT_DOUBLE_EQ(mine->appCenterEntry()->frame().top(), mine->taskArea()->frame().bottom() + 15);
        uikittest::saveGalleryImage(QStringLiteral("mine_tab.png"));
    }
    MineTaskArea::install(nullptr);
    AppCenterScreen::install(nullptr);
}

} // namespace mine_view_controller_test
