// The rows that lead into the task system, on the virtual clock: the me tab's task row through
// its handler (no record, rises and counts from the progress shown last, finished, a lower
// progress starting from 0, the same progress twice, a record during a count, one tap asking
// the task home once); the empty-list row of the task home's chain; the compact task rows
// behind a three-row host.
#include "TaskListHarness.h"

#include "experience/controller/TaskHomeScreen.h"
#include "experience/view/MyTaskCell.h"
#include "experience/view/MyTaskCellHandler.h"
#include "experience/view/TaskBallProgressView.h"
#include "experience/view/TaskEmptyCell.h"
#include "experience/view/TaskEmptyCellHandler.h"
#include "experience/view/TasksListCell.h"
#include "experience/view/TasksListCellHandler.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The task home as its maker would make it, counting the askings.
class RecordingTaskHome : public TaskHomeScreen {
public:
    UIViewController* createTaskViewController() override
    {
        ++asked;
        if (!makes)
            return nullptr;
        auto* home = new UIViewController;
        home->setTitle(u"task home"_s);
        return home;
    }
    int asked = 0;
    bool makes = false;
};

// A screen whose table asks a handler chain for every row, with the data it holds.
class ChainHost : public UITableViewDataSource, public UITableViewDelegate {
public:
    ChainHost(UIWindow* window, UIViewController* screen) : screen(screen)
    {
        navigation = new UINavigationController(screen);
        window->setRootViewController(navigation);
        table = new UITableView(screen->view()->bounds());
        table->setDataSource(this);
        table->setDelegate(this);
        screen->view()->addSubview(table);
    }
    void show(const QVariant& shown, int shownRows)
    {
        data = shown;
        rows = shownRows;
        table->reloadData();
        table->layoutIfNeeded();
    }
    template<typename Cell>
    Cell* cellAt(int row)
    {
        return dynamic_cast<Cell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    void select(int row) { didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0)); }

    int numberOfRowsInSection(UITableView*, int) override { return rows; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return handler->cellForRowAtIndexPath(tableView, indexPath, data);
    }
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return handler->heightForRowAtIndexPath(tableView, indexPath, data);
    }
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        handler->didSelectRowAtIndexPath(tableView, indexPath, data);
    }

    UIViewController* screen;                     // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    UITableView* table = nullptr;                 // owned by the screen's view
    std::unique_ptr<ZqBaseCellHandler> handler;
    QVariant data;
    int rows = 1;
};

class TaskEntryRowsTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        TaskHomeScreen::install(taskHome);
    }
    void TearDown() override
    {
        host.reset();
        TaskHomeScreen::install(nullptr);
        UIKitTest::TearDown();
    }
    // Moves the clock on and lets the ball's state reports arrive.
    void run(std::chrono::milliseconds duration)
    {
        advance(duration);
        QCoreApplication::processEvents();
    }

    testsupport::TempSandbox sandbox;
    std::shared_ptr<RecordingTaskHome> taskHome = std::make_shared<RecordingTaskHome>();
    std::unique_ptr<ChainHost> host;
};

class MyTaskRowTest : public TaskEntryRowsTest {
protected:
    void SetUp() override
    {
        TaskEntryRowsTest::SetUp();
        host = std::make_unique<ChainHost>(window.get(), new UIViewController);
        auto tail = std::make_unique<task_test::RecordingTailHandler>();
        this->tail = tail.get();
        auto handler = std::make_unique<MyTaskCellHandler>(host->screen, std::move(tail));
        this->handler = handler.get();
        host->handler = std::move(handler);
    }
    // Shows a record (none for a null process) in the me tab's one row, then its other row.
    MyTaskCell* show(std::optional<quint64> process)
    {
        std::shared_ptr<MyTaskInfo> record;
        if (process) {
            record = std::make_shared<MyTaskInfo>();
            record->process = *process;
            record->summary = u"今日任务已完成 %1%"_s.arg(*process);
        }
        host->show(QVariant::fromValue(record), 2);
        QCoreApplication::processEvents();
        return host->cellAt<MyTaskCell>(0);
    }
    static bool red(const MyTaskCell* cell) { return cell->progressLabel()->textColor() == QColor(u"#ED7371"_s); }
    static bool green(const MyTaskCell* cell) { return cell->progressLabel()->textColor() == QColor(u"#2DBF79"_s); }

    task_test::RecordingTailHandler* tail = nullptr; // owned by the handler
    MyTaskCellHandler* handler = nullptr;           // owned by the host
};

TEST_F(MyTaskRowTest, TheRowCountsFromWhatItShowedLastAndStartsAgainWhenTheProgressFalls)
{
    MyTaskCell* cell = show(std::nullopt);
    ASSERT_TRUE(cell);
    EXPECT_EQ(host->table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), MyTaskCell::kHeight);
    EXPECT_EQ(cell->titleLabel()->text(), u"我的任务"_s);
    EXPECT_TRUE(cell->rewardLabel()->text().isEmpty()) << "no record yet";
    EXPECT_EQ(cell->progressLabel()->text(), u"0"_s);
    EXPECT_TRUE(red(cell));
    EXPECT_EQ(cell->ballProgressView()->state(), TaskBallProgressView::kEmpty);
    EXPECT_FALSE(cell->isCounting());
    EXPECT_EQ(handler->currenProgressDic().value(MyTaskCellHandler::kProcessKey).toULongLong(), 0u);

    struct Step {
        const char* why;
        quint64 process;
        const char* firstTick; // nullptr: nothing counts
        std::chrono::milliseconds tick;
        bool greenAtFirstTick;
        const char* last;
        bool greenAtEnd;
    };
    const Step steps[] = {
        {"40: one to forty, a fortieth of a second each", 40, "1", 25ms, false, "40", false},
        {"60: on from forty, green once the water passes half the ball", 60, "41", 50ms, false, "60", true},
        {"80 after 60", 80, "61", 50ms, true, "80", true},
        {"10 after 80: a new day starts from empty", 10, "1", 100ms, false, "10", false},
        {"the same progress again", 10, nullptr, 0ms, false, "10", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        cell = show(step.process);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->rewardLabel()->text(), u"今日任务已完成 %1%"_s.arg(step.process));
        EXPECT_EQ(handler->currenProgressDic().value(MyTaskCellHandler::kProcessKey).toULongLong(), step.process);
        if (step.firstTick) {
            EXPECT_TRUE(cell->isCounting());
            run(step.tick);
            EXPECT_EQ(cell->progressLabel()->text(), QString::fromLatin1(step.firstTick));
            EXPECT_EQ(green(cell), step.greenAtFirstTick);
            EXPECT_LT(cell->ballProgressView()->currentHeight(), 28.0 * double(step.process) / 100) << "still rising";
        } else {
            EXPECT_FALSE(cell->isCounting()) << "nothing to count";
            EXPECT_EQ(cell->progressLabel()->text(), QString::fromLatin1(step.last)) << "at once";
        }
        run(1500ms); // the count's second, and the ball's, with the hops between its steps
        EXPECT_FALSE(cell->isCounting());
        EXPECT_EQ(cell->progressLabel()->text(), QString::fromLatin1(step.last));
        EXPECT_DOUBLE_EQ(cell->ballProgressView()->currentProgress(), double(step.process) / 100);
        EXPECT_GE(cell->ballProgressView()->currentHeight(), 28.0 * double(step.process) / 100) << "risen";
        EXPECT_EQ(green(cell), step.greenAtEnd);
        EXPECT_EQ(red(cell), !step.greenAtEnd);
    }
    uikittest::saveGalleryImage(u"experience_my_task_row.png"_s);
}

TEST_F(MyTaskRowTest, AFinishedDayShowsTheFinishedBallUntilALowerProgressEmptiesIt)
{
    show(90);
    run(1100ms);
    MyTaskCell* cell = show(100);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isCounting()) << "nothing counts";
    EXPECT_TRUE(cell->progressLabel()->isHidden());
    EXPECT_TRUE(cell->ballProgressView()->ballBaseImageView()->image().isSameImage(UIImage::imageNamed(u"task_finish.png"_s)));
    EXPECT_TRUE(cell->ballProgressView()->waterLeftImageView()->isHidden());
    EXPECT_TRUE(cell->ballProgressView()->waterRightImageView()->isHidden());
    EXPECT_EQ(handler->currenProgressDic().value(MyTaskCellHandler::kProcessKey).toULongLong(), 100u);

    cell = show(20);
    EXPECT_LE(cell->ballProgressView()->currentHeight(), 1) << "emptied at once, rising a point a step from there";
    EXPECT_FALSE(cell->progressLabel()->isHidden());
    EXPECT_FALSE(cell->ballProgressView()->waterLeftImageView()->isHidden());
    run(1100ms);
    EXPECT_EQ(cell->progressLabel()->text(), u"20"_s);
    EXPECT_TRUE(red(cell));
}

TEST_F(MyTaskRowTest, ARecordArrivingDuringACountEndsOnItsOwnNumber)
{
    MyTaskCell* cell = show(30);
    run(200ms);
    ASSERT_TRUE(cell->isCounting());
    const qint64 reached = cell->currentProgress();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 30);
    cell = show(50);
    EXPECT_TRUE(cell->isCounting()) << "one count: the new one";
    run(1100ms);
    EXPECT_FALSE(cell->isCounting());
    EXPECT_EQ(cell->progressLabel()->text(), u"50"_s);
}

TEST_F(MyTaskRowTest, ATapOnTheRowAsksForTheTaskHomeOnceAndOtherRowsGoOn)
{
    show(40);
    host->select(0);
    EXPECT_EQ(taskHome->asked, 1);
    EXPECT_EQ(host->navigation->viewControllers().size(), 1) << "no task home yet: nothing opens";
    EXPECT_EQ(tail->selections, 0);

    host->select(1);
    EXPECT_EQ(taskHome->asked, 1) << "the other rows are the next handler's";
    EXPECT_EQ(tail->selections, 1);

    taskHome->makes = true;
    host->select(0);
    EXPECT_EQ(taskHome->asked, 2);
    EXPECT_TRUE(waitAdvancing([&] { return host->navigation->topViewController()->title() == u"task home"_s; }));
}

// The task home's screen, told of the refresh button.
class RefreshingScreen : public UIViewController, public TaskEmptyCellDelegate {
public:
    void onclickeRefleshButton() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(TaskEntryRowsTest, AnEmptyTaskListIsOneTallRowWhoseButtonReloads)
{
    auto* screen = new RefreshingScreen;
    host = std::make_unique<ChainHost>(window.get(), screen);
    host->handler = TaskHomeScreen::cellHandlerChain(screen);
    host->show(QVariant::fromValue(TaskInfoList()), 1);
    EXPECT_EQ(host->table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), TaskEmptyCellHandler::kHeight);
    auto* cell = host->cellAt<TaskEmptyCell>(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->delegate(), screen);
    const qreal width = cell->contentView()->bounds().width();
    EXPECT_EQ(cell->emptyImageView()->frame(), QRectF(0, 15, width, 180));
    EXPECT_EQ(cell->tipLabel()->frame(), QRectF(0, 165, width, 15)) << "along the picture's bottom edge";
    EXPECT_EQ(cell->refleshButton()->frame(), QRectF((width - 100) / 2, 205, 100, 20));
    EXPECT_EQ(cell->tipLabel()->text(), u"今天暂时没有任务"_s);

    host->select(0);
    EXPECT_EQ(host->navigation->viewControllers().size(), 1) << "a tap on the row does nothing";
    uikittest::tapView(cell->refleshButton());
    EXPECT_EQ(screen->refreshes, 1);

    // With tasks the chain's task rows serve the list.
    host->show(QVariant::fromValue(TaskInfoList{task_test::makeTask(u"SIGNIN"_s, 0, 1), task_test::makeTask(u"VOTE"_s, 0, 1)}),
               2);
    EXPECT_TRUE(host->cellAt<TaskCell>(1));
    EXPECT_EQ(host->table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).height(), TaskCell::kHeight);
}

TEST_F(TaskEntryRowsTest, TheCompactRowsShowTheirKindTheDoneBadgeAndPassEveryTapOn)
{
    host = std::make_unique<ChainHost>(window.get(), new UIViewController);
    auto tail = std::make_unique<task_test::RecordingTailHandler>();
    task_test::RecordingTailHandler* next = tail.get();
    host->handler = std::make_unique<TasksListCellHandler>(host->screen, std::move(tail));

    auto task = [](quint64 kind, quint64 status, const QString& name) {
        auto entry = std::make_shared<TaskInfo>();
        entry->taskType = kind;
        entry->taskStatus = status;
        entry->itemName = name;
        entry->expireDate = name.isEmpty() ? QString() : u"12-31"_s;
        entry->itemDescription = name.isEmpty() ? QString() : name + u"的说明"_s;
        return entry;
    };
    auto list = std::make_shared<TasksListInfo>();
    list->tasks = {task(0, 0, u"首行"_s), task(0, 1, u"签到"_s), task(1, 0, u"待办"_s), task(7, 0, QString())};
    host->show(QVariant::fromValue(list), 4);

    struct Case {
        int row;
        const char* stripe; // nullptr: no picture
        const char* icon;
        bool done;
        const char* title;
    };
    const Case cases[] = {
        {1, "class_tag.png", "class_image.png", true, "签到"},
        {2, "todo_tag.png", "todo_image.png", false, "待办"},
        {3, nullptr, nullptr, false, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(host->table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row.row, 0)).height(), TasksListCell::kHeight);
        auto* cell = host->cellAt<TasksListCell>(row.row);
        ASSERT_TRUE(cell);
        const auto pictured = [](UIImageView* view, const char* name) {
            return name ? view->image().isSameImage(UIImage::imageNamed(QString::fromLatin1(name))) : view->image().isNull();
        };
        EXPECT_TRUE(pictured(cell->tagImageView(), row.stripe));
        EXPECT_TRUE(pictured(cell->timingImageView(), row.icon));
        EXPECT_EQ(!cell->statusLabel()->isHidden(), row.done);
        EXPECT_EQ(cell->statusLabel()->text(), u"已签到"_s);
        EXPECT_EQ(cell->titleLabel()->text(), QString::fromUtf8(row.title));
        EXPECT_EQ(cell->descriptionLabel()->text().isEmpty(), QString::fromUtf8(row.title).isEmpty());
        EXPECT_EQ(cell->timeLabel()->text().isEmpty(), QString::fromUtf8(row.title).isEmpty());
    }
    EXPECT_FALSE(host->cellAt<TasksListCell>(0)) << "the first row is the next handler's";

    // A done row drawn again with a task not done hides its badge.
    auto* reused = host->cellAt<TasksListCell>(1);
    reused->setCellInfo(*list->tasks.at(2));
    EXPECT_TRUE(reused->statusLabel()->isHidden());

    for (int row = 0; row < 4; ++row)
        host->select(row);
    EXPECT_EQ(next->selections, 4) << "every tap goes on";
}

} // namespace
