// The task rows on the virtual clock: the tag and reward look of a task, the count-up from the
// count shown last, a finished task, a row drawn again during a count, and what a tap on each
// kind of task opens (recording faces, makers and a recording web page).
#include "TaskListHarness.h"

#include "experience/view/TaskBallProgressView.h"

#include "experience/core/ExperienceInterfaceInstance.h"

#include "backpack/core/BackPackInterface.h"
#include "photowall/controller/YbQXVwCtrlPeopleAlbum.h"
#include "secondary/core/BirthdayWishesInterface.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include "RecordingFaces.h"

#include "platform/Bundle.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using points_test::MadeScreen;
using points_test::RecordingBackPack;
using points_test::RecordingBirthdays;
using points_test::RecordingPoints;
using task_test::makeTask;

namespace {

// The points web page as the browser factory makes it, recording its address.
class RecordingWebPage : public ZqWebViewController {
public:
    explicit RecordingWebPage(const QUrl& url) : ZqWebViewController(url), address(url) {}
    // The title it was given, before the loading page's own title replaces it.
    void viewDidLoad() override
    {
        givenTitle = title();
        ZqWebViewController::viewDidLoad();
    }
    QUrl address;
    QString givenTitle;
};

class TaskCellTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        list = std::make_unique<task_test::TaskListHarness>(window.get());
    }
    void TearDown() override
    {
        list.reset();
        UIKitTest::TearDown();
    }

    // Moves the clock on and lets the ball's state reports arrive.
    void run(std::chrono::milliseconds duration)
    {
        advance(duration);
        QCoreApplication::processEvents();
    }
    static bool shows(UIImageView* view, const char* picture)
    {
        return !view->isHidden() && view->image().isSameImage(UIImage::imageNamed(QString::fromLatin1(picture)));
    }

    testsupport::TempSandbox sandbox;
    std::unique_ptr<task_test::TaskListHarness> list;
};

} // namespace

TEST_F(TaskCellTest, TheTagAndTheRewardLookFollowNewRatioAndSpecial)
{
    const struct {
        const char* name;
        quint64 isNew;
        qint64 ratio;
        quint64 type;
        const char* tag; // none: no tag
        QString experience;
        bool red;
        QString description;
    } cases[] = {
        {"plain", 0, 1, 0, nullptr, u"+10"_s, false, u"36人参与"_s},
        {"special", 0, 1, 1, "specialtask.png", u"+10"_s, false, u"明天截止"_s},
        {"double", 0, 2, 0, "task_double_exp.png", u"+10X2"_s, true, u"36人参与"_s},
        {"double and special", 0, 2, 1, "task_double_exp.png", u"+10X2"_s, true, u"明天截止"_s},
        {"new", 1, 1, 0, "task_new_view.png", u"+10"_s, false, u"36人参与"_s},
        {"new and double", 1, 3, 0, "task_new_view.png", u"+10X3"_s, true, u"36人参与"_s},
        {"new and special", 1, 1, 1, "task_new_view.png", u"+10"_s, false, u"明天截止"_s},
    };
    TaskInfoList tasks;
    for (const auto& c : cases) {
        auto task = makeTask(QString::fromLatin1(c.name), 1, 3);
        task->itemNewOrNot = c.isNew;
        task->awardRatio = c.ratio;
        task->taskType = c.type;
        tasks.append(task);
    }
    list->show(tasks);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const auto& c = cases[row];
        TaskCell* cell = list->cellAt(row);
        ASSERT_TRUE(cell) << c.name;
        if (c.tag)
            EXPECT_TRUE(shows(cell->taskTagImageView(), c.tag)) << c.name;
        else
            EXPECT_TRUE(cell->taskTagImageView()->isHidden()) << c.name;
        EXPECT_EQ(cell->taskTagImageView()->frame(), QRectF(cell->contentView()->bounds().width() - 48, 0, 48, 46));
        EXPECT_EQ(cell->taskExpLabel()->text(), c.experience) << c.name;
        EXPECT_TRUE(shows(cell->taskExpImageView(), c.red ? "exp_red.png" : "exp_nomal.png")) << c.name;
        EXPECT_TRUE(cell->taskGoalLabel()->isHidden()) << "the money is not shown";
        EXPECT_EQ(cell->taskDescLable()->text(), c.description) << c.name;
        EXPECT_EQ(cell->taskNameLable()->text(), QString::fromLatin1(c.name) + u"任务"_s);
    }
    EXPECT_DOUBLE_EQ(list->handler->heightForRowAtIndexPath(list->table, NSIndexPath::indexPathForRow(0, 0),
                                                            QVariant::fromValue(tasks)), 80);
}

TEST_F(TaskCellTest, ACountRunsFromTheLastShownValueInAboutASecondThenStops)
{
    auto task = makeTask(u"FLOWER"_s, 3, 5);
    list->show({task});
    TaskCell* cell = list->cellAt(0);
    EXPECT_EQ(cell->progressLabel()->text(), u"0/5"_s) << "a first drawing starts at 0";
    EXPECT_TRUE(cell->isCounting());
    run(std::chrono::milliseconds(500));
    const QString halfway = cell->progressLabel()->text();
    EXPECT_TRUE(halfway == u"1/5"_s || halfway == u"2/5"_s) << halfway.toStdString();
    EXPECT_NEAR(cell->currentProgress(), 1.5, 0.2) << "half the way after half the second";
    run(std::chrono::milliseconds(550));
    EXPECT_EQ(cell->progressLabel()->text(), u"3/5"_s);
    EXPECT_FALSE(cell->isCounting()) << "the timer stops at the target";
    run(std::chrono::milliseconds(1000));
    EXPECT_NEAR(cell->ballProgressView()->currentHeight(), 36 * 3 / 5.0, 1) << "the ball filled alongside";
    EXPECT_EQ(cell->ballProgressView()->state(), TaskBallProgressView::kGreen);

    const struct {
        qint64 n;
        QString first, last;
    } reloads[] = {{4, u"3/5"_s, u"4/5"_s}, {1, u"0/5"_s, u"1/5"_s}, {1, u"1/5"_s, u"1/5"_s}};
    for (const auto& r : reloads) {
        task->condition_n = r.n;
        list->show({task});
        cell = list->cellAt(0);
        EXPECT_EQ(cell->progressLabel()->text(), r.first) << r.n;
        run(std::chrono::milliseconds(1050));
        EXPECT_EQ(cell->progressLabel()->text(), r.last) << r.n;
        EXPECT_FALSE(cell->isCounting());
    }
    EXPECT_EQ(list->handler->currenProgressDic().value(u"FLOWER"_s), 1);
}

TEST_F(TaskCellTest, AFinishedTaskShowsTheFinishedBallAndARedrawStopsTheEarlierCount)
{
    list->show({makeTask(u"SIGNIN"_s, 1, 1)});
    TaskCell* finished = list->cellAt(0);
    EXPECT_TRUE(shows(finished->ballProgressView()->ballBaseImageView(), "task_finish.png"));
    EXPECT_TRUE(finished->ballProgressView()->waterLeftImageView()->isHidden());
    EXPECT_TRUE(finished->progressLabel()->isHidden());
    EXPECT_FALSE(finished->isCounting());

    auto counting = makeTask(u"SCORE"_s, 8, 10);
    list->show({counting});
    TaskCell* cell = list->cellAt(0);
    run(std::chrono::milliseconds(300));
    ASSERT_TRUE(cell->isCounting());
    cell->drawTaskCellWithTaskInfo(makeTask(u"PHOTO"_s, 1, 2), 0);
    run(std::chrono::milliseconds(1100));
    EXPECT_EQ(cell->progressLabel()->text(), u"1/2"_s) << "the earlier count wrote nothing over the new task";
    EXPECT_FALSE(cell->isCounting());
    EXPECT_NEAR(cell->ballProgressView()->currentHeight(), 18, 1) << "the earlier rise ended too";
}

TEST_F(TaskCellTest, ATapOpensWhatTheTasksKindAsksForAndGoesOnToTheNextHandler)
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    registry.registerCreator(InterfaceFactory::kBackPackInterface, [] { return std::make_shared<RecordingBackPack>(); });
    registry.registerCreator(InterfaceFactory::kBirthdayWishesInterface, [] { return std::make_shared<RecordingBirthdays>(); });
    registry.registerCreator(InterfaceFactory::kExperienceInterface, [] { return std::make_shared<RecordingPoints>(); });
    UserInterface::registerInterface(registry);
    CurUserInfo::instance().setQwWemUid(4200001);
    auto profile = std::make_shared<DetailUserInfo>();
    profile->strNickName = u"张磊"_s;
    CurUserInfo::instance().setDetailUserInfo(profile);
    ZqWebViewControllerFactory::sharedFactory().registerBrowserMaker(
        TaskCellHandler::kWebPageClass, [](const QUrl& url) { return new RecordingWebPage(url); });

    const QString vote = u"https://oa.campus.cn/vote/12"_s;
    const struct {
        const char* name;
        QString code;
        quint64 status;
        QString url;
        QString opens; // the maker's name, "album", "page" or nothing
    } cases[] = {
        {"flower", u"FLOWER"_s, 0, QString(), u"flower wall"_s},
        {"birthday", u"BIRTHBLESS"_s, 0, QString(), u"birthday wishes"_s},
        {"sign-in", u"SIGNIN"_s, 0, QString(), u"sign-in"_s},
        {"score", u"SCORE"_s, 0, QString(), u"earn points"_s},
        {"photo", u"PHOTO"_s, 0, QString(), u"album"_s},
        {"open vote", u"VOTE"_s, 0, vote, u"page"_s},
        {"done vote", u"VOTE"_s, 1, vote, QString()},
        {"open vote without address", u"VOTE"_s, 0, QString(), QString()},
        {"other kind with address", u"CAMPUSWEEK"_s, 0, vote, u"page"_s},
        {"other kind without", u"CAMPUSRUN"_s, 0, QString(), QString()},
    };
    for (const auto& c : cases) {
        auto task = makeTask(c.code, 0, 3);
        task->taskStatus = c.status;
        task->url = c.url;
        list->show({task});
        const int selectionsBefore = list->tail->selections;
        uikittest::tapView(list->cellAt(0));
        run(std::chrono::milliseconds(800));
        EXPECT_EQ(list->tail->selections, selectionsBefore + 1) << "passed on: " << c.name;
        UIViewController* top = list->navigation->topViewController();
        if (c.opens.isEmpty()) {
            EXPECT_EQ(top, list->screen) << c.name;
        } else if (c.opens == u"album") {
            auto* album = dynamic_cast<YbQXVwCtrlPeopleAlbum*>(top);
            ASSERT_TRUE(album) << c.name;
            EXPECT_EQ(album->uid(), 4200001u);
        } else if (c.opens == u"page") {
            auto* page = dynamic_cast<RecordingWebPage*>(top);
            ASSERT_TRUE(page) << c.name;
            EXPECT_EQ(page->address, QUrl(vote));
            EXPECT_EQ(page->givenTitle, task->itemName);
        } else {
            auto* made = dynamic_cast<MadeScreen*>(top);
            ASSERT_TRUE(made) << c.name;
            EXPECT_EQ(made->maker, c.opens);
        }
        const auto hints = uikittest::subviewsOfType<NotifyHUD>(window.get());
        if (c.code == u"VOTE" && c.status == 1) {
            ASSERT_EQ(hints.size(), 1);
            EXPECT_EQ(hints.first()->text(),
                      platform::localizedString(u"HqMoreScoreViewController_hub_msg_x_done"_s).replace(u"%@"_s, task->itemName));
        }
        if (top != list->screen) {
            list->navigation->popToRootViewControllerAnimated(false);
            run(std::chrono::milliseconds(50));
        }
        run(std::chrono::milliseconds(2500)); // any hint goes
    }
    ZqWebViewControllerFactory::sharedFactory().registerBrowserMaker(TaskCellHandler::kWebPageClass, {});
}

TEST_F(TaskCellTest, GalleryShowsNewDoubleSpecialAndFinishedRows)
{
    auto fresh = makeTask(u"MICROBLOG"_s, 0, 1);
    fresh->itemName = u"发一条微博"_s;
    fresh->itemNewOrNot = 1;
    auto twice = makeTask(u"COMMENT"_s, 1, 3);
    twice->itemName = u"评论三条微博"_s;
    twice->awardRatio = 2;
    auto special = makeTask(u"CAMPUSRUN"_s, 2, 5);
    special->itemName = u"校园跑"_s;
    special->taskType = 1;
    auto done = makeTask(u"SIGNIN"_s, 1, 1);
    done->itemName = u"每日签到"_s;
    list->show({fresh, twice, special, done});
    run(std::chrono::milliseconds(1500));
    uikittest::saveGalleryImage(u"task_rows.png"_s);
}
