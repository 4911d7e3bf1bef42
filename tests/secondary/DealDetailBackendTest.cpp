// The deal page against the stand-in backend: a row's text opens the deal fetched anew; the
// owner marks it done or withdraws it and lands on the market screen, reloaded (also when the
// page was opened from the own deals), and the backend holds the new state; a close the
// server refuses shows its error and stays on the page.
#include "MarketBackendStage.h"

#include "secondary/controller/DealDetailViewController.h"
#include "secondary/controller/DealEditViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/controller/PersonalReleaseViewController.h"
#include "secondary/view/DealActionView.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/PersonalDealView.h"
#include "secondary/view/SecondaryDealCell.h"
#include "secondary/view/SecondaryHeaderView.h"
#include "secondary/view/SecondaryListView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DealDetailBackendTest : public MarketBackendStage {
protected:
    // Taps the text of the list's row whose deal has the id, and waits for its page's fetch.
    DealDetailViewController* openRow(UINavigationController* navigation, SecondaryListView* list, const QString& dealId)
    {
        const QList<DealItem>& deals = list->arrSecondaryList();
        qsizetype row = 0;
        while (row < deals.size() && deals.at(row).dealId != dealId)
            ++row;
        EXPECT_LT(row, deals.size()) << "the deal is listed";
        settle(); // the list slides back from its refresh
        auto* cell = dynamic_cast<SecondaryDealCell*>(
            list->dealTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 0)));
        EXPECT_TRUE(cell);
        if (!cell)
            return nullptr;
        uikittest::tapView(cell->ctrlRight());
        settle();
        DealDetailViewController* detail = nullptr;
        EXPECT_TRUE(eventually([&] {
            detail = dynamic_cast<DealDetailViewController*>(navigation->topViewController());
            return detail && !detail->netOperation() && !detail->lbTitle()->text().isEmpty() && !detail->maskViewLoad();
        }));
        return detail;
    }
    // Opens the sheet and taps the choice with that title.
    void choose(DealDetailViewController* detail, const QString& title)
    {
        uikittest::tapView(detail->header()->btnRight());
        settle();
        ASSERT_TRUE(eventually([&] { return detail->actionView() && detail->actionView()->superview(); }));
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(detail->actionView())) {
            if (button->titleLabel()->text() == title) {
                uikittest::tapView(button);
                return;
            }
        }
        ADD_FAILURE() << "no choice " << title.toStdString();
    }
};

} // namespace

TEST_F(DealDetailBackendTest, TheOwnerMarksADealDoneAndLandsOnTheReloadedMarket)
{
    const QString dealId = putUpDeal(u"护眼台灯"_s);
    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->viewControllers().first());
    DealDetailViewController* detail = openRow(navigation, market->listView(), dealId);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->lbTitle()->text(), u"护眼台灯"_s);
    EXPECT_EQ(detail->lbPrice()->text(), u"价格：12.5元"_s);
    EXPECT_EQ(detail->curItem().descriptionInfo, u"刚买三个月"_s);
    EXPECT_EQ(count(u"/deal/item/"_s + dealId), 1);

    uikittest::tapView(detail->header()->btnRight());
    settle();
    uikittest::saveGalleryImage(u"secondary_detail_owner_sheet.png"_s);
    detail->actionView()->onClose();
    settle();

    const int listsBefore = count(u"/deal/lists"_s);
    choose(detail, u"已成交"_s);
    ASSERT_TRUE(eventually([&] { return navigation->viewControllers().size() == 1 && count(u"/deal/lists"_s) > listsBefore; }));
    ASSERT_TRUE(eventually([&] { return !market->listView()->dealTableView()->isRefreshing(); }));
    EXPECT_EQ(dealOnServer(dealId).value(u"status"_s).toInt(), DealItem::kStatusDone);
    for (const DealItem& deal : market->listView()->arrSecondaryList())
        EXPECT_NE(deal.dealId, dealId) << "a done deal is no longer on sale";
}

TEST_F(DealDetailBackendTest, FromTheOwnDealsAWithdrawnDealReturnsToTheMarketBelowThem)
{
    const QString dealId = putUpDeal(u"旧书一套"_s);
    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->viewControllers().first());
    market->onSelectPersonal();
    ASSERT_TRUE(eventually([&] { return market->personalView()->personalDeal() && !market->maskViewLoad(); }));
    market->personalView()->showPersonalList();
    PersonalReleaseViewController* own = nullptr;
    ASSERT_TRUE(eventually([&] {
        own = dynamic_cast<PersonalReleaseViewController*>(navigation->topViewController());
        return own && own->personListView();
    }));
    DealDetailViewController* detail = openRow(navigation, own->personListView(), dealId);
    ASSERT_TRUE(detail);
    ASSERT_EQ(navigation->viewControllers().size(), 3);
    choose(detail, u"撤销"_s);
    ASSERT_TRUE(eventually([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(navigation->topViewController(), market);
    EXPECT_EQ(dealOnServer(dealId).value(u"status"_s).toInt(), DealItem::kStatusCancel);
}

TEST_F(DealDetailBackendTest, ModifyFromTheOwnDealsOpensTheEditorOverTheDeal)
{
    const QString dealId = putUpDeal(u"旧吉他"_s);
    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->viewControllers().first());
    market->onSelectPersonal();
    ASSERT_TRUE(eventually([&] { return market->personalView()->personalDeal() && !market->maskViewLoad(); }));
    market->personalView()->showPersonalList();
    PersonalReleaseViewController* own = nullptr;
    ASSERT_TRUE(eventually([&] {
        own = dynamic_cast<PersonalReleaseViewController*>(navigation->topViewController());
        return own && own->personListView();
    }));
    DealDetailViewController* detail = openRow(navigation, own->personListView(), dealId);
    ASSERT_TRUE(detail);
    choose(detail, u"修改"_s);
    DealEditViewController* editor = nullptr;
    ASSERT_TRUE(eventually([&] { return (editor = dynamic_cast<DealEditViewController*>(navigation->topViewController())); }));
    ASSERT_EQ(navigation->viewControllers().size(), 4) << "the editor lies over the deal, above the own deals";
    EXPECT_EQ(navigation->viewControllers().first(), market);
    EXPECT_EQ(navigation->viewControllers().at(2), detail);
    EXPECT_EQ(editor->titleField()->text(), u"旧吉他"_s);
    EXPECT_EQ(editor->prictField()->text(), u"12.5"_s);
    EXPECT_TRUE(editor->isModifyInfo());
    EXPECT_FALSE(editor->shouldUploadImage()) << "the deal keeps its photo";
}

TEST_F(DealDetailBackendTest, AVisitorSeesTheSellersDealWithItsPhoto)
{
    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->viewControllers().first());
    QString visited;
    for (const DealItem& deal : market->listView()->arrSecondaryList()) {
        if (deal.uid != kZhangLei && !deal.imageUrl.isEmpty()) {
            visited = deal.dealId;
            break;
        }
    }
    ASSERT_FALSE(visited.isEmpty());
    DealDetailViewController* detail = openRow(navigation, market->listView(), visited);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(eventually([&] { return !detail->imagePhoto()->image().isNull(); }));
    EXPECT_EQ(detail->imagePhoto()->frame().size(), QSizeF(280, 373));
    EXPECT_TRUE(detail->lbStatus()->text().isEmpty());
    settle();
    uikittest::saveGalleryImage(u"secondary_detail_visitor.png"_s);
}

TEST_F(DealDetailBackendTest, ACloseTheServerRefusesShowsItsErrorAndStays)
{
    const QString dealId = putUpDeal(u"电饭煲"_s);
    UINavigationController* navigation = showMarket();
    auto* market = dynamic_cast<MarketViewController*>(navigation->viewControllers().first());
    DealDetailViewController* detail = openRow(navigation, market->listView(), dealId);
    ASSERT_TRUE(detail);
    script(u"/deal/done/"_s + dealId, 500, QJsonObject{{u"msg"_s, u"服务器忙，请稍后"_s}});
    choose(detail, u"已成交"_s);
    ASSERT_TRUE(eventually([&] { return toasts->texts.contains(u"服务器忙，请稍后"_s); }));
    EXPECT_EQ(navigation->topViewController(), detail);
    EXPECT_FALSE(detail->maskViewLoad());
    EXPECT_FALSE(detail->actionView() && detail->actionView()->superview()) << "the sheet is gone";
    EXPECT_EQ(dealOnServer(dealId).value(u"status"_s).toInt(), DealItem::kStatusOnSale);
}
