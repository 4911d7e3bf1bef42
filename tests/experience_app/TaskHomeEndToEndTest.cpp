// The task home as 张磊 meets it against the stand-in backend: after his login the me tab's task
// row opens it; it lists his tasks with the two waiting rewards (PHOTO 20 and FLOWER 15) in the
// footer, whose tap lays the reward card with both rewards over it.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "experience/controller/TaskGetViewController.h"
#include "experience/controller/TaskViewController.h"
#include "experience/view/TaskFootView.h"

#include "personal_home/controller/MineViewController.h"
#include "shell/MainTabViewController.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr auto kTaskHomePatience = 60s;

class TaskHomeEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kTaskHomePatience);
        BackendTest::TearDown();
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

} // namespace

TEST_F(TaskHomeEndToEndTest, TheMeTabsTaskRowOpensTheTaskHomeWhoseFooterOpensTheRewardCard)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, u"zhanglei1"_s, u"tv100001"_s);
    ASSERT_TRUE(tabs);
    tabs->setSelectedIndex(4);
    auto* me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(me);
    auto* mine = dynamic_cast<MineViewController*>(me->topViewController());
    ASSERT_TRUE(mine) << "the me tab's root";
    UITableView* row = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<UITableView*> tables = mine->taskArea() ? uikittest::subviewsOfType<UITableView>(mine->taskArea()) : QList<UITableView*>();
        row = tables.isEmpty() ? nullptr : tables.first();
        return row && uikittest::takesTouches(row);
    }, kTaskHomePatience)) << "the task row shows";

    uikittest::tap(row->convertRectToView(row->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), nullptr).center());
    TaskViewController* home = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return (home = dynamic_cast<TaskViewController*>(me->topViewController())) != nullptr;
    }, kTaskHomePatience)) << "the row opens the task home";
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->taskArray() && !home->taskArray()->isEmpty(); }, kTaskHomePatience));
    EXPECT_FALSE(home->footView()->isHidden());
    EXPECT_EQ(home->footView()->expLabel()->text(), u"+35"_s);

    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(home->footView()->baseViewButton()); },
                                       kTaskHomePatience));
    uikittest::tapView(home->footView()->baseViewButton());
    TaskGetViewController* card = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (UIViewController* child : home->childViewControllers())
            card = card ? card : dynamic_cast<TaskGetViewController*>(child);
        return card != nullptr;
    }, kTaskHomePatience)) << "the footer lays the reward card over the task home";
    EXPECT_EQ(card->dataArray().size(), 2);
    me->popToRootViewControllerAnimated(false);
}
