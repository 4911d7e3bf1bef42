// The givers' ranking driven offscreen against a recording item service: the received list
// asked in the count's order, page two after page one, "no data" at x 60, the title of another
// user's ranking and the embedded table filling its page, a tap during a refresh that ends it
// before the home page opens, an index past the end, and the factory of the backpack module.
#include "FlowerListFixture.h"

#include "backpack/BackPackModuleInterface.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"

#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UILabel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint64_t kRankingOwner = 200002;

class ReceiveFlowerRankingViewControllerTest : public FlowerListFixture {
protected:
    ReceiveFlowerRankingViewController* open()
    {
        auto* ranking = ZqBaseViewController::create<ReceiveFlowerRankingViewController>();
        ranking->setQwUid(kRankingOwner);
        host(ranking);
        return ranking;
    }
    bool settled(ReceiveFlowerRankingViewController* ranking, qsizetype held)
    {
        return waitAdvancing([&] {
            return !ranking->pager()->bRefreshLoading() && !ranking->pager()->moreLoading() && !ranking->pager()->hasRequest()
                && ranking->flowerInfoArray().size() == held;
        });
    }
    static QList<std::uint64_t> uids(ReceiveFlowerRankingViewController* ranking)
    {
        QList<std::uint64_t> found;
        for (const RankingListRankBean& entry : ranking->flowerInfoArray())
            found << entry.uid - FlowerPeopleDirectory::kFirstUid;
        return found;
    }
};

TEST_F(ReceiveFlowerRankingViewControllerTest, PagesAskByCountAndAppendInTheServersOrder)
{
    script(kReceivedPath, 0, flowerRows(0, 20));
    script(kReceivedPath, 20, flowerRows(20, 3));
    ReceiveFlowerRankingViewController* ranking = open();
    ASSERT_TRUE(settled(ranking, 20));
    const QJsonObject body = QJsonDocument::fromJson(recorder.requestsTo(kReceivedPath).first().body()).object();
    EXPECT_EQ(body.value(u"order"_s).toInt(), 1) << "the server sorts the givers by their flowers";
    EXPECT_EQ(body.value(u"tuid"_s).toInteger(), qint64(kRankingOwner));
    const RankingListRankBean first = ranking->flowerInfoArray().first();
    EXPECT_EQ(first.total, 100u);
    EXPECT_EQ(first.name, u"花友0"_s);
    EXPECT_EQ(first.rank, 0u) << "the table places entries by their position";

    UITableView* table = ranking->mainTableView();
    table->layoutIfNeeded();
    table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    ASSERT_TRUE(settled(ranking, 23));
    EXPECT_EQ(askedPositions(kReceivedPath), (QList<int>{0, 20}));
    QList<std::uint64_t> expected;
    for (std::uint64_t i = 0; i < 23; ++i)
        expected << i;
    EXPECT_EQ(uids(ranking), expected);
    EXPECT_EQ(ranking->pager()->loadMoreView(), nullptr) << "the last page removed the loading row";
}

TEST_F(ReceiveFlowerRankingViewControllerTest, NobodysGiftsSayNoDataAtSixty)
{
    ReceiveFlowerRankingViewController* ranking = open();
    ASSERT_TRUE(settled(ranking, 0));
    ASSERT_NE(ranking->pager()->loadMoreView(), nullptr);
    EXPECT_FALSE(ranking->pager()->loadMoreView()->isHidden());
    EXPECT_EQ(ranking->pager()->loadMoreLabel()->text(), u"暂无数据"_s);
    EXPECT_EQ(ranking->pager()->loadMoreLabel()->frame().x(), 60);
}

TEST_F(ReceiveFlowerRankingViewControllerTest, AnotherUsersRankingHasItsTitleTheEmbeddedOneFillsItsPage)
{
    script(kReceivedPath, 0, flowerRows(0, 7));
    const auto backpack = std::make_shared<BackPackModuleInterface>();
    auto* titled = dynamic_cast<ReceiveFlowerRankingViewController*>(
        backpack->createFlowerReceiveRankViewControllerWithUid(kRankingOwner, u"李雷"_s));
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->qwUid(), kRankingOwner);
    navigation->pushViewController(titled, false);
    ASSERT_TRUE(settled(titled, 7));
    // The header has closed and the seven photos have come.
    ASSERT_TRUE(waitAdvancing([&] {
        return faceRequests() == 7 && ImageLoader::sharedManager().runningDownloadCount() == 0
            && ImageLoader::sharedManager().waitingDownloadCount() == 0;
    }));
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(titled->navigationHeader()->centerTitleLabel()->text(), u"李雷的鲜花贡献榜"_s) << "no separator";
    EXPECT_EQ(titled->mainTableView()->frame(), QRectF(0, gNavigationHeaderHeight, 320, 568 - gNavigationHeaderHeight));
    uikittest::saveGalleryImage(u"flower_receive_ranking.png"_s);

    navigation->popViewControllerAnimated(false);
    script(kReceivedPath, 0, QJsonArray()); // no photos to load for the embedded one
    ReceiveFlowerRankingViewController* embedded = open();
    ASSERT_TRUE(settled(embedded, 0));
    embedded->view()->setFrame(QRectF(0, 100, 320, 400)); // the page a containing screen gives it
    EXPECT_EQ(embedded->mainTableView()->frame(), QRectF(0, 0, 320, 400));
}

TEST_F(ReceiveFlowerRankingViewControllerTest, ATapDuringARefreshEndsItBeforeTheHomePageOpens)
{
    script(kReceivedPath, 0, flowerRows(0, 20));
    ReceiveFlowerRankingViewController* ranking = open();
    ASSERT_TRUE(settled(ranking, 20));
    ranking->refreshData();
    ASSERT_TRUE(ranking->pager()->hasRequest());
    ranking->handleSingleTapWithIndex(4);
    EXPECT_FALSE(ranking->pager()->hasRequest());
    EXPECT_FALSE(ranking->pager()->bRefreshLoading());
    EXPECT_FALSE(ranking->pager()->refreshHeaderView()->isRefreshLoading()) << "the header closes";
    EXPECT_EQ(ranking->flowerInfoArray().size(), 20) << "the entries stay";
    EXPECT_EQ(homes->opened, QStringList{u"800004 花友4"_s});
    ASSERT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 2; }));

    navigation->popViewControllerAnimated(false);
    script(kReceivedPath, 0, flowerRows(30, 20));
    ranking->refreshData();
    ASSERT_TRUE(waitAdvancing([&] { return !ranking->flowerInfoArray().isEmpty() && ranking->flowerInfoArray().first().name == u"花友30"; }))
        << "back on the ranking, a pull refreshes again";
}

TEST_F(ReceiveFlowerRankingViewControllerTest, AnIndexPastTheEndOpensNothingAfterStoppingTheLoad)
{
    script(kReceivedPath, 0, flowerRows(0, 2));
    ReceiveFlowerRankingViewController* ranking = open();
    ASSERT_TRUE(ranking->pager()->hasRequest());
    for (std::int64_t index : {std::int64_t(2), std::int64_t(-1)})
        ranking->handleSingleTapWithIndex(index);
    EXPECT_FALSE(ranking->pager()->hasRequest());
    EXPECT_FALSE(ranking->pager()->bRefreshLoading());
    EXPECT_TRUE(homes->opened.isEmpty());
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

} // namespace
