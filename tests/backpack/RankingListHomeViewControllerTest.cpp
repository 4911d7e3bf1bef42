// The rankings' home offscreen: the week text on the virtual clock, opening on the secret-love
// tab with the caller's parameters (the flower page made later with new ones), the selected tab
// touched again, the filter button's title per tab, the week bar only for last week's ranking,
// and the gallery's home on each tab.
#include "BackpackRequestRecorder.h"
#include "RankingTilesFixture.h"

#include "backpack/core/RankListCache.h"
#include "backpack/core/RankingListNetManager.h"
#include "backpack/ranking/RankingListHomeViewController.h"
#include "backpack/ranking/RankingListScreensInterface.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

class RankingListHomeViewControllerTest : public RankingTilesFixture {
protected:
    void SetUp() override
    {
        RankingTilesFixture::SetUp();
        RankListCache::shareInstance().setNetManager(std::make_shared<RankingListNetManager>(recorder.server.baseUrl()));
        recorder.server.route("POST", u"/flowerc/userflowersrank"_s, [](const HttpRequest&) {
            QJsonArray rows;
            for (int i = 1; i <= 7; ++i)
                rows.append(QJsonObject{{u"uid"_s, 500000 + i}, {u"rank"_s, i}, {u"total"_s, 50 - i}, {u"nickname"_s, u"花%1"_s.arg(i)}});
            return HttpResponse::json(QJsonObject{{u"data"_s, rows}});
        });
    }
    void TearDown() override
    {
        RankListCache::shareInstance().deleteNetRequestmanager();
        RankingTilesFixture::TearDown();
    }
    RankingListHomeViewController* open(std::int64_t rankType, const RankingListMainParamsBean& params)
    {
        YbQXPhotoWallFilterCondition condition;
        RankingListScreensInterface screens;
        auto* home = dynamic_cast<RankingListHomeViewController*>(screens.createRankingListHomeWithRankType(rankType, params, condition));
        auto* navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        navigation->pushViewController(home, false);
        return home;
    }
    static QString filterTitle(RankingListHomeViewController* home) { return home->rightBtn()->titleForState(UIControlStateFlag::Normal); }

    BackpackRequestRecorder recorder;
};

TEST_F(RankingListHomeViewControllerTest, TheWeekTextShowsTheWeekEndingOnTheLatestSunday)
{
    struct Case {
        QDate today;
        QString text;
    } const cases[] = {
        {{2014, 1, 8}, u"周排行榜 2013年12月30日~2014年01月05日"_s},
        {{2014, 1, 12}, u"周排行榜 2014年01月06日~01月12日"_s},
        {{2014, 1, 13}, u"周排行榜 2014年01月06日~01月12日"_s},
        {{2014, 1, 18}, u"周排行榜 2014年01月06日~01月12日"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankingListHomeViewController::weekText(c.today), c.text) << c.today.toString(Qt::ISODate).toStdString();

    clock->setWallTime(QDateTime(QDate(2014, 1, 8), QTime(9, 0)));
    RankingListHomeViewController* home = open(0, {});
    EXPECT_EQ(home->weekTipLabel()->text(), u"周排行榜 2013年12月30日~2014年01月05日"_s) << "today from the shared clock";
}

TEST_F(RankingListHomeViewControllerTest, OpenedOnTheSecretTabTheFirstPageTakesTheCallersParameters)
{
    const RankingListMainParamsBean callers{1, 0, 2, 20, 1, 0};
    RankingListHomeViewController* home = open(1, callers);
    EXPECT_EQ(home->segmentControl()->selectIndex(), 1);
    ASSERT_TRUE(home->secretViewController());
    EXPECT_FALSE(home->flowerViewController()) << "made when its tab first shows";
    EXPECT_EQ(home->secretViewController()->mainParamsBean().gender, 2);
    EXPECT_EQ(home->secretViewController()->mainParamsBean().history, 1);
    ASSERT_TRUE(waitAdvancing([&] { return home->mainScrollView()->contentOffset().x() == 320; }));
    EXPECT_GE(home->selectImageView()->frame().x(), 160) << "the marker under the second tab";
    EXPECT_EQ(filterTitle(home), u"已筛选"_s);

    home->doubleClickIndex(1);
    EXPECT_EQ(home->mainScrollView()->contentOffset().x(), 320) << "touching the selected tab changes nothing";

    home->changeToIndex(0);
    ASSERT_TRUE(home->flowerViewController());
    EXPECT_EQ(home->flowerViewController()->mainParamsBean(), RankingListMainParamsBean()) << "a new record: count 20, rank 1";
    EXPECT_EQ(filterTitle(home), u"筛选"_s) << "the flower page has no filter";
    ASSERT_TRUE(waitAdvancing([&] { return home->mainScrollView()->contentOffset().x() == 0; }));
    EXPECT_LT(home->selectImageView()->frame().x(), 160);
}

TEST_F(RankingListHomeViewControllerTest, TheWeekBarSlidesOutOnlyForLastWeek)
{
    RankingListHomeViewController* home = open(0, {});
    const qreal hiddenY = home->weekTipView()->frame().y();
    home->lastWeekTipShow(0);
    advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(home->weekTipView()->frame().y(), hiddenY) << "this week shows no bar";
    home->lastWeekTipShow(1);
    EXPECT_EQ(home->weekTipView()->frame().y(), hiddenY + 30);
    advance(std::chrono::milliseconds(3100));
    EXPECT_EQ(home->weekTipView()->frame().y(), hiddenY) << "back under the tabs after a second";
}

TEST_F(RankingListHomeViewControllerTest, TheGalleryShowsTheHomeOnEachTabWithTheWeekBar)
{
    clock->setWallTime(QDateTime(QDate(2014, 1, 8), QTime(9, 0)));
    RankingListHomeViewController* home = open(0, RankingListMainParamsBean{1, 0, 0, 20, 1, 0});
    ASSERT_TRUE(waitAdvancing([&] { return home->flowerViewController()->mainArray().size() == 7; }));
    ASSERT_TRUE(waitAdvancing([&] { return home->weekTipView()->frame().y() > gStatusBarOffset + 70; })) << "the week bar is out";
    advance(std::chrono::milliseconds(1000)); // the bar has slid out, the header closed
    uikittest::saveGalleryImage(u"ranking_home_flower.png"_s);
    home->changeToIndex(1);
    ASSERT_TRUE(waitAdvancing([&] { return home->mainScrollView()->contentOffset().x() == 320; }));
    uikittest::saveGalleryImage(u"ranking_home_secret.png"_s);
}

} // namespace
