// The doors of the me tab and the friend circle as 张磊 meets them against the stand-in backend,
// from the main tabs after his login: the me tab's task row refreshed by a pull (and a failed
// pull's error text), its backpack entry, the friend circle's flower button, and the album row of
// his own home page, opened from the me tab's header.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "testsupport/Wait.h"

#include "backpack/flower/FlowersManageViewController.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"
#include "backpack/gift/BackPackViewController.h"
#include "backpack/gift/MyBackpackViewController.h"
#include "experience/view/MyTaskCell.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "photowall/controller/YbQXVwCtrlPeopleAlbum.h"
#include "user/core/UserInterface.h"
#include "weibo/controller/FriendCircleViewController.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace mine_tab_doors_test {

constexpr quint64 kStudent = 100001;
constexpr auto kPatience = 60s;
const QString kTaskRoute = u"/ajax/tasks/personal"_s;

class MineTabDoorsEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // 张磊 logged in on the login screen: the main tabs, or none with the test failed.
    MainTabViewController* logIn()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        if (!m_screens.login) {
            ADD_FAILURE() << "the login screen";
            return nullptr;
        }
        return shelltest::logIn(m_screens, u"zhanglei1"_s, u"tv100001"_s);
    }

    // The tab's navigation with its root of type Root in front, or none with the test failed.
    template<typename Root>
    Root* selectTab(MainTabViewController* tabs, int index, UINavigationController*& navigation)
    {
        tabs->setSelectedIndex(index);
        navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
        auto* root = navigation ? dynamic_cast<Root*>(navigation->topViewController()) : nullptr;
        if (!root || !testsupport::waitUntil([&] { return root->view()->window() != nullptr; }, kPatience)) {
            ADD_FAILURE() << "the root of tab " << index;
            return nullptr;
        }
        testsupport::spinFor(100ms);
        return root;
    }

    // Waits for a screen of type Screen on top of the navigation.
    template<typename Screen>
    static Screen* topScreen(UINavigationController* navigation)
    {
        Screen* screen = nullptr;
        testsupport::waitUntil([&] { return (screen = dynamic_cast<Screen*>(navigation->topViewController())) != nullptr; },
                               kPatience);
        return screen;
    }

    static MyTaskCell* taskRow(MineViewController* mine)
    {
        return dynamic_cast<MyTaskCell*>(mine->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    }

    static QString summaryShown(MineViewController* mine)
    {
        MyTaskCell* row = taskRow(mine);
        return row ? row->rewardLabel()->text() : QString();
    }

    // A finger pulling the table down past its refresh threshold and letting go.
    static void pullDown(UITableView* table)
    {
        const QRectF onScreen = table->convertRectToView(table->bounds(), nullptr);
        QPointF finger(onScreen.center().x(), onScreen.top() + 40);
        uikittest::touchDown(finger);
        for (int step = 0; step < 200 && table->contentOffset().y() > -80; ++step) {
            finger.ry() += 2;
            uikittest::touchMove(finger);
            testsupport::spinFor(4ms);
        }
        uikittest::touchUp(finger);
    }

    // A person's pull with the mouse: pressed on the list, dragged briskly well past the
    // threshold and let go while still moving.
    static void pullDownByMouse(UITableView* table)
    {
        const QRectF onScreen = table->convertRectToView(table->bounds(), nullptr);
        const QPointF pressed(onScreen.center().x(), onScreen.top() + 40);
        uikittest::mouseDrag(pressed, pressed + QPointF(0, 240), 12, 10ms);
    }

    static QString hudText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

TEST_F(MineTabDoorsEndToEndTest, APullReloadsTheTaskRowAndAFailedPullShowsItsErrorText)
{
    MainTabViewController* tabs = logIn();
    ASSERT_TRUE(tabs);
    UINavigationController* me = nullptr;
    auto* mine = selectTab<MineViewController>(tabs, 4, me);
    ASSERT_TRUE(mine);
    UITableView* table = mine->contentTableView();
    EXPECT_EQ(table->tableHeaderView(), mine->userHeader());
    EXPECT_DOUBLE_EQ(mine->userHeader()->frame().height(), MineViewController::kHeaderHeight);
    ASSERT_EQ(table->numberOfSections(), 1);
    ASSERT_EQ(table->numberOfRowsInSection(0), 1) << "one row: the task row";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !summaryShown(mine).isEmpty(); }, kPatience))
        << "the record asked for as the tab appeared";
    const int askedOnAppearance = requestCount(kTaskRoute);
    EXPECT_GE(askedOnAppearance, 1);
    const QString before = summaryShown(mine);
    ASSERT_TRUE(testsupport::waitUntil([&] { return taskRow(mine) && !taskRow(mine)->isCounting(); }, kPatience));
    uikittest::saveGalleryImage(u"mine_tab_doors.png"_s);

    // A task done elsewhere shows after a pull.
    control(u"/control/tasks/finish"_s, {{u"uid"_s, qint64(kStudent)}, {u"itemcode"_s, u"VOTE"_s}});
    pullDown(table);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(kTaskRoute) == askedOnAppearance + 1; }, kPatience))
        << "the pull asks again";
    ASSERT_TRUE(testsupport::waitUntil([&] { return summaryShown(mine) != before; }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !zq_refreshControl(table)->isRefreshing(); }, kPatience));
    EXPECT_TRUE(hudText().isEmpty()) << "a pull that succeeded tells nothing";
    const QString refreshed = summaryShown(mine);

    // The service refuses the next pull: its text shows, then goes; the row stays as it was.
    const QString refusal = u"任务服务暂时不可用"_s;
    control(u"/control/script"_s, {{u"path"_s, kTaskRoute},
                                   {u"body"_s, QJsonObject{{u"code"_s, 500}, {u"msg"_s, refusal}}}});
    pullDown(table);
    ASSERT_TRUE(testsupport::waitUntil([&] { return hudText() == refusal; }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !zq_refreshControl(table)->isRefreshing(); }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return hudText().isEmpty(); }, kPatience)) << "the text goes by itself";
    EXPECT_EQ(summaryShown(mine), refreshed);
}

// The answer of a pull comes while the release still springs the list into the opened ring:
// the list must close all the same, leaving the ring out of sight and the wheel in charge.
TEST_F(MineTabDoorsEndToEndTest, EveryPullByTheMouseEndsWithTheListClosedAndTheWheelScrollingIt)
{
    MainTabViewController* tabs = logIn();
    ASSERT_TRUE(tabs);
    UINavigationController* me = nullptr;
    auto* mine = selectTab<MineViewController>(tabs, 4, me);
    ASSERT_TRUE(mine);
    UITableView* table = mine->contentTableView();
    ZqRefreshControl* ring = zq_refreshControl(table);
    ASSERT_TRUE(ring);
    const QPointF overList = table->convertPointToView(table->bounds().center(), nullptr);
    for (const char* pull : {"a pull as soon as the tab shows", "a pull once the row shows", "a second pull"}) {
        SCOPED_TRACE(pull);
        const int asked = requestCount(kTaskRoute);
        pullDownByMouse(table);
        EXPECT_TRUE(ring->isRefreshing());
        ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(kTaskRoute) > asked; }, kPatience))
            << "the pull asks for the record";
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return !ring->isRefreshing() && !table->isDecelerating() && !table->isTracking();
        }, kPatience)) << "the pull answered and the list at rest";
        EXPECT_NEAR(table->contentOffset().y(), 0, 0.5) << "the list closed";
        EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
        EXPECT_FALSE(table->bounds().intersects(ring->frame())) << "the ring out of sight";
        ASSERT_TRUE(taskRow(mine));
        EXPECT_FALSE(summaryShown(mine).isEmpty());

        uikittest::wheelNotches(overList, -1);
        EXPECT_GT(table->contentOffset().y(), 0) << "the wheel moves the list";
        uikittest::wheelNotches(overList, 3);
        EXPECT_DOUBLE_EQ(table->contentOffset().y(), 0) << "and back to its top";
        ASSERT_TRUE(testsupport::waitUntil([&] { return !table->isWheelScrolling(); }, kPatience));
    }
}

TEST_F(MineTabDoorsEndToEndTest, TheMeTabsBackpackEntryOpensTheBackpack)
{
    MainTabViewController* tabs = logIn();
    ASSERT_TRUE(tabs);
    UINavigationController* me = nullptr;
    auto* mine = selectTab<MineViewController>(tabs, 4, me);
    ASSERT_TRUE(mine);
    ASSERT_TRUE(mine->backPackEntry());
    EXPECT_EQ(mine->backPackEntry()->titleLabel()->text(), u"我的背包"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(mine->backPackEntry()); }, kPatience));
    uikittest::tapView(mine->backPackEntry());
    auto* backPack = topScreen<BackPackViewController>(me);
    ASSERT_TRUE(backPack) << "the backpack";
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return backPack->myBackPackController() && !backPack->myBackPackController()->dataArray().isEmpty();
    }, kPatience)) << "his items, from the backend";
}

TEST_F(MineTabDoorsEndToEndTest, TheFriendCirclesFlowerButtonOpensFlowerManagement)
{
    MainTabViewController* tabs = logIn();
    ASSERT_TRUE(tabs);
    UINavigationController* circle = nullptr;
    auto* friends = selectTab<FriendCircleViewController>(tabs, 1, circle);
    ASSERT_TRUE(friends);
    UIButton* flowers = friends->flowerButton();
    ASSERT_TRUE(flowers);
    UIButton* newPost = friends->navigationHeader()->buttonBesideRight();
    EXPECT_EQ(flowers->frame().size(), newPost->frame().size()) << "the header's buttons look alike";
    EXPECT_DOUBLE_EQ(flowers->frame().right(), newPost->frame().left());
    EXPECT_EQ(flowers->imageEdgeInsets(), newPost->imageEdgeInsets());
    EXPECT_GT(flowers->frame().left(), friends->titleNameLable()->frame().right()) << "clear of the title";
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(flowers); }, kPatience));
    uikittest::saveGalleryImage(u"friend_circle_header_doors.png"_s);
    uikittest::tapView(flowers);
    auto* management = topScreen<FlowersManageViewController>(circle);
    ASSERT_TRUE(management) << "flower management";
    EXPECT_EQ(management->currentSelectedIndex(), 0) << "on its first tab";
    EXPECT_TRUE(testsupport::waitUntil([&] {
        ReceiveFlowerRankingViewController* ranking = management->receiveFlowerMostController();
        return ranking && !ranking->flowerInfoArray().isEmpty();
    }, kPatience)) << "who gave him flowers, from the backend";
}

TEST_F(MineTabDoorsEndToEndTest, TheOwnHomePagesAlbumRowOpensThePersonalAlbum)
{
    MainTabViewController* tabs = logIn();
    ASSERT_TRUE(tabs);
    UINavigationController* me = nullptr;
    auto* mine = selectTab<MineViewController>(tabs, 4, me);
    ASSERT_TRUE(mine);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(mine->userHeader()); }, kPatience));
    uikittest::tapView(mine->userHeader());
    auto* own = topScreen<PersonHomeViewController>(me);
    ASSERT_TRUE(own) << "the header opens the own home page";
    EXPECT_EQ(own->uid(), kStudent);
    const qsizetype albumRow = own->rowTitles().indexOf(u"个人相册"_s);
    ASSERT_GE(albumRow, 0) << own->rowTitles().join(u", "_s).toStdString();
    // The page has slid in once its first row takes touches; the album row lies further down.
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(own->rows().first()); }, kPatience));
    UIView* row = own->rows().at(albumRow);
    uikittest::scrollIntoSight(row);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(row); }, kPatience));
    uikittest::saveGalleryImage(u"own_home_album_row.png"_s);
    uikittest::tapView(row);
    auto* album = topScreen<YbQXVwCtrlPeopleAlbum>(me);
    ASSERT_TRUE(album) << "the personal album";
    EXPECT_EQ(album->uid(), kStudent);
    const auto user = UserInterface::singleton();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->userName().isEmpty());
    EXPECT_EQ(album->nameLabel()->text(), user->userName());
    EXPECT_TRUE(testsupport::waitUntil([&] { return album->hasPicture(); }, kPatience)) << "his photo-wall picture";
}

} // namespace mine_tab_doors_test
