// The market screen as a finger uses it, without a backend: the all-deals tab is rebuilt each
// time it is chosen, the summary shows "0" and "0" when no summary came, its third row toasts
// at a total of 0 and otherwise opens the own deals from the summary's page without a request.
#include "MarketStage.h"

#include "secondary/controller/DealDetailViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/controller/PersonalReleaseViewController.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/PersonalDealView.h"
#include "secondary/view/SecondaryDealCell.h"
#include "secondary/view/SecondaryHeaderView.h"
#include "secondary/view/SecondaryListView.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "testsupport/Wait.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MarketViewControllerTest : public MarketStage {
protected:
    void SetUp() override
    {
        MarketStage::SetUp();
        market = ZqBaseViewController::create<MarketViewController>();
        navigation = show(market);
        ASSERT_TRUE(waitIdle());
    }
    void TearDown() override
    {
        EXPECT_TRUE(waitIdle());
        MarketStage::TearDown();
    }

    [[nodiscard]] bool waitIdle()
    {
        return testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    }
    void tapRow(UITableView* table, int section, int row)
    {
        const QRectF rect = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section));
        uikittest::tap(table->convertPointToView(rect.center(), window.get()));
        settle();
    }
    QString detailOf(int row)
    {
        UITableView* table = market->personalView()->editTable();
        return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))->detailTextLabel()->text();
    }
    static PersonalDealPtr summaryOf(int total, int dealCount)
    {
        auto summary = std::make_shared<PersonalDeal>();
        summary->iTotal = total;
        summary->iDoneDeal = 1;
        for (int i = 0; i < dealCount; ++i) {
            DealItem deal;
            deal.dealId = QString::number(i + 1);
            deal.title = u"宝贝 %1"_s.arg(i + 1);
            deal.createTime = 1765000000 - i * 60;
            summary->arrDealList.append(deal);
        }
        return summary;
    }

    MarketViewController* market = nullptr; // owned by the navigation controller
    UINavigationController* navigation = nullptr;
};

} // namespace

TEST_F(MarketViewControllerTest, TheAllDealsTabIsRebuiltEachTimeItIsChosen)
{
    EXPECT_EQ(market->header()->lbTitle()->text(), u"二手市场"_s);
    EXPECT_EQ(market->iLastHeight(), 64 + 45);
    QPointer<SecondaryListView> first = market->listView();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame(), QRectF(0, 109, 320, 568 - 109));
    EXPECT_TRUE(market->btnLeft()->isSelected());

    uikittest::tapView(market->btnRight());
    settle();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(market->header()->lbTitle()->text(), u"我的二手"_s);
    EXPECT_TRUE(market->btnRight()->isSelected());
    EXPECT_TRUE(market->listView()->isHidden());
    ASSERT_TRUE(market->personalView());
    EXPECT_FALSE(market->personalView()->isHidden());
    QPointer<PersonalDealView> summary = market->personalView();

    uikittest::tapView(market->btnLeft());
    settle();
    EXPECT_FALSE(first) << "the old list is gone";
    ASSERT_TRUE(market->listView());
    EXPECT_FALSE(market->listView()->isHidden());
    EXPECT_TRUE(market->personalView()->isHidden());
    ASSERT_TRUE(waitIdle());

    uikittest::tapView(market->btnRight());
    settle();
    EXPECT_EQ(market->personalView(), summary.data()) << "the summary view is made once";
}

TEST_F(MarketViewControllerTest, WithoutASummaryTheCountsAreZeroAndTheThirdRowDoesNothing)
{
    uikittest::tapView(market->btnRight());
    settle();
    uikittest::tapView(market->btnRight());
    EXPECT_LE(uikittest::subviewsOfType<HUDPanelView>(market->view()).size(), 1) << "no second overlay";
    ASSERT_TRUE(waitIdle());
    settle();
    EXPECT_FALSE(market->maskViewLoad());
    EXPECT_EQ(detailOf(0), u"0"_s);
    EXPECT_EQ(detailOf(1), u"0"_s);
    tapRow(market->personalView()->editTable(), 1, 0);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(toasts->texts.isEmpty());
}

TEST_F(MarketViewControllerTest, ATotalOfZeroToastsAndASummaryOpensTheOwnDealsWithoutARequest)
{
    uikittest::tapView(market->btnRight());
    settle();
    ASSERT_TRUE(waitIdle());
    market->handdlePersonalDeal(summaryOf(0, 0), std::nullopt);
    tapRow(market->personalView()->editTable(), 1, 0);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(toasts->texts, QStringList{u"你还没有发布过宝贝"_s});
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    market->handdlePersonalDeal(summaryOf(3, 3), std::nullopt);
    EXPECT_EQ(detailOf(0), u"3"_s);
    EXPECT_EQ(detailOf(1), u"1"_s);
    settle();
    uikittest::saveGalleryImage(u"secondary_my_deals_summary.png"_s);
    tapRow(market->personalView()->editTable(), 1, 0);
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    auto* own = dynamic_cast<PersonalReleaseViewController*>(navigation->topViewController());
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->header()->btnRight()) << "no publish button";
    EXPECT_EQ(own->header()->lbTitle()->text(), u"我的二手"_s);
    ASSERT_TRUE(own->personListView());
    EXPECT_EQ(own->personListView()->arrSecondaryList().size(), 3);
    EXPECT_FALSE(own->personListView()->dealTableView()->canLoadMore());
    EXPECT_EQ(own->personListView()->dealTableView()->visibleCells().size(), 3);
    EXPECT_FALSE(own->personListView()->dealTableView()->isRefreshing()) << "no request";

    auto* row = dynamic_cast<SecondaryDealCell*>(
        own->personListView()->dealTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(row);
    uikittest::tapView(row->viewFace());
    settle();
    EXPECT_EQ(navigation->topViewController(), own) << "a tap on the photo does nothing";
    uikittest::tapView(row->ctrlRight());
    settle();
    auto* detail = dynamic_cast<DealDetailViewController*>(navigation->topViewController());
    ASSERT_TRUE(detail) << "a tap on the text opens the deal";
    EXPECT_EQ(detail->requestId(), u"2"_s);
    uikittest::tapView(detail->header()->btnLeft());
    settle();

    uikittest::tapView(own->header()->btnLeft());
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(market->btnLeft()->isSelected()) << "back on the market, all deals shows";
}

TEST_F(MarketViewControllerTest, AFailedSummaryToastsAndKeepsWhatWasShown)
{
    uikittest::tapView(market->btnRight());
    settle();
    ASSERT_TRUE(waitIdle());
    market->handdlePersonalDeal(summaryOf(3, 3), std::nullopt);
    market->handdlePersonalDeal(nullptr, platform::Error{u"SecondaryRequestOperationManagerErrorDomain"_s, 4, {}});
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(toasts->texts, QStringList{u"加载失败，请稍后再试"_s});
    EXPECT_EQ(detailOf(0), u"3"_s);
}
