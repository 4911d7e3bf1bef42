// The news tab against the stand-in backend's seeded news (45 items), driven like a finger:
// the first page, pull-ups in steps of 10 until the short last page, a pull-down arming paging
// again, the article page's request for more, and a first start without network.
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"

#include "news/controller/NewsDecorator.h"
#include "news/db/NewsCacheManager.h"

#include "square/view/HotEmptyCell.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kLatestPagePath = u"/mg/api/aid/posts_list/region_type/1/size/21"_s;

class NewsListScreenTest : public NewsBackendEnvironment {
protected:
    void SetUp() override
    {
        NewsBackendEnvironment::SetUp();
        stage = std::make_unique<NewsScreenStage>();
    }
    void TearDown() override
    {
        stage.reset();
        NewsBackendEnvironment::TearDown();
    }

    void open()
    {
        screen = dynamic_cast<NewsViewController*>(NewsInterface::newsInterface()->createNewsViewController());
        ASSERT_TRUE(screen);
        stage->show(screen);
        table = screen->contentTableView();
    }
    int rows() { return table->numberOfRowsInSection(0); }
    // Waits until no animation of the list runs and it shows that many rows.
    bool settlesAt(int expectedRows)
    {
        return stage->advanceUntil(
            [&] { return !stage->isRefreshing(table) && !stage->isLoadingMore(table) && rows() == expectedRows; });
    }
    std::shared_ptr<NewsService> listService() const
    {
        auto* decorator = dynamic_cast<NewsDecorator*>(screen->decoratorController());
        return decorator ? decorator->newsService() : nullptr;
    }

    std::unique_ptr<NewsScreenStage> stage;
    NewsViewController* screen = nullptr; // owned by the window's navigation controller
    UITableView* table = nullptr;
};

} // namespace

TEST_F(NewsListScreenTest, TheTabFillsAndPullsUpInStepsOfTenUntilTheShortLastPage)
{
    open();
    ASSERT_TRUE(settlesAt(20)) << rows();
    EXPECT_EQ(screen->newsArray()->count(), 21) << "the 21st is held back";
    EXPECT_EQ(screen->newsArray(), NewsCacheManager::instance().newsInfoCache());
    for (int expected : {30, 40}) {
        stage->pullUp(table);
        ASSERT_TRUE(settlesAt(expected)) << rows();
        EXPECT_TRUE(stage->footerOffersMore(table));
    }
    stage->pullUp(table);
    ASSERT_TRUE(settlesAt(45)) << "the short last page, and the held-back item shows";
    EXPECT_FALSE(stage->footerOffersMore(table));
    auto* footer = zq_loadMoreControl(table);
    EXPECT_FALSE(dynamic_cast<ZqRefreshLoadMoreContentView*>(footer->containView())->zq_refreshControlCanTriggered(footer));

    // The footer no longer loads; a pull-down arms it again.
    stage->pullDown(table);
    ASSERT_TRUE(settlesAt(20)) << rows();
    EXPECT_TRUE(stage->footerOffersMore(table));
    EXPECT_EQ(count(kLatestPagePath), 2);

    // The article page reaching the held-back item loads the next page as a pull-up does.
    platform::NotificationCenter::defaultCenter().post(NewsDecorator::kLoadMoreNewsNotification);
    ASSERT_TRUE(settlesAt(30)) << rows();
}

TEST_F(NewsListScreenTest, FortyOneItemsWithPagingEndedShowEveryRow)
{
    open();
    ASSERT_TRUE(settlesAt(20));
    for (int expected : {30, 40}) {
        platform::NotificationCenter::defaultCenter().post(NewsDecorator::kLoadMoreNewsNotification);
        ASSERT_TRUE(settlesAt(expected)) << rows();
    }
    script(u"/mg/api/aid/posts_list/region_type/1/max_ts/%1/size/10"_s.arg(listService()->news_min_active), 200, emptyPage());
    stage->pullUp(table);
    ASSERT_TRUE(settlesAt(41)) << rows();
    EXPECT_EQ(screen->newsArray()->count(), 41);
    EXPECT_FALSE(stage->footerOffersMore(table));
}

TEST_F(NewsListScreenTest, AFirstStartWithoutNetworkShowsTheFailureRowWhoseButtonRefreshes)
{
    stage->reachability->setStatus(platform::NetworkStatus::NotReachable);
    open();
    EXPECT_TRUE(stage->advanceUntil([&] { return stage->shownToastText() == u"网络连接失败，请检查网络设置"_s; }));
    ASSERT_TRUE(settlesAt(1));
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
    auto* failure = dynamic_cast<HotEmptyCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->bottomLabel()->text(), u"加载数据失败"_s);
    EXPECT_EQ(count(kLatestPagePath), 0);

    stage->reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    uikittest::tapView(failure->createButton());
    ASSERT_TRUE(settlesAt(20)) << rows();
    EXPECT_EQ(count(kLatestPagePath), 1);
}

TEST_F(NewsListScreenTest, AFailedRefreshShowsItsTextAndKeepsTheList)
{
    open();
    ASSERT_TRUE(settlesAt(20));
    script(kLatestPagePath, 200, QJsonObject{{u"code"_s, 105010011}, {u"msg"_s, u"ghost"_s}});
    stage->pullDown(table);
    EXPECT_TRUE(stage->advanceUntil([&] {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->detailsLabelText() == u"数据过期,请重新刷新"_s;
    }));
    ASSERT_TRUE(stage->advanceUntil([&] { return !stage->isRefreshing(table); }));
    EXPECT_EQ(rows(), 20);
    EXPECT_EQ(NewsCacheManager::instance().newsInfoCache()->count(), 21);
}
