// A special topic's list against the stand-in backend's seeded topics (25 items each), driven
// like a finger: the first visit from nothing, the stored head and items on reopening, the
// header's texts, pull-ups of 20 until the short page, the article page's request for more
// reaching both lists, no pull-down, the shared list emptied on closing, the failure row's retry.
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"

#include "news/controller/NewsDecorator.h"
#include "news/controller/NewsSpecialTopicDecorator.h"
#include "news/db/NewsCacheManager.h"
#include "news/view/NewsSpecialTopicHeaderView.h"

#include "square/view/HotEmptyCell.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class NewsSpecialTopicScreenTest : public NewsBackendEnvironment {
protected:
    void SetUp() override
    {
        NewsBackendEnvironment::SetUp();
        stage = std::make_unique<NewsScreenStage>();
        auto service = ZqBaseService::create<NewsService>();
        ASSERT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
        for (const auto& item : NewsCacheManager::instance().newsInfoCache()->getAllObjects()) {
            if (!item->topicId.isEmpty()) {
                topicId = item->topicId;
                break;
            }
        }
        ASSERT_FALSE(topicId.isEmpty());
    }
    void TearDown() override
    {
        stage.reset();
        NewsBackendEnvironment::TearDown();
    }

    // The topic's screen over a plain root, its view loaded.
    void open()
    {
        screen = dynamic_cast<NewsViewController*>(NewsInterface::newsInterface()->createSpecialTopicNewsViewControllerWithTopicId(topicId));
        ASSERT_TRUE(screen);
        if (!navigation)
            navigation = stage->show(ZqBaseViewController::create<ZqBaseViewController>());
        navigation->pushViewController(screen, false);
        stage->advance(20ms);
        table = screen->contentTableView();
        decorator = dynamic_cast<NewsSpecialTopicDecorator*>(screen->decoratorController());
        ASSERT_TRUE(decorator);
        header = decorator->headerView();
        ASSERT_TRUE(header);
    }
    void close()
    {
        QPointer<NewsViewController> popped(screen);
        navigation->popViewControllerAnimated(false);
        // A popped screen is released on the main queue's next turn.
        ASSERT_TRUE(waitFor([&] { return !popped; }));
        screen = nullptr;
    }
    int rows() { return table->numberOfRowsInSection(0); }
    bool settlesAt(int expectedRows)
    {
        return stage->advanceUntil([&] { return !stage->isLoadingMore(table) && rows() == expectedRows; });
    }
    // The backend's held answers are timed on the shared clock, so waiting moves it along.
    bool waitFor(const std::function<bool()>& condition) { return stage->advanceUntil(condition); }
    QString latestPath() const { return u"/mg/api/aid/posts_list/region_type/32/region_id/%1/size/20"_s.arg(topicId); }
    HotEmptyCell* failureRow() { return dynamic_cast<HotEmptyCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))); }

    std::unique_ptr<NewsScreenStage> stage;
    QString topicId;
    UINavigationController* navigation = nullptr; // owned by the window
    NewsViewController* screen = nullptr;         // owned by the navigation controller
    NewsSpecialTopicDecorator* decorator = nullptr;
    NewsSpecialTopicHeaderView* header = nullptr;
    UITableView* table = nullptr;
};

} // namespace

TEST_F(NewsSpecialTopicScreenTest, AFirstVisitStartsFromThePlaceholderThenShowsTheLatestPageAndReopensFromTheStore)
{
    // The latest page held back: the first visit shows what it has, nothing.
    control(u"/control/forum/latency"_s, {{u"group"_s, u"lists"_s}, {u"ms"_s, 1500}});
    open();
    EXPECT_EQ(table->tableHeaderView(), header);
    EXPECT_TRUE(header->topicBgView()->image().isSameImage(UIImage::imageNamed(u"news_special_topic_default.png"_s)));
    EXPECT_EQ(header->summaryTagLabel()->text(), u"摘要"_s);
    EXPECT_EQ(header->titleLabel()->text(), QString());
    ASSERT_EQ(rows(), 1);
    ASSERT_TRUE(failureRow()) << "the failure row";
    EXPECT_EQ(screen->newsArray(), NewsCacheManager::instance().topicNewsCache());
    EXPECT_FALSE(zq_refreshControl(table)) << "no pull-down";
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), u"专题"_s);
    control(u"/control/forum/latency"_s, {{u"group"_s, u"lists"_s}, {u"ms"_s, 0}});

    ASSERT_TRUE(waitFor([&] { return !header->titleLabel()->text().isEmpty(); }));
    ASSERT_TRUE(settlesAt(20)) << rows();
    const QString title = header->titleLabel()->text();
    const QString summary = header->summaryLabel()->text();
    EXPECT_TRUE(title.startsWith(u"  专题"_s)) << title.toStdString();
    EXPECT_FALSE(title.startsWith(u"   "_s));
    if (!summary.isEmpty()) {
        EXPECT_TRUE(summary.startsWith(u"        "_s));
        EXPECT_FALSE(summary.startsWith(u"         "_s)) << "eight blanks, no more";
    }
    EXPECT_EQ(header->summaryLabel()->frame().topLeft(), QPointF(17, 85));
    EXPECT_LE(header->summaryLabel()->frame().height(), 63);
    stage->advance(300ms);
    uikittest::saveGalleryImage(u"news_special_topic.png"_s);

    close();
    EXPECT_EQ(NewsCacheManager::instance().topicNewsCache()->count(), 0) << "closing empties the shared list";
    settle();

    // Reopened without a network: the stored head and items alone.
    stage->reachability->setStatus(platform::NetworkStatus::NotReachable);
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 20 && header->titleLabel()->text() == title; }));
    EXPECT_EQ(count(latestPath()), 1) << "no request without a network";
}

TEST_F(NewsSpecialTopicScreenTest, PullUpsLoadTwentyThenTheShortPageEndsTheFooter)
{
    open();
    ASSERT_TRUE(settlesAt(20)) << rows();
    stage->pullUp(table);
    ASSERT_TRUE(settlesAt(25)) << rows();
    EXPECT_FALSE(stage->footerOffersMore(table)) << "5 of 20: the short page ends paging";
    auto* footer = zq_loadMoreControl(table);
    ASSERT_TRUE(footer);
    EXPECT_FALSE(dynamic_cast<ZqRefreshLoadMoreContentView*>(footer->containView())->zq_refreshControlCanTriggered(footer))
        << "an ended footer starts nothing";
    EXPECT_EQ(count(latestPath()), 1) << "the latest page only once";
}

TEST_F(NewsSpecialTopicScreenTest, TheArticlePagesRequestForMoreLoadsTheTopicAndTheNewsList)
{
    auto* list = dynamic_cast<NewsViewController*>(NewsInterface::newsInterface()->createNewsViewController());
    ASSERT_TRUE(list);
    navigation = stage->show(list);
    ASSERT_TRUE(stage->advanceUntil([&] { return list->contentTableView()->numberOfRowsInSection(0) == 20; }));
    // The list's own latest page, which its next page continues from.
    stage->pullDown(list->contentTableView());
    ASSERT_TRUE(stage->advanceUntil([&] {
        return !stage->isRefreshing(list->contentTableView()) && list->contentTableView()->numberOfRowsInSection(0) == 20;
    }));
    open();
    ASSERT_TRUE(settlesAt(20)) << rows();
    platform::NotificationCenter::defaultCenter().post(NewsDecorator::kLoadMoreNewsNotification);
    ASSERT_TRUE(settlesAt(25)) << rows();
    ASSERT_TRUE(waitFor([&] { return NewsCacheManager::instance().newsInfoCache()->count() == 31; }))
        << "the news list's next page too: " << NewsCacheManager::instance().newsInfoCache()->count();
}

TEST_F(NewsSpecialTopicScreenTest, TheFailureRowsButtonLoadsTheLatestPage)
{
    stage->reachability->setStatus(platform::NetworkStatus::NotReachable);
    open();
    ASSERT_EQ(rows(), 1);
    HotEmptyCell* failure = failureRow();
    ASSERT_TRUE(failure);
    EXPECT_EQ(count(latestPath()), 0);

    stage->reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    uikittest::tapView(failure->createButton());
    ASSERT_TRUE(settlesAt(20)) << rows();
    EXPECT_EQ(count(latestPath()), 1);
}
