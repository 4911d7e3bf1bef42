// A deal row: the price as a whole number or "%g" with its unit, the time, and the status text
// and colour, which a reused row clears for a deal on sale.
#include "MarketStage.h"

#include "secondary/view/SecondaryDealCell.h"

#include "uikit/UILabel.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SecondaryDealCellTest : public MarketStage {};

DealItem dealOf(float price, std::int32_t status)
{
    DealItem deal;
    deal.title = u"二手自行车"_s;
    deal.price = price;
    deal.status = status;
    deal.createTime = QDateTime(QDate(2026, 3, 7), QTime(9, 5)).toSecsSinceEpoch();
    return deal;
}

} // namespace

TEST_F(SecondaryDealCellTest, ThePriceShowsAsAWholeNumberOrItsShortestFormWithTheUnit)
{
    struct Case {
        float price;
        QString text;
    } const cases[] = {
        {12, u"12元"_s}, {12.5f, u"12.5元"_s}, {30, u"30元"_s}, {0.5f, u"0.5元"_s}, {12.75f, u"12.75元"_s},
        {1234567.5f, u"1.23457e+06元"_s},
    };
    SecondaryDealCell cell(UITableViewCellStyle::Default, u"SecondarySimpleCell"_s);
    for (const Case& c : cases) {
        cell.setCurItem(dealOf(c.price, DealItem::kStatusOnSale));
        EXPECT_EQ(cell.lbPrice()->text(), c.text) << c.price;
    }
    EXPECT_EQ(cell.lbTime()->text(), u"03-07 09:05"_s);
}

TEST_F(SecondaryDealCellTest, AReusedRowShowsEachStatusInItsColourAndNoneOnSale)
{
    struct Case {
        std::int32_t status;
        QString text;
        QColor colour;
    } const cases[] = {
        {DealItem::kStatusCancel, u"已撤销"_s, QColor(0xA5, 0xDB, 0x63)},
        {DealItem::kStatusDone, u"已成交"_s, QColor(255, 109, 24)},
        {DealItem::kStatusOnSale, u""_s, QColor(144, 127, 111)},
    };
    SecondaryDealCell cell(UITableViewCellStyle::Default, u"SecondarySimpleCell"_s);
    cell.setFrame(QRectF(0, 0, 320, SecondaryDealCell::kRowHeight));
    for (const Case& c : cases) {
        cell.setCurItem(dealOf(12, c.status));
        cell.layoutSubviews();
        EXPECT_EQ(cell.lbStatus()->text(), c.text) << c.status;
        EXPECT_EQ(cell.lbStatus()->textColor(), c.colour) << c.status;
        EXPECT_LE(cell.lbTitle()->frame().right(), cell.lbStatus()->frame().left() + 1) << "the title leaves the status room";
        EXPECT_EQ(cell.lbStatus()->frame().right(), 320 - 11 - 7) << c.status;
    }
}
