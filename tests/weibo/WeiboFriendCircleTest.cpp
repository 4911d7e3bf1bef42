// The friend-circle tab and its timeline against a recording server: the stored list and the
// forced refresh, the footer after full, empty and short pages, a failed first load's tip, a
// scope switch during a request, the hidden scope dropped at a memory warning, the drop-down
// with its analytics, the drafts entry and the unread badge, and a gallery of the tab.
#include "WeiboCardSupport.h"
#include "WeiboStoreServerTest.h"

#include "weibo/controller/CircleWeiboViewController.h"
#include "weibo/controller/FriendCircleViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/service/StatsWeibo.h"
#include "weibo/service/WeiboDraftManager.h"

#include "backpack/core/RankingListInterface.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"
#include "shell/core/InterfaceFactory.h"

#include "ui_framework/view/BadgeView.h"

#include "platform/Bundle.h"
#include "platform/Services.h"
#include "testsupport/FakeReachability.h"
#include "testsupport/RecordingAnalytics.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace weibo_cards;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QJsonObject circleTopicJson(qint64 tid)
{
    return {{u"tid"_s, tid},
            {u"type"_s, u"first"_s},
            {u"category"_s, u"text"_s},
            {u"content"_s, u"第 %1 条微博"_s.arg(tid)},
            {u"glances"_s, 3},
            {u"user"_s, QJsonObject{{u"uid"_s, 7}, {u"nickname"_s, u"李娜"_s}}}};
}

// {"topics": [...]} of `count` topics below `below`, newest first.
QJsonObject circlePage(qint64 below, int count)
{
    QJsonArray entries;
    for (int i = 1; i <= count; ++i)
        entries.append(QJsonObject{{u"id"_s, below - i}, {u"topic"_s, circleTopicJson(below - i)}});
    return {{u"topics"_s, entries}};
}

class WeiboFriendCircleTest : public WeiboStoreServerTest {
protected:
    WeiboFriendCircleTest() : WeiboStoreServerTest(kMyUid) {}
    void SetUp() override
    {
        WeiboStoreServerTest::SetUp();
        stage = std::make_unique<WeiboCardStage>();
        platform::Services::setReachability(reachability);
        platform::Services::setAnalytics(analytics);
    }
    void TearDown() override
    {
        stage.reset();
        platform::Services::setAnalytics(nullptr);
        platform::Services::setReachability(nullptr);
        WeiboStoreServerTest::TearDown();
    }
    // The plaza's pages: the newest `first`, then `next` below its last.
    void servePlaza(int first, int next = 0, int status = 200)
    {
        recorder.route("GET", u"/topic_api/square/page_size/20"_s, [first, status](const HttpRequest&) {
            return status == 200 ? HttpResponse::json(circlePage(1000, first)) : HttpResponse::json(QJsonObject{{u"msg"_s, u"服务器忙"_s}}, status);
        });
        recorder.route("GET", u"/topic_api/square/page_size/20/id_max/%1"_s.arg(1000 - first), [next](const HttpRequest&) {
            return HttpResponse::json(circlePage(1000 - 20, next));
        });
    }
    void serveAttention(int count)
    {
        recorder.route("GET", u"/topic_api/timeline/page_size/20"_s,
                       [count](const HttpRequest&) { return HttpResponse::json(circlePage(500, count)); });
    }
    qsizetype requestsTo(const QString& path) const
    {
        qsizetype count = 0;
        for (const HttpRequest& request : recorder.requests())
            count += request.path() == path ? 1 : 0;
        return count;
    }
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += std::chrono::milliseconds(16))
            stage->clock->advance(std::chrono::milliseconds(16));
    }
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                          testsupport::kBackendPatience);
    }
    // The tab shown in the window, its timeline's first refresh answered.
    void showTab()
    {
        tab = ZqBaseViewController::create<FriendCircleViewController>();
        navigation = new UINavigationController(tab);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
        advance(std::chrono::milliseconds(100));
        ASSERT_TRUE(tab->contentVC());
        ASSERT_TRUE(advanceUntil([&] { return requestsTo(u"/topic_api/square/page_size/20"_s) == 1 && !tab->contentVC()->hoWeiboTopic(); }));
        advance(std::chrono::milliseconds(500));
    }
    CircleWeiboViewController* timeline() const { return tab->contentVC(); }
    qint32 footerState() const { return timeline()->footerView()->getFooterViewState(); }
    void pullUp()
    {
        timeline()->refreshFooterView(RefreshFooterView::StateLoadingMore);
        ASSERT_TRUE(advanceUntil([&] { return !timeline()->hoWeiboTopic() && timeline()->footerView()->getFooterViewState() != RefreshFooterView::StateLoadingMore; }));
    }

    std::unique_ptr<WeiboCardStage> stage;
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    FriendCircleViewController* tab = nullptr;     // owned by the navigation controller
    UINavigationController* navigation = nullptr;  // owned by the window
};

} // namespace

TEST_F(WeiboFriendCircleTest, AFullPageThenAnEmptyOneEndsTheTimelineByHowManyAreShown)
{
    servePlaza(20, 0);
    showTab();
    EXPECT_EQ(timeline()->weiboTopicEntries().size(), 20);
    EXPECT_EQ(footerState(), RefreshFooterView::StatePullToLoad);
    EXPECT_EQ(timeline()->weiboMaxTid(), 980u);
    pullUp();
    EXPECT_EQ(footerState(), RefreshFooterView::StateNone) << "20 shown: the footer hides";
}

TEST_F(WeiboFriendCircleTest, TwentyOneShownEndWithTheEndText)
{
    servePlaza(20, 1);
    showTab();
    pullUp();
    EXPECT_EQ(timeline()->weiboTopicEntries().size(), 21);
    EXPECT_EQ(footerState(), RefreshFooterView::StateAtEnd);
    EXPECT_EQ(timeline()->footerView()->titleLable()->text(), u"已经到底了～"_s);
}

TEST_F(WeiboFriendCircleTest, AShortFirstPageEndsTheTimeline)
{
    servePlaza(5);
    showTab();
    EXPECT_EQ(timeline()->weiboTopicEntries().size(), 5);
    EXPECT_EQ(footerState(), RefreshFooterView::StateNone);
}

TEST_F(WeiboFriendCircleTest, AFailedFirstLoadShowsTheScopesTip)
{
    servePlaza(0, 0, 500);
    showTab();
    EXPECT_EQ(footerState(), RefreshFooterView::StateNone);
    ASSERT_TRUE(timeline()->noWeiboTipView());
    EXPECT_FALSE(timeline()->noWeiboTipView()->isHidden());
    auto* label = dynamic_cast<UILabel*>(timeline()->noWeiboTipView()->viewWithTag(CircleWeiboViewController::kTipLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), platform::localizedString(u"YbQXVwCtrlFriendCircleView_lb_Text_NoWeiboTip_Square"_s));
    EXPECT_EQ(stage->shownNoticeTexts(), QStringList{u"服务器忙"_s});
}

TEST_F(WeiboFriendCircleTest, TheDropDownSwitchesTheScopeOnlyToTheOtherOne)
{
    servePlaza(20);
    serveAttention(3);
    showTab();
    EXPECT_FALSE(tab->isSelectViewOpen());

    // A tap on the title opens it; the tap-away control closes it.
    tab->onShowSelectView(tab->backTapView());
    EXPECT_TRUE(tab->isSelectViewOpen());
    EXPECT_FALSE(tab->backTapView()->isHidden());
    tab->onTouchUpInside_MenuBlankSpace();
    EXPECT_FALSE(tab->isSelectViewOpen());
    EXPECT_TRUE(tab->selectView()->isHidden());

    // The plaza's own row changes nothing.
    tab->onShowSelectView(tab->backTapView());
    tab->didSelectRowAtIndexPath(tab->selectTableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_FALSE(tab->isSelectViewOpen());
    EXPECT_TRUE(analytics->events().isEmpty());
    EXPECT_EQ(timeline()->weiboTopicEntries().size(), 20);

    // Switched far down the plaza, the other scope shows from its top.
    timeline()->tableView()->setContentOffset(QPointF(0, 300), false);
    tab->didSelectRowAtIndexPath(tab->selectTableView(), NSIndexPath::indexPathForRow(1, 0));
    EXPECT_DOUBLE_EQ(timeline()->tableView()->contentOffset().y(), 0);
    EXPECT_TRUE(tab->bMyFriendTopic());
    EXPECT_EQ(tab->titleNameLable()->text(), platform::localizedString(u"YbQXVwCtrlFriendCircleView_lb_Title_MyFriendTopic"_s));
    EXPECT_TRUE(timeline()->weiboTopicEntries().isEmpty()) << "the old scope's rows go at once";
    ASSERT_TRUE(advanceUntil([&] { return timeline()->weiboTopicEntries().size() == 3; }));
    EXPECT_EQ(analytics->events(), QStringList{u"朋友圈-我的关注"_s});
}

TEST_F(WeiboFriendCircleTest, ASwitchDuringARequestLoadsTheNewScope)
{
    servePlaza(20);
    serveAttention(4);
    showTab();
    timeline()->refreshFooterView(RefreshFooterView::StateLoadingMore);
    ASSERT_TRUE(advanceUntil([&] { return timeline()->hoWeiboTopic() != nullptr; }));
    tab->didSelectRowAtIndexPath(tab->selectTableView(), NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(advanceUntil([&] { return timeline()->weiboTopicEntries().size() == 4; }));
    EXPECT_EQ(requestsTo(u"/topic_api/timeline/page_size/20"_s), 1);
}

TEST_F(WeiboFriendCircleTest, AMemoryWarningDropsTheHiddenScope)
{
    servePlaza(20);
    showTab();
    auto& lists = *CurWeiboInfo::instance().dicAllFriendCircle;
    lists[CurWeiboInfo::kAttention] = {topic()};
    timeline()->didReceiveMemoryWarning();
    EXPECT_FALSE(lists.contains(CurWeiboInfo::kAttention));
    EXPECT_EQ(lists.value(CurWeiboInfo::kPlaza).size(), 20);
}

TEST_F(WeiboFriendCircleTest, ARowOpensItsDetailPageUnlessItIsNotOnTheServer)
{
    servePlaza(2);
    QList<quint64> opened;
    WeiboScreens::shared().installDetailPage([&](const YbQXEntpWeiboV2TopicPtr& topic, bool) {
        opened << topic->tid;
        return ZqBaseViewController::create<ZqBaseViewController>();
    });
    showTab();
    auto& plaza = (*CurWeiboInfo::instance().dicAllFriendCircle)[CurWeiboInfo::kPlaza];
    plaza.prepend(topic({{u"tid"_s, 0}}));
    timeline()->didSelectRowAtIndexPath(timeline()->tableView(), NSIndexPath::indexPathForRow(0, 0));
    timeline()->didSelectRowAtIndexPath(timeline()->tableView(), NSIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(opened, QList<quint64>{999});
    WeiboScreens::shared().uninstallAll();
}

namespace {

// The registry's rankings object, recording the ranking homes it is asked for.
class RecordingRankings : public RankingListInterface {
public:
    struct Asked {
        std::int64_t rankType;
        RankingListMainParamsBean params;
        bool wholeSchool;
    };
    UIViewController* createRankingListHomeWithRankType(std::int64_t rankType, const RankingListMainParamsBean& params,
                                                        const YbQXPhotoWallFilterCondition& filter) override
    {
        asked.append({rankType, params, !filter.getTreeNodeKey().has_value() && filter.sex() == 0});
        home = ZqBaseViewController::create<ZqBaseViewController>();
        return home;
    }
    QString rankingListURLOfUserID(std::uint64_t, int) override { return {}; }

    QList<Asked> asked;
    UIViewController* home = nullptr;
};

} // namespace

TEST_F(WeiboFriendCircleTest, ARankingCardOpensTheSchoolsFlowerRankingAndNeverADetailPage)
{
    servePlaza(1);
    auto rankings = std::make_shared<RecordingRankings>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kRankingListInterface, [rankings] { return rankings; });
    bool detailOpened = false;
    WeiboScreens::shared().installDetailPage([&](const YbQXEntpWeiboV2TopicPtr&, bool) {
        detailOpened = true;
        return ZqBaseViewController::create<ZqBaseViewController>();
    });
    showTab();
    auto& plaza = (*CurWeiboInfo::instance().dicAllFriendCircle)[CurWeiboInfo::kPlaza];
    plaza.prepend(topic({{u"tid"_s, 77}, {u"category"_s, u"u_rank"_s}, {u"extra_id"_s, u"1,2,3"_s}}));
    timeline()->didSelectRowAtIndexPath(timeline()->tableView(), NSIndexPath::indexPathForRow(0, 0));

    ASSERT_EQ(rankings->asked.size(), 1);
    EXPECT_EQ(rankings->asked.first().rankType, RankingListInterface::kRankTypeFlower);
    EXPECT_EQ(rankings->asked.first().params, RankingListMainParamsBean{});
    EXPECT_TRUE(rankings->asked.first().wholeSchool);
    EXPECT_FALSE(detailOpened);
    EXPECT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == rankings->home; }));
    WeiboScreens::shared().uninstallAll();
}

TEST_F(WeiboFriendCircleTest, ReSelectingTheTabPullsOnceWhileARefreshRuns)
{
    servePlaza(20);
    showTab();
    tab->refreshView();
    tab->refreshView(); // while the first still loads: nothing more
    ASSERT_TRUE(advanceUntil([&] { return requestsTo(u"/topic_api/square/page_size/20"_s) == 2 && !timeline()->bReLoading(); }));
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(requestsTo(u"/topic_api/square/page_size/20"_s), 2);
}

TEST_F(WeiboFriendCircleTest, TheDraftsEntryFollowsTheDrafts)
{
    servePlaza(3);
    showTab();
    EXPECT_DOUBLE_EQ(tab->signCellView()->frame().height(), 0);
    EXPECT_TRUE(tab->draftTapView()->isHidden());

    WeiboDraftManager::shareInstance().addWeiboDraft(u"没写完的微博"_s, {}, {}, u"1700000000"_s, 0);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    platform::NotificationCenter::defaultCenter().post(u"ReloadHead"_s);
    ASSERT_TRUE(advanceUntil([&] { return tab->signCellView()->frame().height() == 55; }));
    EXPECT_FALSE(tab->draftTapView()->isHidden());
    EXPECT_DOUBLE_EQ(timeline()->tableView()->tableHeaderView()->frame().height(), 55);
    uikittest::saveGalleryImage(u"weibo_friend_circle.png"_s);

    tab->onShowSelectView(tab->backTapView());
    advance(std::chrono::milliseconds(100));
    uikittest::saveGalleryImage(u"weibo_friend_circle_dropdown.png"_s);
}

TEST_F(WeiboFriendCircleTest, LoggedInRowsCountReadsAndUnreadEventsShowTheBadgeAndTheTabDot)
{
    const auto module = WeiboInterfaceInstance::singleton();
    ASSERT_TRUE(module);
    recorder.route("GET", u"/user_api/unread"_s, [](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"t_at"_s, 0}, {u"cmt_at"_s, 0}, {u"cmt"_s, 150}, {u"t_praised"_s, 0}});
    });
    recorder.route("GET", u"/topic_api/square/page_size/20"_s, [](const HttpRequest&) {
        QJsonObject forwarding = circleTopicJson(999);
        forwarding.insert(u"type"_s, u"forward"_s);
        forwarding.insert(u"root_topic"_s, QJsonObject{{u"exists"_s, 1}, {u"topic"_s, circleTopicJson(50)}});
        return HttpResponse::json(QJsonObject{{u"topics"_s, QJsonArray{QJsonObject{{u"id"_s, 999}, {u"topic"_s, forwarding}}}}});
    });
    module->handleNotifyDidLogin();

    tab = ZqBaseViewController::create<FriendCircleViewController>();
    navigation = new UINavigationController(tab);
    navigation->setNavigationBarHidden(true, false);
    auto* tabs = new UITabBarController();
    tabs->setViewControllers({navigation});
    stage->window->setRootViewController(tabs);
    ASSERT_TRUE(advanceUntil([&] { return tab->contentVC() && tab->contentVC()->weiboTopicEntries().size() == 1; }));

    // The unread comments: "99+" on the message-box button and the dot on the tab.
    ASSERT_TRUE(advanceUntil([&] { return tab->ivMsgHint() && tab->ivMsgHint()->badgeText() == u"99+"_s; }));
    ASSERT_TRUE(tab->tipImageView());
    EXPECT_EQ(tab->tipImageView()->frame(), FriendCircleViewController::kTabDotFrame);
    EXPECT_EQ(tab->tipImageView()->superview(), tabs->tabBar());
    uikittest::saveGalleryImage(u"weibo_friend_circle_badge.png"_s);

    // A drawn forward counts a read of itself and of its root; a topic not on the server none.
    const std::shared_ptr<StatsWeibo> stats = StatsWeibo::getSingleton();
    ASSERT_TRUE(stats);
    const qsizetype before = stats->bufferedReadCount();
    std::unique_ptr<UITableViewCell> row(timeline()->cellForRowAtIndexPath(timeline()->tableView(), NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(stats->bufferedReadCount(), before + 2);
    (*CurWeiboInfo::instance().dicAllFriendCircle)[CurWeiboInfo::kPlaza].prepend(topic({{u"tid"_s, 0}}));
    row.reset(timeline()->cellForRowAtIndexPath(timeline()->tableView(), NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(stats->bufferedReadCount(), before + 2);
    row.release(); // the table keeps its cells

    // No unread events: no badge, no dot.
    platform::NotificationCenter::defaultCenter().post(MsgBoxInterface::kCommentCountChanged, std::any(qint64(0)));
    ASSERT_TRUE(advanceUntil([&] { return !tab->tipImageView(); }));
    EXPECT_TRUE(tab->ivMsgHint()->isHidden());

    module->handleNotifyWillLogout();
    module->handleNotifyDidLogout();
}
