// The me tab's task row as the points module installs it at start-up, against the stand-in
// backend: 张磊's me screen shows his task summary and today's progress in the task row once
// the screen appears, and a tap on the row asks for the task home once.
#include "PointsScreenTest.h"

#include "experience/ExperienceModuleInterface.h"
#include "experience/controller/TaskHomeScreen.h"
#include "experience/view/MyTaskCell.h"
#include "experience/view/TaskBallProgressView.h"

#include "personal_home/MineTaskArea.h"
#include "personal_home/controller/MineViewController.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "uikittest/UIKitTestSupport.h"

using namespace Qt::StringLiterals;

namespace {

class CountingTaskHome : public TaskHomeScreen {
public:
    UIViewController* createTaskViewController() override
    {
        ++asked;
        return nullptr;
    }
    int asked = 0;
};

class MyTaskAreaTest : public points_test::PointsScreenTest {
protected:
    void TearDown() override
    {
        PointsScreenTest::TearDown();
        MineTaskArea::install(nullptr);
        TaskHomeScreen::install(nullptr);
    }
};

TEST_F(MyTaskAreaTest, TheMeTabShowsTodaysTasksAndItsRowAsksForTheTaskHome)
{
    ExperienceModuleInterface::registerInterface(InterfaceFactory::factory());
    const auto taskHome = std::make_shared<CountingTaskHome>();
    TaskHomeScreen::install(taskHome);

    // Two of his ten tasks done today: 20 per cent.
    for (const QString& code : {u"SIGNIN"_s, u"VOTE"_s})
        control(u"/control/tasks/finish"_s, {{u"uid"_s, qint64(points_test::kZhangLei)}, {u"itemcode"_s, code}});

    auto* mine = ZqBaseViewController::create<MineViewController>();
    open(mine);
    UITableView* table = mine->contentTableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 1) << "the installed maker serves the row";
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), MyTaskCell::kHeight);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            auto* row = dynamic_cast<MyTaskCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
            return row && !row->rewardLabel()->text().isEmpty();
        },
        testsupport::kBackendPatience));
    EXPECT_EQ(count(u"/ajax/tasks/personal"_s), 1) << "asked as the me screen appeared";
    auto* row = dynamic_cast<MyTaskCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rewardLabel()->text(), u"今日任务已完成 2/10"_s);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !row->isCounting(); }, testsupport::kBackendPatience));
    EXPECT_EQ(row->progressLabel()->text(), u"20"_s) << "counted up from 0";
    uikittest::saveGalleryImage(u"experience_me_tab_task_row.png"_s);

    uikittest::tapView(row);
    EXPECT_EQ(taskHome->asked, 1);
    EXPECT_EQ(navigation->topViewController(), mine) << "no task home yet: nothing opens";

    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(testsupport::waitUntil([&] { return count(u"/ajax/tasks/personal"_s) == 2; }, testsupport::kBackendPatience))
        << "every appearance asks again";
}

} // namespace
