// The square home page against the stand-in backend: its sections over every mix of empty lists,
// the empty row, the stored copy before the server's, offline and failed refreshes, the scroll
// to top, the search bar's requests to the container, the banner notifications; and the square
// container around it: its message-box service, checking from the container's start until it
// goes, the unread badge on its box button and tab, its segments and the title bar giving way
// to the home's search.
#include "FakeBoxForum.h"
#include "LifeSquareHomeFixtures.h"
#include "SquareBackendEnvironment.h"

#include "square/LifeSquareInterface.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "square/controller/LifeSquareSubscriptionViewController.h"
#include "square/controller/LifeSquareViewController.h"
#include "square/controller/MyGroupViewController.h"
#include "square/controller/MyMessageBoxViewController.h"
#include "square/controller/handler/LifeSquareBannerCellHandler.h"
#include "square/controller/handler/LifeSquareHotCommunityCellHandler.h"
#include "square/controller/handler/LifeSquareHotPostCellHandler.h"
#include "square/controller/handler/LifeSquareHotTeamCellHandler.h"
#include "square/cache/SquareCacheManager.h"
#include "square/controller/MyMessageBoxChildViewController.h"
#include "square/db/SquareDao.h"
#include "square/model/MessageBoxRecords.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "square/service/MessageBoxService.h"
#include "square/view/LifeSquareBannerCell.h"
#include "square/view/LifeSquareHotPostCell.h"
#include "square/view/LifeSquareHotScopeCell.h"
#include "square/view/LifeSquareTitlebarCell.h"
#include "square/view/SearchEmplyCell.h"

#include "richtext/input/InputPanel.h"
#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "square/controller/decorator/LifeSquareCommentInputComponent.h"
#include "richtext/input/InputSquareCommentToolPanel.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

#include "platform/NotificationCenter.h"
#include "platform/Services.h"
#include "platform/VirtualClock.h"

#include "testsupport/BackendControl.h"
#include "testsupport/FakeReachability.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace home_fixtures;

namespace {

const QString kHomeIndexPath = u"/api/square/index"_s;

// The square container's side of the search: how often each request came.
class RecordingContainer : public ChangeNavgationbarOriginDelegate {
public:
    void setNavgationbarHidden() override { calls << u"hide"_s; }
    void setNavgationbarDisplay() override { calls << u"show"_s; }
    QStringList calls;
};

// A home record with the lists the mask names (1 banners, 2 posts, 4 communities, 8 teams):
// three banners, five posts, one community and three teams.
std::shared_ptr<SquareInfo> homeRecordOfLists(int mask)
{
    auto info = std::make_shared<SquareInfo>();
    if (mask & 1)
        info->banners = homeBanners(3);
    for (int index = 0; (mask & 2) && index < 5; ++index)
        info->posts << homeHotPost(u"张三"_s, u"摄影社"_s);
    if (mask & 4)
        info->communities << homeCommunity(21, 1);
    for (quint64 id = 31; (mask & 8) && id < 34; ++id)
        info->teams << homeTeam(id);
    return info;
}

// What a row shows, by its cell's kind.
QString rowKind(UITableViewCell* cell)
{
    if (dynamic_cast<LifeSquareBannerCell*>(cell))
        return u"B"_s;
    if (dynamic_cast<LifeSquareHotPostTitlebarCell*>(cell))
        return u"Pt"_s;
    if (dynamic_cast<LifeSquareHotCommTitlebarCell*>(cell))
        return u"Ct"_s;
    if (dynamic_cast<LifeSquareHotTeamTitlebarCell*>(cell))
        return u"Tt"_s;
    if (dynamic_cast<LifeSquareHotPostCell*>(cell))
        return u"P"_s;
    if (dynamic_cast<LifeSquareHotCommunityCell*>(cell))
        return u"C"_s;
    if (dynamic_cast<LifeSquareHotTeamCell*>(cell))
        return u"T"_s;
    if (auto* empty = dynamic_cast<SearchEmplyCell*>(cell))
        return u"empty:"_s + empty->tipLabel()->text();
    return u"?"_s;
}

class HomePageTest : public SquareBackendEnvironment {
protected:
    void SetUp() override
    {
        SquareBackendEnvironment::SetUp();
        platform::Clock::setShared(clock);
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
        platform::Services::setReachability(reachability);
        window = std::make_unique<UIWindow>();
        window->setBackgroundColor(Qt::white);
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        platform::Services::setReachability(nullptr);
        UIImage::setSearchPaths({});
        platform::Clock::setShared(nullptr);
        SquareBackendEnvironment::TearDown();
    }

    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(std::min(16ms, duration - done));
    }
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                          testsupport::kBackendPatience);
    }

    // The home page from the square's interface, in a navigation controller in the window,
    // settled: the stored copy shown and the first refresh over.
    LifeSquareViewController* open()
    {
        auto* screen = LifeSquareContract::lifeSquareInterface()->createLifeSquareViewController();
        home = dynamic_cast<LifeSquareViewController*>(screen);
        EXPECT_TRUE(home);
        navigation = new UINavigationController(home);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        // The stored copy was read and shown, and the refresh it started is over.
        EXPECT_TRUE(advanceUntil([&] { return home->lifeSqArray() && pendingDispatchCount() == 0 && !refreshing(); }));
        return home;
    }
    UITableView* table() const { return home->contentTableView(); }
    bool refreshing() const
    {
        ZqRefreshControl* control = zq_refreshControl(table());
        return control && control->isRefreshing();
    }
    // Each section's rows by kind, sections joined by "|"; the rows must fit the table.
    QString layout()
    {
        table()->layoutIfNeeded();
        QStringList sections;
        for (int section = 0; section < home->numberOfSectionsInTableView(table()); ++section) {
            QStringList rows;
            for (int row = 0; row < home->numberOfRowsInSection(table(), section); ++row)
                rows << rowKind(table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
            sections << rows.join(u' ');
        }
        return sections.join(u'|');
    }
    QString shownDetailText() const
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->detailsLabelText() : QString();
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    std::unique_ptr<UIWindow> window;
    LifeSquareViewController* home = nullptr;     // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace

TEST_F(HomePageTest, TheInterfaceBuildsTheHomeWithItsFourHandlersAndNoSectionsBeforeItsView)
{
    auto* screen = LifeSquareContract::lifeSquareInterface()->createLifeSquareViewController();
    auto* page = dynamic_cast<LifeSquareViewController*>(screen);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->numberOfSectionsInTableView(nullptr), 0) << "no sections before the stored copy";
    ZqBaseCellHandler* handler = page->cellHandler();
    ASSERT_TRUE(dynamic_cast<LifeSquareBannerCellHandler*>(handler));
    handler = handler->nextHandler();
    ASSERT_TRUE(dynamic_cast<LifeSquareHotPostCellHandler*>(handler));
    handler = handler->nextHandler();
    ASSERT_TRUE(dynamic_cast<LifeSquareHotCommunityCellHandler*>(handler));
    handler = handler->nextHandler();
    ASSERT_TRUE(dynamic_cast<LifeSquareHotTeamCellHandler*>(handler));
    EXPECT_FALSE(handler->nextHandler());
    for (ZqBaseCellHandler* link = page->cellHandler(); link; link = link->nextHandler())
        EXPECT_EQ(link->controller(), page);
    delete page;
}

TEST_F(HomePageTest, EachNonEmptyListIsASectionOfATitleAndAtMostTwoItems)
{
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    open();
    EXPECT_EQ(table()->frame(), home->view()->bounds()) << "the whole page, below the container's header";
    // Tall enough for every row at once.
    table()->setFrame(QRectF(0, 0, 320, 900));
    table()->setContentOffset(QPointF());
    const QString empty = u"empty:"_s + LifeSquareViewController::kEmptyTip;
    // Lists by mask: 1 three banners, 2 five posts, 4 one community, 8 three teams.
    const QString expected[16] = {
        empty,
        u"B"_s,
        u"Pt P P"_s,
        u"B|Pt P P"_s,
        u"Ct C"_s,
        u"B|Ct C"_s,
        u"Pt P P|Ct C"_s,
        u"B|Pt P P|Ct C"_s,
        u"Tt T T"_s,
        u"B|Tt T T"_s,
        u"Pt P P|Tt T T"_s,
        u"B|Pt P P|Tt T T"_s,
        u"Ct C|Tt T T"_s,
        u"B|Ct C|Tt T T"_s,
        u"Pt P P|Ct C|Tt T T"_s,
        u"B|Pt P P|Ct C|Tt T T"_s,
    };
    auto* teams = dynamic_cast<LifeSquareHotTeamCellHandler*>(
        home->cellHandler()->nextHandler()->nextHandler()->nextHandler());
    ASSERT_TRUE(teams);
    for (int mask = 0; mask < 16; ++mask) {
        const std::shared_ptr<SquareInfo> record = homeRecordOfLists(mask);
        home->setSqInfo(record);
        home->setLifeSquareArrayAddObject(record);
        table()->reloadData();
        ASSERT_EQ(layout(), expected[mask]) << "mask " << mask;

        const QStringList sections = expected[mask].split(u'|');
        for (int section = 0; section < sections.size(); ++section) {
            const QStringList rows = sections[section].split(u' ');
            for (int row = 0; row < rows.size(); ++row) {
                const qreal height = home->heightForRowAtIndexPath(table(), NSIndexPath::indexPathForRow(row, section));
                const QString& kind = rows[row];
                const qreal want = kind == u"B"_s ? 143 : kind.endsWith(u't') ? 66 : kind == empty ? table()->frame().height() : 80;
                EXPECT_EQ(height, want) << "mask " << mask << " row " << row << " of section " << section;
            }
            if (rows[0] == u"Tt"_s) {
                EXPECT_EQ(teams->sectionIndex(), section) << "mask " << mask;
            }
        }
    }
}

TEST_F(HomePageTest, TheStoredCopyShowsFirstThenTheServersRecord)
{
    auto stored = std::make_shared<SquareInfo>();
    stored->teams << homeTeam(5);
    stored->teams[0]->name = u"stored"_s;
    ASSERT_TRUE(SquareDao::saveSquareInfo(stored));
    script(kHomeIndexPath, 200, QJsonObject{{u"communities"_s, QJsonArray{QJsonObject{{u"id"_s, 8}, {u"name"_s, u"fresh"_s}}}}},
           1, 1500);
    auto* screen = LifeSquareContract::lifeSquareInterface()->createLifeSquareViewController();
    home = dynamic_cast<LifeSquareViewController*>(screen);
    ASSERT_TRUE(home);
    navigation = new UINavigationController(home);
    window->setRootViewController(navigation);

    ASSERT_TRUE(advanceUntil([&] { return home->sqInfo()->teams.size() == 1; }));
    EXPECT_EQ(layout(), u"Tt T"_s);
    EXPECT_EQ(home->sqInfo()->teams[0]->name, u"stored"_s);
    EXPECT_TRUE(refreshing()) << "the refresh starts once the stored copy shows";

    ASSERT_TRUE(advanceUntil([&] { return !refreshing(); }));
    EXPECT_EQ(layout(), u"B|Ct C"_s) << "the data-bundle campaign is open for the user's unit";
    EXPECT_EQ(home->sqInfo()->communities[0]->name, u"fresh"_s);
    EXPECT_EQ(count(kHomeIndexPath), 1);
}

TEST_F(HomePageTest, AnOfflineRefreshEndsAtOnceWithoutARequest)
{
    open();
    const int fetched = count(kHomeIndexPath);
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    home->refreshView();
    // The refresh runs once the header has opened, and ends there.
    advance(500ms);
    EXPECT_FALSE(refreshing());
    EXPECT_EQ(count(kHomeIndexPath), fetched);
}

TEST_F(HomePageTest, AFailedRefreshKeepsTheRowsAndShowsItsTextForHalfASecond)
{
    script(kHomeIndexPath, 200, QJsonObject{{u"teams"_s, QJsonArray{QJsonObject{{u"id"_s, 3}, {u"name"_s, u"kept"_s}}}}});
    open();
    // The data-bundle campaign is open for the user's unit: its banner comes last.
    ASSERT_EQ(layout(), u"B|Tt T"_s);
    script(kHomeIndexPath, 200, QJsonObject{{u"error_code"_s, u"1040301"_s}, {u"err_msg"_s, u"不允许"_s}});
    home->refreshView();
    ASSERT_TRUE(advanceUntil([&] { return !refreshing(); }));
    EXPECT_EQ(shownDetailText(), u"不允许"_s);
    EXPECT_EQ(layout(), u"B|Tt T"_s);
    EXPECT_EQ(home->sqInfo()->teams[0]->name, u"kept"_s);
    advance(400ms);
    EXPECT_EQ(shownDetailText(), u"不允许"_s);
    // Half a second on screen, then the overlay fades out.
    advance(1000ms);
    EXPECT_EQ(shownDetailText(), QString());
}

TEST_F(HomePageTest, TheSearchBarStartsOutOfSightAndTheScrollToTopNotificationRevealsIt)
{
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    auto* page = dynamic_cast<LifeSquareViewController*>(LifeSquareContract::lifeSquareInterface()->createLifeSquareViewController());
    ASSERT_TRUE(page);
    page->view();
    UISearchBar* bar = page->searchScopeAndPostComponent()->getSearchBarView();
    EXPECT_EQ(page->contentTableView()->tableHeaderView(), bar);
    EXPECT_EQ(bar->frame().height(), 44);
    EXPECT_EQ(page->contentTableView()->contentOffset(), QPointF(0, 44));
    delete page;

    open();
    table()->setContentOffset(QPointF(0, 44));
    platform::NotificationCenter::defaultCenter().post(LifeSquareViewController::kScrollToTopNotification);
    advance(500ms);
    EXPECT_EQ(table()->contentOffset(), QPointF(0, 0));
}

TEST_F(HomePageTest, TheSearchAsksTheContainerToHideItsBarAndToShowItAgain)
{
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    open();
    RecordingContainer container;
    home->setDelegate(&container);
    SearchScopeAndPostComponent* search = home->searchScopeAndPostComponent();
    UISearchBar* bar = search->getSearchBarView();
    table()->setContentOffset(QPointF());
    advance(100ms);

    uikittest::tapView(bar->searchField());
    advance(300ms);
    EXPECT_TRUE(search->isSearchDisplayActive());
    EXPECT_TRUE(bar->showsCancelButton());
    EXPECT_EQ(container.calls, QStringList{u"hide"_s});

    uikittest::tapView(bar->cancelButton());
    advance(300ms);
    EXPECT_FALSE(search->isSearchDisplayActive());
    EXPECT_FALSE(bar->isFirstResponder());
    EXPECT_EQ(container.calls, (QStringList{u"hide"_s, u"show"_s}));

    home->willShowSearchResultsTableView();
    EXPECT_EQ(search->searchDisplayControllerFrame(), QRectF(0, 44, 320, gScreenHeight - 113));
    home->setDelegate(nullptr);
}

TEST_F(HomePageTest, TheBannersPageOnlyWhileTheHomeIsOnScreen)
{
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    QStringList posted;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    const platform::ObserverToken start = center.addObserver(LifeSquareBannerCell::kBannerStartNotification,
                                                             [&](const platform::Notification&) { posted << u"start"_s; });
    const platform::ObserverToken stop = center.addObserver(LifeSquareBannerCell::kBannerStopNotification,
                                                            [&](const platform::Notification&) { posted << u"stop"_s; });
    open();
    EXPECT_EQ(posted, QStringList{u"start"_s});
    navigation->pushViewController(new UIViewController(), false);
    advance(100ms);
    EXPECT_EQ(posted, (QStringList{u"start"_s, u"stop"_s}));
    navigation->popViewControllerAnimated(false);
    advance(100ms);
    EXPECT_EQ(posted, (QStringList{u"start"_s, u"stop"_s, u"start"_s}));
}

TEST_F(HomePageTest, TheContainerChecksTheUnreadCountsFromItsStartUntilItGoes)
{
    auto* container = dynamic_cast<LifeSquareContainerViewController*>(
        LifeSquareContract::lifeSquareInterface()->createLifeSquareContainerViewController());
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->messageBoxservice()) << "made with the view";
    container->view();
    const std::shared_ptr<MessageBoxService> service = container->messageBoxservice();
    ASSERT_TRUE(service);
    EXPECT_TRUE(service->isCheckingUnreadCount());
    delete container;
    EXPECT_FALSE(service->isCheckingUnreadCount());
}

namespace {

// The container as the main tab bar holds it: in a navigation controller, the one tab.
class ContainerTest : public HomePageTest {
protected:
    void showContainer()
    {
        container = dynamic_cast<LifeSquareContainerViewController*>(
            LifeSquareContract::lifeSquareInterface()->createLifeSquareContainerViewController());
        ASSERT_TRUE(container);
        navigation = new UINavigationController(container);
        navigation->setNavigationBarHidden(true, false);
        tabs = new UIBaseTabBarController();
        tabs->setViewControllers({navigation});
        window->setRootViewController(tabs);
        home = container->lifeSquareViewController();
        ASSERT_TRUE(home);
    }
    // Shown and settled, its unread checks answered by the test.
    void openContainer()
    {
        showContainer();
        ASSERT_TRUE(advanceUntil([&] { return home->lifeSqArray() && pendingDispatchCount() == 0 && !refreshing(); }));
        // The first check went to the forum; the rest are the test's to answer.
        container->messageBoxservice()->setForumMessageBoxService(forum);
    }
    void answerUnreadCheck(quint64 mention, quint64 praise, quint64 reply)
    {
        container->messageBoxservice()->getUnreadCountFromNet();
        auto counter = std::make_shared<ForumUnreadCounter>();
        counter->mentionNum = mention;
        counter->praiseNum = praise;
        counter->replyNum = reply;
        counter->lastestUpdateModule = ForumLastestUpdatePraise;
        forum->counters.back().success(counter);
    }
    UIScrollView* pages() const { return container->contentScrollView(); }
    static QString shownText(BadgeView* badge) { return badge && !badge->isHidden() ? badge->badgeText() : QString(); }
    void tapSegment(int index)
    {
        uikittest::tapView(container->titlebarView()->segmentControl()->segmentArray().at(index));
        advance(500ms);
    }

    std::shared_ptr<FakeBoxForum> forum = std::make_shared<FakeBoxForum>();
    LifeSquareContainerViewController* container = nullptr; // owned by the navigation controller
    UIBaseTabBarController* tabs = nullptr;                 // owned by the window
};

} // namespace

TEST_F(ContainerTest, TheUnreadTotalShowsOnTheBoxButtonAndAsTheSquareTabsBadge)
{
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    openContainer();
    LifeSqureNavgationbarView* bar = container->titlebarView();
    EXPECT_EQ(bar->messageBoxButton()->frame(), QRectF(272, 0, 48, 44));
    EXPECT_EQ(bar->myTeamButton()->frame(), QRectF(229, 0, 42, 44));
    EXPECT_EQ(pages()->frame().y(), 64);
    EXPECT_EQ(home->view()->frame().topLeft(), QPointF(0, 0));
    EXPECT_TRUE(home->contentTableView()->scrollsToTop());
    EXPECT_FALSE(pages()->scrollsToTop());

    struct Case {
        quint64 mention, praise, reply;
        QString badge; // empty: hidden
    };
    const Case cases[] = {
        {1, 1, 1, u"3"_s},
        {0, 0, 0, QString()},
        {50, 50, 50, u"99+"_s},
        {0, 99, 0, u"99"_s},
    };
    for (const Case& c : cases) {
        answerUnreadCheck(c.mention, c.praise, c.reply);
        EXPECT_EQ(shownText(container->messageBoxUnreadView()), c.badge) << c.badge.toStdString();
        ASSERT_TRUE(dynamic_cast<BadgeView*>(tabs->badgeViewAtIndex(0)));
        EXPECT_EQ(shownText(dynamic_cast<BadgeView*>(tabs->badgeViewAtIndex(0))), c.badge) << c.badge.toStdString();
    }
}

TEST_F(ContainerTest, TheSquareTabAsItLooksEmptyAndFull)
{
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    openContainer();
    answerUnreadCheck(2, 5, 0);
    ASSERT_EQ(layout(), u"empty:"_s + LifeSquareViewController::kEmptyTip);
    table()->setContentOffset(QPointF());
    advance(300ms);
    uikittest::saveGalleryImage(u"square_home_empty.png"_s);

    const std::shared_ptr<SquareInfo> record = homeRecordOfLists(15);
    home->setSqInfo(record);
    home->setLifeSquareArrayAddObject(record);
    table()->reloadData();
    table()->setContentOffset(QPointF(0, 44));
    advance(300ms);
    EXPECT_EQ(home->numberOfSectionsInTableView(table()), 4);
    uikittest::saveGalleryImage(u"square_home_full.png"_s);
    EXPECT_EQ(shownText(container->messageBoxUnreadView()), u"7"_s);
}

TEST_F(ContainerTest, TheBoxButtonOpensTheBoxesWithTheContainersOwnService)
{
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    openContainer();
    uikittest::tapView(container->titlebarView()->messageBoxButton());
    advance(600ms);
    auto* boxes = dynamic_cast<MyMessageBoxViewController*>(navigation->topViewController());
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->messageBoxservice(), container->messageBoxservice());
    EXPECT_TRUE(boxes->hidesBottomBarWhenPushed());

    // The other button opens the user's communities and teams.
    navigation->popViewControllerAnimated(false);
    advance(100ms);
    uikittest::tapView(container->titlebarView()->myTeamButton());
    advance(600ms);
    auto* groups = dynamic_cast<MyGroupViewController*>(navigation->topViewController());
    ASSERT_TRUE(groups);
    EXPECT_TRUE(groups->hidesBottomBarWhenPushed());
}

TEST_F(ContainerTest, WhileTheHomeSearchIsActiveThePagesCoverTheTitleBar)
{
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    openContainer();
    UISearchBar* bar = home->searchScopeAndPostComponent()->getSearchBarView();
    table()->setContentOffset(QPointF());
    advance(100ms);
    const QRectF below = pages()->frame();
    EXPECT_EQ(below.y(), 64);

    uikittest::tapView(bar->searchField());
    advance(300ms);
    ASSERT_TRUE(home->searchScopeAndPostComponent()->isSearchDisplayActive());
    EXPECT_EQ(pages()->frame(), below.translated(0, -44)) << "only y moves";

    uikittest::tapView(bar->cancelButton());
    advance(300ms);
    EXPECT_EQ(pages()->frame(), below);
}

TEST_F(ContainerTest, SegmentsSwitchPagesOrScrollTheSelectedOneToTheTop)
{
    openContainer();
    QStringList posted;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    const platform::ObserverToken homeTop = center.addObserver(
        LifeSquareViewController::kScrollToTopNotification, [&](const platform::Notification&) { posted << u"home"_s; });
    const platform::ObserverToken subscriptionTop =
        center.addObserver(LifeSquareContainerViewController::kSubscriptionScrollToTopNotification,
                           [&](const platform::Notification&) { posted << u"subscription"_s; });

    tapSegment(0);
    EXPECT_EQ(posted, QStringList{u"home"_s});
    EXPECT_EQ(container->currentIndex(), 0);
    EXPECT_EQ(container->contentScrollView()->contentOffset(), QPointF(0, 0));

    tapSegment(1);
    EXPECT_EQ(container->currentIndex(), 1);
    EXPECT_EQ(container->contentScrollView()->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(container->titlebarView()->thumbImageView()->frame().x(), 108);
    EXPECT_FALSE(home->contentTableView()->scrollsToTop()) << "the page left gives up the status bar's tap";
    tapSegment(1);
    EXPECT_EQ(posted, (QStringList{u"home"_s, u"subscription"_s}));

    // The tab selected again refreshes the page on screen: on the home page, a fetch.
    const int fetched = count(kHomeIndexPath);
    LifeSquareContract::lifeSquareInterface()->lifeSquareContainerViewControllerRefleshView(container);
    advance(300ms);
    EXPECT_EQ(count(kHomeIndexPath), fetched) << "not while the subscribed posts are on screen";
    tapSegment(0);
    EXPECT_TRUE(home->contentTableView()->scrollsToTop());
    LifeSquareContract::lifeSquareInterface()->lifeSquareContainerViewControllerRefleshView(container);
    ASSERT_TRUE(advanceUntil([&] { return count(kHomeIndexPath) == fetched + 1 && !refreshing(); }));
}

TEST_F(ContainerTest, ZhangLeisSquareShowsTheStoredHomeThenTheServersAndItsBoxesFollowAnotherUsersActs)
{
    constexpr quint64 kWangGangUid = 100002;
    ASSERT_FALSE(signInStudent().isEmpty());
    InterfaceFactory::factory().interfaceFor<LifeSquareInterface>(InterfaceFactory::kLifeSquareInterface)->handleNotifyDidLogin();
    // An earlier visit stored the home; since then 张磊 has read his three boxes.
    ASSERT_TRUE(refresh().info);
    const std::shared_ptr<SquareInfo> stored = storedCopy();
    ASSERT_TRUE(stored);
    auto reader = ZqBaseService::create<MessageBoxService>();
    int read = 0;
    const MessageBoxService::ListBlock done = [&](quint64, bool) { ++read; };
    const MessageBoxService::FailureTextBlock failed = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    reader->getMentionListWithBusinessType(0, MessageBoxService::kWayReload, done, failed);
    reader->getCommentAndReplyListWithBusinessType(0, MessageBoxService::kWayReload, done, failed);
    reader->getPraiseListWithBusinessType(0, MessageBoxService::kWayReload, done, failed);
    ASSERT_TRUE(advanceUntil([&] { return read == 3; }));
    reader.reset();
    SquareCacheManager::instance().clearAllObjects();

    // The square's server is slow: the stored copy shows first.
    control(u"/control/square"_s, {{u"latencyMs"_s, 3000}});
    showContainer();
    ASSERT_TRUE(advanceUntil([&] { return home->lifeSqArray() && !home->lifeSqArray()->isEmpty(); }));
    EXPECT_TRUE(refreshing());
    EXPECT_EQ(home->sqInfo()->banners.size(), stored->banners.size());
    ASSERT_TRUE(advanceUntil([&] { return !refreshing(); }));
    using life_square_home::HomeList;
    EXPECT_EQ(*home->lifeSqArray(), (QList<HomeList>{HomeList::Banners, HomeList::Posts, HomeList::Communities, HomeList::Teams}));
    ASSERT_EQ(home->sqInfo()->banners.size(), stored->banners.size() + 1);
    EXPECT_EQ(home->sqInfo()->banners.last()->scopeType, BannerInfo::ScopeTypeDataBundle) << "the campaign last";
    control(u"/control/square"_s, {{u"latencyMs"_s, 0}});
    const QString counterPath = u"/mg/api/aid/notify_counter"_s;
    ASSERT_TRUE(advanceUntil([&] { return count(counterPath) >= 1 && pendingDispatchCount() == 0; }));
    EXPECT_EQ(shownText(container->messageBoxUnreadView()), QString());
    const int polls = count(counterPath);

    // 王刚 mentions 张磊, answers his new post and praises it.
    const QJsonObject published = testsupport::BackendControl(server().controlUrl()).post(u"/control/forum/act"_s,
        {{u"uid"_s, qint64(kStudentUid)}, {u"action"_s, u"publish"_s}, {u"region_type"_s, 16}, {u"region_id"_s, 102},
         {u"article"_s, u"周末去看电影"_s}});
    ASSERT_EQ(published.value(u"ids"_s).toArray().size(), 1);
    const qint64 postId = published.value(u"ids"_s).toArray().first().toInteger();
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(kWangGangUid)}, {u"action"_s, u"mention"_s}, {u"to"_s, qint64(kStudentUid)},
                                      {u"region_type"_s, 16}, {u"region_id"_s, 105}, {u"article"_s, u"看这里"_s}});
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(kWangGangUid)}, {u"action"_s, u"floor"_s}, {u"post_id"_s, postId},
                                      {u"article"_s, u"好啊"_s}});
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(kWangGangUid)}, {u"action"_s, u"praise"_s}, {u"post_type"_s, 2},
                                      {u"post_id"_s, postId}});

    // Within one poll the box button and the tab tell of three.
    clock->advance(MessageBoxService::kCheckInterval);
    ASSERT_TRUE(advanceUntil([&] { return shownText(container->messageBoxUnreadView()) == u"3"_s; }));
    EXPECT_EQ(count(counterPath), polls + 1);
    EXPECT_EQ(shownText(dynamic_cast<BadgeView*>(tabs->badgeViewAtIndex(0))), u"3"_s);

    // The boxes open on the praise, its badge emptied, with 王刚's praise of the new post first.
    uikittest::tapView(container->titlebarView()->messageBoxButton());
    ASSERT_TRUE(advanceUntil([&] { return dynamic_cast<MyMessageBoxViewController*>(navigation->topViewController()) != nullptr; }));
    auto* boxes = static_cast<MyMessageBoxViewController*>(navigation->topViewController());
    ASSERT_TRUE(advanceUntil([&] {
        return !SquareCacheManager::instance().praiseArray()->getAllObjects().isEmpty() && pendingDispatchCount() == 0;
    }));
    EXPECT_EQ(boxes->segmentControl()->selectIndex(), MyMessageBoxViewController::kPraisePage);
    const auto praise = SquareCacheManager::instance().praiseArray()->getAllObjects().first();
    ASSERT_TRUE(praise && praise->user && praise->original);
    EXPECT_EQ(praise->user->uid, kWangGangUid);
    EXPECT_EQ(praise->original->businessId, QString::number(postId));
    MyMessageBoxChildViewController* page = boxes->existingPageAtIndex(MyMessageBoxViewController::kPraisePage);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->numberOfRowsInSection(page->contentTableView(), 0), 10) << "the box's first page, newest first";
    EXPECT_EQ(shownText(boxes->badgeViewAtIndex(MyMessageBoxViewController::kPraisePage)), QString());
    EXPECT_EQ(shownText(boxes->badgeViewAtIndex(MyMessageBoxViewController::kReplyPage)), u"1"_s);
    EXPECT_EQ(shownText(boxes->badgeViewAtIndex(MyMessageBoxViewController::kAtPage)), u"1"_s);
    EXPECT_EQ(shownText(container->messageBoxUnreadView()), u"2"_s);
}

TEST_F(ContainerTest, ASwipeToTheSubscribedPostsMakesThemCurrentAndTheTabRefreshesThem)
{
    InterfaceFactory::factory().interfaceFor<LifeSquareInterface>(InterfaceFactory::kLifeSquareInterface)->handleNotifyDidLogin();
    openContainer();
    EXPECT_EQ(container->existingLifeSquareSubscripViewController(), nullptr) << "page 0 makes no page 1";
    container->showViewAtIndex(0);
    EXPECT_EQ(container->existingLifeSquareSubscripViewController(), nullptr);

    // The user swipes to page 1 and lets go.
    pages()->setContentOffset(QPointF(320, 0));
    container->scrollViewDidEndDecelerating(pages());
    EXPECT_EQ(container->currentIndex(), 1);
    EXPECT_EQ(container->titlebarView()->segmentControl()->selectIndex(), 1) << "the switch follows the page";
    auto* posts = dynamic_cast<LifeSquareSubscriptionViewController*>(container->existingLifeSquareSubscripViewController());
    ASSERT_TRUE(posts);
    EXPECT_EQ(posts->view()->frame().x(), 320);
    EXPECT_TRUE(posts->contentTableView()->scrollsToTop());
    EXPECT_FALSE(home->contentTableView()->scrollsToTop());
    const QString firstPage = u"/mg/api/aid/posts_rss/size/10/replys/2"_s;
    ASSERT_TRUE(advanceUntil([&] { return count(firstPage) == 1 && !zq_refreshControl(posts->contentTableView())->isRefreshing(); }));

    // The tab selected again refreshes the page on screen.
    const int homeFetches = count(kHomeIndexPath);
    LifeSquareContract::lifeSquareInterface()->lifeSquareContainerViewControllerRefleshView(container);
    ASSERT_TRUE(advanceUntil([&] { return count(firstPage) == 2 && !zq_refreshControl(posts->contentTableView())->isRefreshing(); }));
    EXPECT_EQ(count(kHomeIndexPath), homeFetches);
    answerUnreadCheck(40, 80, 30);
    EXPECT_EQ(shownText(container->messageBoxUnreadView()), u"99+"_s);
    advance(300ms);
    uikittest::saveGalleryImage(u"square_tab_subscriptions.png"_s);

    // Leaving the page closes its comment input.
    // (Closing ends the editing and lets the panel go below the bottom edge; it stays unhidden.)
    posts->showFirstCommentInputViewWithPostId(1);
    LifeSquareCommentInputComponent* input = posts->firstCommentInputComponent();
    advance(300ms);
    EXPECT_TRUE(input->squareCommentToolPanel()->isTextViewEditing());
    EXPECT_LT(input->inputPanel()->frame().top(), input->controller()->view()->bounds().height());
    tapSegment(0);
    EXPECT_EQ(container->currentIndex(), 0);
    EXPECT_FALSE(input->squareCommentToolPanel()->isTextViewEditing());
    EXPECT_GE(input->inputPanel()->frame().top(), input->controller()->view()->bounds().height()) << "closed below the bottom edge";
    EXPECT_TRUE(home->contentTableView()->scrollsToTop());
    EXPECT_FALSE(posts->contentTableView()->scrollsToTop());
}

TEST_F(ContainerTest, ZhangLeisSquareTabShowsNinetyNinePlusAfterAHundredAndTwentyPraises)
{
    constexpr quint64 kWangGangUid = 100002;
    ASSERT_FALSE(signInStudent().isEmpty());
    InterfaceFactory::factory().interfaceFor<LifeSquareInterface>(InterfaceFactory::kLifeSquareInterface)->handleNotifyDidLogin();
    showContainer();
    const QString counterPath = u"/mg/api/aid/notify_counter"_s;
    ASSERT_TRUE(advanceUntil([&] { return count(counterPath) >= 1 && pendingDispatchCount() == 0; }));
    const int polls = count(counterPath);

    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(kWangGangUid)}, {u"action"_s, u"praise"_s}, {u"to"_s, qint64(kStudentUid)},
                                      {u"times"_s, 120}});
    clock->advance(MessageBoxService::kCheckInterval);
    ASSERT_TRUE(advanceUntil([&] { return count(counterPath) > polls && pendingDispatchCount() == 0; }));
    ASSERT_TRUE(advanceUntil([&] { return shownText(container->messageBoxUnreadView()) == u"99+"_s; }));
    EXPECT_EQ(shownText(dynamic_cast<BadgeView*>(tabs->badgeViewAtIndex(0))), u"99+"_s);
    EXPECT_GE(container->messageBoxservice()->getUnreadTotalNum(), 120u);
    uikittest::saveGalleryImage(u"square_tab_home_badge.png"_s);
}
