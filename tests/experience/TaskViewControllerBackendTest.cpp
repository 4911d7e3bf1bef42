// The task home against the stand-in backend, as a finger uses it: 张磊's first list is drawn at
// once and later ones animate the header; an empty list is one row of the chain's empty-list
// handler, whose reload asks again; a failed list keeps the rows and hides the footer; the
// footer opens the reward card, or says there is nothing to claim, or that loading failed; the
// show-off button lays the show-off card over the screen; coming back reloads. The screen is the
// one the me tab's maker makes. Which "SIGNIN"
// task removes the floating button is a table on records.
#include "experience/controller/FlauntViewController.h"
#include "experience/controller/TaskGetViewController.h"
#include "experience/controller/TaskHomeMaker.h"
#include "experience/controller/TaskViewController.h"

#include "experience/view/TaskEmptyCell.h"

#include "personal_home/FloatingButton.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Reachability.h"

#include "PointsScreenSession.h"
#include "TaskListHarness.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TaskHomeFloatingButton : public FloatingButton {
public:
    void destroy() override { ++destroyed; }
    int destroyed = 0;
};

class TaskViewControllerBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        ASSERT_TRUE(points_test::signInZhangLei(server()));
        FloatingButton::install(button);
        (void)ProgressHUDExtOverlay::instance(); // the toasts are drawn
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        host = new UIViewController;
        navigation = new UINavigationController(host);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
    }

    void TearDown() override
    {
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience));
        window.reset();
        QCoreApplication::processEvents();
        FloatingButton::install(nullptr);
        StandInBackendTest::TearDown();
    }

    // The task home as the me tab's row makes it, pushed; it loads as it appears.
    TaskViewController* open()
    {
        auto* screen = dynamic_cast<TaskViewController*>(TaskHomeMaker().createTaskViewController());
        navigation->pushViewController(screen, false);
        window->layoutIfNeeded();
        return screen;
    }

    [[nodiscard]] bool loaded(TaskViewController* screen, int loads)
    {
        return testsupport::waitUntil([&] { return count(u"/ajax/tasks"_s) >= loads && pendingDispatchCount() == 0 &&
                                                   !isRefreshing(screen); },
                                      testsupport::kBackendPatience);
    }

    static bool isRefreshing(TaskViewController* screen)
    {
        return zq_refreshControl(screen->contentTableView())->isRefreshing();
    }

    void script(const QString& path, int status, const QJsonValue& body)
    {
        control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}});
    }

    [[nodiscard]] static bool toastShows(const QString& text)
    {
        return testsupport::waitUntil([&] {
            HUDPanelView* hud = ProgressHUDEx::findHud();
            return hud && hud->isShowing() && hud->labelText() == text;
        }, testsupport::kBackendPatience);
    }

    // A finger on a button once nothing lies over it (a fading overlay, a toast).
    [[nodiscard]] static bool tapWhenFree(UIView* button)
    {
        if (!testsupport::waitUntil([&] { return uikittest::takesTouches(button); }, testsupport::kBackendPatience))
            return false;
        uikittest::tapView(button);
        return true;
    }

    template<typename Card>
    static Card* cardOver(TaskViewController* screen)
    {
        for (UIViewController* child : screen->childViewControllers()) {
            if (auto* card = dynamic_cast<Card*>(child))
                return card;
        }
        return nullptr;
    }

    testsupport::FakeServices services;
    std::shared_ptr<TaskHomeFloatingButton> button = std::make_shared<TaskHomeFloatingButton>();
    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace

TEST_F(TaskViewControllerBackendTest, TheFirstListIsDrawnAtOnceAndALaterOneAnimatesTheHeader)
{
    control(u"/control/points/set"_s, {{u"uid"_s, qint64(points_test::kZhangLei)}, {u"totalexp"_s, 200}});
    TaskViewController* screen = open();
    ASSERT_TRUE(loaded(screen, 1));
    ASSERT_TRUE(screen->taskArray());
    ASSERT_GE(screen->taskArray()->size(), 6);
    EXPECT_TRUE(screen->isFirstIn());
    EXPECT_EQ(screen->contentTableView()->numberOfRowsInSection(0), screen->taskArray()->size());
    const ZqHorizontalProgressView* bar = screen->topView()->degreeMeterView();
    EXPECT_FALSE(bar->isCounting()) << "the first record's bar is drawn at once";
    EXPECT_GT(bar->current(), 0u);
    EXPECT_EQ(screen->topView()->info(), screen->taskListInfo());

    // The footer shows the two waiting rewards (PHOTO 20 and FLOWER 15); SIGNIN is not done yet.
    EXPECT_FALSE(screen->footView()->isHidden());
    EXPECT_EQ(screen->footView()->expLabel()->text(), u"+35"_s);
    EXPECT_EQ(button->destroyed, 0);
    EXPECT_EQ(screen->timeLineCount(), 1);
    EXPECT_EQ(screen->contentTableView()->frame().top(), screen->topView()->frame().bottom() - 4);

    control(u"/control/points/set"_s, {{u"uid"_s, qint64(points_test::kZhangLei)}, {u"totalexp"_s, 280}});
    const std::shared_ptr<TasksListInfo> before = screen->taskListInfo();
    screen->getTaskListData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->taskListInfo() != before; }, testsupport::kBackendPatience));
    EXPECT_TRUE(bar->isCounting()) << "a later record counts the bar on";
    EXPECT_TRUE(testsupport::waitUntil([&] { return !bar->isCounting(); }));
    EXPECT_EQ(bar->valueLabelCurrentValue(), bar->current());
    EXPECT_EQ(screen->timeLineCount(), 1) << "one time line in the pull area";
    uikittest::saveGalleryImage(u"experience_task_home_red.png"_s);
}

TEST_F(TaskViewControllerBackendTest, TheHeaderTakesTheColourOfTheDaysProgress)
{
    const struct {
        int process;
        QString background;
        QString gallery;
    } cases[] = {
        {60, TaskHomeTopView::kGreenBackground, u"experience_task_home_green.png"_s},
        {100, TaskHomeTopView::kYellowBackground, u"experience_task_home_yellow.png"_s},
    };
    for (const auto& c : cases) {
        const QJsonObject list{{u"code"_s, 200}, {u"process"_s, c.process}, {u"level"_s, 3}, {u"exp"_s, 320}, {u"exp_up"_s, 600},
                           {u"range"_s, u"超过了 60% 的同学"_s}, {u"reward"_s, u"今日已获得 30 经验"_s},
                           {u"exp_rec"_s, 120}, {u"money_rec"_s, 24},
                           {u"tasks"_s, QJsonArray{QJsonObject{{u"itemcode"_s, u"SIGNIN"_s}, {u"itemname"_s, u"每日签到"_s},
                                                               {u"condition_n"_s, 1}, {u"condition_m"_s, 1}, {u"status"_s, 1},
                                                               {u"exp"_s, 10}, {u"money"_s, 2}}}}};
        script(u"/ajax/tasks"_s, 200, list);
        const int before = count(u"/ajax/tasks"_s);
        TaskViewController* screen = open();
        ASSERT_TRUE(loaded(screen, before + 1)) << c.process;
        EXPECT_EQ(screen->topView()->backgroundImageName(), c.background) << c.process;
        EXPECT_EQ(button->destroyed, 1) << "SIGNIN done: the floating button goes";
        button->destroyed = 0;
        uikittest::saveGalleryImage(c.gallery);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(TaskViewControllerBackendTest, AnEmptyListIsOneRowWhoseReloadAsksAgainAndAFailedListKeepsTheRows)
{
    script(u"/ajax/tasks"_s, 200,
           QJsonObject{{u"code"_s, 200}, {u"process"_s, 0}, {u"exp_rec"_s, 40}, {u"money_rec"_s, 8}, {u"tasks"_s, QJsonArray()}});
    TaskViewController* screen = open();
    ASSERT_TRUE(loaded(screen, 1));
    ASSERT_TRUE(screen->taskArray());
    EXPECT_TRUE(screen->taskArray()->isEmpty());
    EXPECT_EQ(screen->contentTableView()->numberOfRowsInSection(0), 1);
    screen->contentTableView()->layoutIfNeeded();
    auto* empty = dynamic_cast<TaskEmptyCell*>(screen->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(empty) << "the empty list is the empty-list row";
    EXPECT_EQ(empty->frame().height(), 270);
    EXPECT_FALSE(screen->footView()->isHidden()) << "the footer still shows the unclaimed points";
    EXPECT_EQ(screen->footView()->expLabel()->text(), u"+40"_s);

    uikittest::tapView(empty->refleshButton()); // asks without the pull animation
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->taskArray()->size() >= 6; }, testsupport::kBackendPatience));
    EXPECT_EQ(count(u"/ajax/tasks"_s), 2);

    const qsizetype rows = screen->taskArray()->size();
    script(u"/ajax/tasks"_s, 200, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"任务暂不可用"_s}});
    screen->getTaskListData();
    EXPECT_TRUE(toastShows(u"任务暂不可用"_s));
    ASSERT_TRUE(loaded(screen, 3));
    EXPECT_TRUE(screen->footView()->isHidden());
    EXPECT_EQ(screen->taskArray()->size(), rows) << "the rows shown before stay";
}

TEST_F(TaskViewControllerBackendTest, TheFooterOpensTheRewardCardOrSaysWhyNot)
{
    TaskViewController* screen = open();
    ASSERT_TRUE(loaded(screen, 1));

    script(u"/ajax/score/getactionlist"_s, 200, QJsonObject{{u"code"_s, 200}, {u"msg"_s, u""_s}, {u"action"_s, QJsonArray()}});
    ASSERT_TRUE(tapWhenFree(screen->footView()->baseViewButton()));
    EXPECT_TRUE(toastShows(TaskViewController::kNoRewardText));
    EXPECT_FALSE(cardOver<TaskGetViewController>(screen));

    // A refused reward has no text of its own: loading failed.
    script(u"/ajax/tasks/reward"_s, 401, QJsonObject());
    ASSERT_TRUE(tapWhenFree(screen->footView()->baseViewButton()));
    EXPECT_TRUE(toastShows(u"数据加载失败，请稍后再试"_s));
    EXPECT_FALSE(cardOver<TaskGetViewController>(screen));

    ASSERT_TRUE(tapWhenFree(screen->footView()->baseViewButton()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return cardOver<TaskGetViewController>(screen) != nullptr; },
                                       testsupport::kBackendPatience));
    TaskGetViewController* card = cardOver<TaskGetViewController>(screen);
    EXPECT_EQ(card->delegate(), screen);
    EXPECT_EQ(card->dataArray().size(), 2);
    EXPECT_EQ(card->view()->superview(), screen->view());
    EXPECT_EQ(card->view()->frame(), QRectF(0, 0, 320, 568));
    EXPECT_FALSE(screen->progressHUD()->isShowing());
    EXPECT_EQ(count(u"/ajax/score/info"_s), 3);
}

TEST_F(TaskViewControllerBackendTest, TheShowOffButtonLaysTheCardOverTheScreenAndComingBackReloads)
{
    TaskViewController* screen = open();
    ASSERT_TRUE(loaded(screen, 1));
    ASSERT_TRUE(tapWhenFree(screen->topView()->flauntButton()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return cardOver<FlauntViewController>(screen) != nullptr; },
                                       testsupport::kBackendPatience));
    FlauntViewController* card = cardOver<FlauntViewController>(screen);
    ASSERT_TRUE(card->flauntInfo());
    EXPECT_FALSE(card->flauntInfo()->ranges.empty());
    EXPECT_EQ(card->view()->superview(), screen->view());
    card->closeSelf();
    EXPECT_FALSE(cardOver<FlauntViewController>(screen));

    script(u"/ajax/tasks/finish"_s, 200, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"稍后再来"_s}});
    ASSERT_TRUE(tapWhenFree(screen->topView()->flauntButton()));
    EXPECT_TRUE(toastShows(u"稍后再来"_s));
    EXPECT_FALSE(cardOver<FlauntViewController>(screen));

    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(loaded(screen, 2)) << "coming back reloads the list";
}

TEST(TaskViewControllerSignInTest, OnlyTheFirstSignInTaskDoneRemovesTheFloatingButton)
{
    const struct {
        const char* name;
        QList<std::pair<QString, quint64>> tasks;
        int destroyed;
    } cases[] = {
        {"sign-in done", {{u"FLOWER"_s, 1}, {u"SIGNIN"_s, 1}}, 1},
        {"sign-in waiting", {{u"SIGNIN"_s, 0}}, 0},
        {"a second sign-in unread", {{u"SIGNIN"_s, 0}, {u"SIGNIN"_s, 1}}, 0},
        {"no sign-in", {{u"PHOTO"_s, 1}}, 0},
    };
    for (const auto& c : cases) {
        const auto button = std::make_shared<TaskHomeFloatingButton>();
        FloatingButton::install(button);
        TasksListInfo info;
        for (const auto& [code, status] : c.tasks) {
            const std::shared_ptr<TaskInfo> task = task_test::makeTask(code, 0, 1);
            task->taskStatus = status;
            info.tasks.push_back(task);
        }
        TaskViewController::checkSignInWithInfo(info);
        EXPECT_EQ(button->destroyed, c.destroyed) << c.name;
    }
    FloatingButton::install(nullptr);
}
