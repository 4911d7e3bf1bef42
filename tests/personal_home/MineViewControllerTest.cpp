// The me tab: a pull-to-refresh table whose header is the login user's (its tap opening the own
// home page), whose one row comes from the installed task chain with the task record as its
// data, refreshed on appearance and by a pull (a failed pull's text shown for a second), and
// whose footer holds the application-centre and backpack entries.
#include "HomeScreenEnvironment.h"

#include "personal_home/AppCenterScreen.h"
#include "personal_home/MineTaskArea.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "backpack/core/BackPackInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace mine_view_controller_test {

// A task chain whose one row shows the record it is given (a text here), and a loader whose
// requests the test answers.
class ScriptedTasks : public MineTaskArea {
public:
    struct Request {
        std::function<void(const QVariant&)> success;
        std::function<void(const QString&)> failure;
    };

    class Handler : public ZqBaseCellHandler {
    public:
        Handler(UIViewController* mine, ScriptedTasks* owner) : ZqBaseCellHandler(mine, nullptr), m_owner(owner) {}
        double heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) override { return 56; }
        UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data) override
        {
            auto* cell = new UITableViewCell(UITableViewCellStyle::Default, u"row"_s);
            cell->textLabel()->setText(data.toString());
            return cell;
        }
        void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data) override
        {
            m_owner->selected << data.toString();
        }

    private:
        ScriptedTasks* m_owner;
    };

    class Loader : public MineTaskArea::Loader {
    public:
        explicit Loader(ScriptedTasks* owner) : m_owner(owner) {}
        void getMyTaskInfo(std::function<void(const QVariant&)> success, std::function<void(const QString&)> failure) override
        {
            m_owner->requests.append({std::move(success), std::move(failure)});
        }

    private:
        ScriptedTasks* m_owner;
    };

    std::unique_ptr<ZqBaseCellHandler> createCellHandler(UIViewController* mine) override
    {
        controller = mine;
        return std::make_unique<Handler>(mine, this);
    }
    std::unique_ptr<MineTaskArea::Loader> createLoader() override { return std::make_unique<Loader>(this); }

    UIViewController* controller = nullptr;
    QList<Request> requests;
    QStringList selected;
};

class ListedApps : public AppCenterScreen {
public:
    bool hasAppList() const override { return true; }
    UIViewController* createAppListController() override { return new UIViewController; }
};

class MadeBackPack : public BackPackInterface {
public:
    UIViewController* createBackPackViewController() override
    {
        ++made;
        return new UIViewController;
    }
    int made = 0;
};

class MineViewControllerTest : public HomeScreenEnvironment {
protected:
    void TearDown() override
    {
        HomeScreenEnvironment::TearDown();
        MineTaskArea::install(nullptr);
        AppCenterScreen::install(nullptr);
    }

    MineViewController* openMine()
    {
        auto* mine = dynamic_cast<MineViewController*>(PersonalHomeInterfaceInstance().createMineViewController());
        if (mine)
            push(mine);
        return mine;
    }

    static QString rowText(MineViewController* mine)
    {
        UITableViewCell* cell = mine->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        return cell ? cell->textLabel()->text() : QString();
    }

    static QString hudText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
};

TEST_F(MineViewControllerTest, TheTablesHeaderShowsTheLoginUserAndATapOpensTheOwnHomePage)
{
    MineViewController* mine = openMine();
    ASSERT_TRUE(mine);
    UIButton* header = mine->userHeader();
    ASSERT_TRUE(header);
    EXPECT_EQ(mine->contentTableView()->tableHeaderView(), header);
    EXPECT_EQ(header->frame(), QRectF(0, 0, mine->contentTableView()->bounds().width(), MineViewController::kHeaderHeight));
    ASSERT_TRUE(mine->avatarView());
    EXPECT_EQ(mine->contentTableView()->numberOfRowsInSection(0), 0) << "no task chain, no row";

    ASSERT_TRUE(uikittest::takesTouches(header));
    uikittest::tapView(mine->avatarView()); // the avatar is part of the header's tap
    settle();
    auto* own = dynamic_cast<PersonHomeViewController*>(topScreen());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->uid(), kZhangLei);
    EXPECT_TRUE(own->isOwnPage());
}

TEST_F(MineViewControllerTest, TheOneRowShowsTheRecordAskedForOnAppearanceAndByAPull)
{
    const auto tasks = std::make_shared<ScriptedTasks>();
    MineTaskArea::install(tasks);
    MineViewController* mine = openMine();
    ASSERT_TRUE(mine);
    EXPECT_EQ(tasks->controller, mine) << "the chain's controller is the me screen";
    UITableView* table = mine->contentTableView();
    ASSERT_EQ(table->numberOfSections(), 1);
    ASSERT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(rowText(mine).isEmpty()) << "no record yet";
    ASSERT_EQ(tasks->requests.size(), 1) << "asked as the screen appeared";

    // An appearance's failure keeps quiet.
    tasks->requests.takeFirst().failure(u"不说"_s);
    settle();
    EXPECT_TRUE(hudText().isEmpty());

    struct Case {
        const char* name;
        bool succeeds;
        QString answer;
        QString row;  // shown after the answer
        QString text; // the overlay's
    };
    const QList<Case> cases{
        {"a record", true, u"今日任务已完成 2/10"_s, u"今日任务已完成 2/10"_s, QString()},
        {"a refusal", false, u"任务服务出错"_s, u"今日任务已完成 2/10"_s, u"任务服务出错"_s},
        {"a later record", true, u"今日任务已完成 3/10"_s, u"今日任务已完成 3/10"_s, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zq_beginRefreshing(table);
        advance(300ms); // the list opens, then the action runs
        ASSERT_EQ(tasks->requests.size(), 1) << "the pull asks";
        EXPECT_TRUE(zq_refreshControl(table)->isRefreshing());
        const ScriptedTasks::Request request = tasks->requests.takeFirst();
        if (c.succeeds)
            request.success(c.answer);
        else
            request.failure(c.answer);
        EXPECT_FALSE(zq_refreshControl(table)->isRefreshing()) << "either answer ends the pull";
        EXPECT_EQ(rowText(mine), c.row);
        EXPECT_EQ(mine->myTaskInfo().toString(), c.row);
        EXPECT_EQ(hudText(), c.text);
        if (!c.text.isEmpty()) {
            advance(900ms);
            QCoreApplication::processEvents();
            EXPECT_EQ(hudText(), c.text) << "up for a second";
            advance(200ms);
            settle(); // the fade
            EXPECT_TRUE(hudText().isEmpty());
        }
        advance(400ms);
    }

    uikittest::tapView(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    settle();
    EXPECT_EQ(tasks->selected, QStringList{u"今日任务已完成 3/10"_s}) << "a tap goes to the chain with the record";

    navigation->pushViewController(new UIViewController, false);
    settle();
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(tasks->requests.size(), 1) << "every appearance asks again";
}

TEST_F(MineViewControllerTest, AnAnswerAfterTheScreenWentIsDropped)
{
    const auto tasks = std::make_shared<ScriptedTasks>();
    MineTaskArea::install(tasks);
    MineViewController* mine = openMine();
    ASSERT_TRUE(mine);
    ASSERT_EQ(tasks->requests.size(), 1);
    const QPointer<MineViewController> gone(mine);
    navigation->popViewControllerAnimated(false);
    settle();
    delete gone.data();
    tasks->requests.first().success(u"晚到的"_s);
    tasks->requests.first().failure(u"晚到的"_s);
    settle();
    EXPECT_TRUE(hudText().isEmpty());
}

TEST_F(MineViewControllerTest, TheFooterHoldsTheEntriesOfTheScreensThereAre)
{
    MineTaskArea::install(std::make_shared<ScriptedTasks>());
    const auto backPack = std::make_shared<MadeBackPack>();
    struct Case {
        const char* name;
        bool apps;
        bool backPack;
    };
    const QList<Case> cases{{"neither", false, false}, {"applications only", true, false}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppCenterScreen::install(c.apps ? std::make_shared<ListedApps>() : nullptr);
        if (c.backPack)
            InterfaceFactory::factory().registerCreator(InterfaceFactory::kBackPackInterface, [backPack] { return backPack; });
        MineViewController* mine = openMine();
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine->appCenterEntry() != nullptr, c.apps);
        EXPECT_EQ(mine->backPackEntry() != nullptr, c.backPack);
        UIView* footer = mine->contentTableView()->tableFooterView();
        ASSERT_TRUE(footer);
        if (mine->appCenterEntry()) {
            EXPECT_EQ(mine->appCenterEntry()->titleLabel()->text(), u"应用中心"_s);
            EXPECT_EQ(mine->appCenterEntry()->frame(),
                      QRectF(0, MineViewController::kEntryGap, footer->bounds().width(), MineViewController::kEntryHeight));
        }
        if (!mine->backPackEntry())
            continue;
        EXPECT_EQ(mine->backPackEntry()->titleLabel()->text(), u"我的背包"_s);
        EXPECT_DOUBLE_EQ(mine->backPackEntry()->frame().top(), mine->appCenterEntry()->frame().bottom()) << "one group";
        EXPECT_DOUBLE_EQ(footer->bounds().height(), mine->backPackEntry()->frame().bottom());
        uikittest::saveGalleryImage(u"mine_tab.png"_s);
        uikittest::tapView(mine->backPackEntry());
        settle();
        EXPECT_EQ(backPack->made, 1);
        EXPECT_NE(topScreen(), mine) << "the backpack pushed";
    }
}

} // namespace mine_view_controller_test
