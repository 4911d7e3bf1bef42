// A ranking page driven offscreen against a recording ranking service (the flower page) and the
// friends module's ranking (the secret-love page, faked): pages of 20 asked by `rank_min`, the
// footer's states, a failed first load, a pull during the first load, a tap during a pull that
// ends it, the live secret-love +1, names completed from the directory, the tap that opens a
// home page, and the refresh times under each rank type's key.
#include "BackpackRequestRecorder.h"
#include "RankingTilesFixture.h"

#include "backpack/core/RankListCache.h"
#include "backpack/core/RankingListNetManager.h"
#include "backpack/ranking/RankingListMainTableView.h"
#include "backpack/ranking/RankingListTableViewController.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/UserInterface.h"
#include "weibo/WeiboInterfaceInstance.h"

#include "uikit/UIApplication.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QJsonArray rankRows(int from, int count, bool named = true)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        QJsonObject row{{u"uid"_s, 600000 + from + i}, {u"rank"_s, from + i}, {u"total"_s, 200 - from - i}};
        if (named)
            row[u"nickname"_s] = u"花%1"_s.arg(from + i);
        rows.append(row);
    }
    return rows;
}

// The friends module's secret-love ranking: the fixed rows, answered on the main queue.
class FakeSecretLove : public SNSInterfaceInstance {
public:
    std::shared_ptr<HTTPRequestOperation> netReqKivRankSecretLoveWithDeptid(std::uint64_t, std::int64_t, std::int64_t,
                                                                           std::int64_t rankMin, std::int64_t, bool,
                                                                           OperationBlock block) override
    {
        asked.append(rankMin);
        QList<RankingListRankBean> page;
        if (rankMin == 1)
            page = rows;
        platform::DispatchQueue::main()->async([block, page] { block(nullptr, QString(), true, QVariant::fromValue(page)); });
        return nullptr;
    }
    QList<RankingListRankBean> rows;
    QList<std::int64_t> asked;
};

class NamingDirectory : public UserInterface {
public:
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        if (uid != 700002)
            return nullptr;
        auto user = std::make_shared<DetailUserInfo>();
        user->qwUid = uid;
        user->strUserName = u"小红"_s;
        return user;
    }
};

class RecordingHomes : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        opened.append(u"%1 %2"_s.arg(uid).arg(name));
        return new UIViewController;
    }
    QStringList opened;
};

class RankingListTableViewControllerTest : public RankingTilesFixture {
protected:
    void SetUp() override
    {
        RankingTilesFixture::SetUp();
        auto manager = std::make_shared<RankingListNetManager>(recorder.server.baseUrl());
        RankListCache::shareInstance().setNetManager(manager);
        recorder.server.route("POST", u"/flowerc/userflowersrank"_s, [this](const HttpRequest& request) {
            const int rankMin = QJsonDocument::fromJson(request.body()).object().value(u"rank_min"_s).toInt();
            if (failing)
                return HttpResponse::json(QJsonObject{{u"msg"_s, u"排行榜忙"_s}}, 503);
            return HttpResponse::json(QJsonObject{{u"data"_s, pages.value(rankMin)}});
        });
        auto& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kSnsInterface, [this] { return secretLove; });
        registry.registerCreator(InterfaceFactory::kUserInterface, [] { return std::make_shared<NamingDirectory>(); });
        registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [this] { return homes; });
        WeiboInterfaceInstance::registerInterface(registry);
    }
    void TearDown() override
    {
        recorder.server.close(); // its answers read this fixture's members
        RankListCache::shareInstance().deleteNetRequestmanager();
        RankingTilesFixture::TearDown();
    }

    RankingListTableViewController* open(std::int64_t rankType)
    {
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        auto* page = ZqBaseViewController::create<RankingListTableViewController>();
        page->setRankType(rankType);
        page->setMainRect(QRectF(0, 0, 320, 568));
        navigation->topViewController()->addChildViewController(page);
        navigation->topViewController()->view()->addSubview(page->view());
        return page;
    }
    bool settled(RankingListTableViewController* page, qsizetype held)
    {
        return waitAdvancing([&] { return !page->isReLoading() && !page->hasRequestInFlight() && page->mainArray().size() == held; });
    }
    static void scrollToEnd(RankingListTableViewController* page)
    {
        UITableView* table = page->mainTableView();
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    }
    static QString footer(RankingListTableViewController* page)
    {
        return page->loadMoreView()->isHidden() ? u"hidden"_s : page->loadMoreLabel()->text();
    }
    QList<int> askedRankMins() const
    {
        QList<int> asked;
        for (const HttpRequest& request : recorder.server.requests()) {
            if (request.path() == u"/flowerc/userflowersrank")
                asked << QJsonDocument::fromJson(request.body()).object().value(u"rank_min"_s).toInt();
        }
        return asked;
    }
    static QStringList toasts()
    {
        QStringList texts;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                texts << toast->text();
        return texts;
    }
    static std::optional<QDateTime> refreshed(const QString& key)
    {
        return WeiboInterfaceInstance::singleton()->getLastUpdateTimeForKey(key);
    }

    BackpackRequestRecorder recorder;
    QMap<int, QJsonArray> pages;
    bool failing = false;
    std::shared_ptr<FakeSecretLove> secretLove = std::make_shared<FakeSecretLove>();
    std::shared_ptr<RecordingHomes> homes = std::make_shared<RecordingHomes>();
    UINavigationController* navigation = nullptr;
};

TEST_F(RankingListTableViewControllerTest, PagesOfTwentyAskTheNextRankUntilAShortPage)
{
    pages[1] = rankRows(1, 20);
    pages[21] = rankRows(21, 7);
    RankingListTableViewController* page = open(0);
    ASSERT_TRUE(settled(page, 20));
    EXPECT_EQ(footer(page), u"hidden"_s) << "paging goes on";
    EXPECT_FALSE(page->isFirstLoading());
    EXPECT_TRUE(refreshed(RankingListTableViewController::kFlowerLastUpdateKey)) << "a refresh keeps its time";
    EXPECT_FALSE(refreshed(RankingListTableViewController::kSecretLastUpdateKey));
    scrollToEnd(page);
    ASSERT_TRUE(settled(page, 27));
    EXPECT_EQ(askedRankMins(), (QList<int>{1, 21}));
    EXPECT_EQ(footer(page), u"没有更多了"_s);
    EXPECT_EQ(page->loadMoreLabel()->frame().x(), 90);
    EXPECT_EQ(page->mainArray().at(20).name, u"花21"_s);
    scrollToEnd(page);
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(askedRankMins().size(), 2) << "nothing after a short page";
}

TEST_F(RankingListTableViewControllerTest, AShortFirstPageAnEmptyOneAndAFailedOne)
{
    pages[1] = rankRows(1, 7);
    RankingListTableViewController* page = open(0);
    ASSERT_TRUE(settled(page, 7));
    EXPECT_EQ(footer(page), u"没有更多了"_s);
    scrollToEnd(page);
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(askedRankMins(), QList<int>{1});

    pages[1] = QJsonArray();
    page->reloadTableViewDataSource();
    ASSERT_TRUE(settled(page, 0));
    EXPECT_EQ(footer(page), u"暂无数据"_s);
    EXPECT_EQ(page->loadMoreLabel()->frame().x(), 70);

    failing = true;
    page->reloadTableViewDataSource();
    ASSERT_TRUE(waitAdvancing([&] { return toasts().contains(u"排行榜忙"_s); }));
    EXPECT_TRUE(settled(page, 0));
    EXPECT_EQ(footer(page), u"hidden"_s) << "a failed load shows no footer";
    EXPECT_EQ(page->mainTableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(page->isMoreLoading()) << "the next scroll to the end may try again";
}

TEST_F(RankingListTableViewControllerTest, APullDuringTheFirstLoadDoesNothing)
{
    pages[1] = rankRows(1, 20);
    RankingListTableViewController* page = open(0);
    ASSERT_TRUE(page->isReLoading());
    page->reloadTableViewDataSource();
    ASSERT_TRUE(settled(page, 20));
    EXPECT_EQ(askedRankMins(), QList<int>{1});
}

TEST_F(RankingListTableViewControllerTest, ATapDuringAPullEndsItSoTheListLoadsAgain)
{
    pages[1] = rankRows(1, 20);
    RankingListTableViewController* page = open(0);
    ASSERT_TRUE(settled(page, 20));
    page->reloadTableViewDataSource();
    ASSERT_TRUE(page->hasRequestInFlight());
    page->handleSingleTapWithIndex(3);
    EXPECT_FALSE(page->hasRequestInFlight());
    EXPECT_FALSE(page->isReLoading());
    EXPECT_FALSE(page->isMoreLoading());
    EXPECT_FALSE(page->refreshHeaderView()->isRefreshLoading()) << "the header's refresh ended";
    EXPECT_TRUE(homes->opened.isEmpty()) << "the pull emptied the list: index 3 is past its end";
    page->reloadTableViewDataSource();
    ASSERT_TRUE(settled(page, 20)) << "a new pull loads again";
    EXPECT_EQ(askedRankMins().last(), 1);

    page->handleSingleTapWithIndex(4);
    EXPECT_EQ(homes->opened, QStringList{u"600005 花5"_s});
    ASSERT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 2; })) << "the home page is pushed";
}

TEST_F(RankingListTableViewControllerTest, ASecretLoveCountsInAtOnceOnTheSecretLovePageOnly)
{
    RankingListRankBean first;
    first.uid = 700001;
    first.rank = 1;
    first.total = 9;
    first.name = u"阿强"_s;
    RankingListRankBean second = first;
    second.uid = 700002;
    second.rank = 2;
    second.total = 8;
    second.name = u""_s; // completed from the directory
    RankingListRankBean third = first;
    third.uid = 700003;
    third.rank = 3;
    third.total = 8;
    third.name = u""_s; // the directory knows nobody of that id
    secretLove->rows = {first, second, third};
    pages[1] = QJsonArray{QJsonObject{{u"uid"_s, 700002}, {u"rank"_s, 1}, {u"total"_s, 30}, {u"nickname"_s, u"小红"_s}}};

    RankingListTableViewController* secret = open(1);
    ASSERT_TRUE(settled(secret, 3));
    EXPECT_EQ(secret->mainArray().at(1).name, u"小红"_s);
    EXPECT_EQ(secret->mainArray().at(2).name, u""_s);
    EXPECT_TRUE(refreshed(RankingListTableViewController::kSecretLastUpdateKey));
    RankingListTableViewController* flowers = ZqBaseViewController::create<RankingListTableViewController>();
    flowers->setRankType(0);
    flowers->setMainRect(QRectF(0, 0, 320, 568));
    navigation->topViewController()->addChildViewController(flowers);
    navigation->topViewController()->view()->addSubview(flowers->view());
    ASSERT_TRUE(settled(flowers, 1));

    RankingListInterface::postSecrectLoveNotificationWithUid(700002);
    RankingListInterface::postSecrectLoveNotificationWithUid(123);
    QList<std::uint64_t> totals;
    for (const RankingListRankBean& entry : secret->mainArray())
        totals << entry.total;
    EXPECT_EQ(totals, (QList<std::uint64_t>{9, 9, 8})) << "the count grows, the order stays";
    EXPECT_EQ(secret->mainArray().at(1).uid, 700002u);
    EXPECT_EQ(flowers->mainArray().at(0).total, 30u) << "the flower page does not observe it";
    EXPECT_EQ(secretLove->asked, QList<std::int64_t>{1});
}

} // namespace
