// The empty row: its two layouts on the 4-inch screen and the smaller one, and its one button.
#include "square/view/HotEmptyCell.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CountingDelegate : public HotEmptyCellDelegate {
public:
    void createButtonClick() override { ++clicks; }
    int clicks = 0;
};

class HotEmptyCellTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override
    {
        gScreenHeight = 568;
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }

    HotEmptyCell* makeCell()
    {
        auto* cell = ZqBaseTableViewCell::create<HotEmptyCell>(UITableViewCellStyle::Default, u"HotEmptyCell"_s);
        cell->setFrame(QRectF(0, 0, 320, 400));
        cell->contentView()->setFrame(QRectF(0, 0, 320, 400));
        cell->topLabel()->setText(u"这里还没有帖子"_s);
        cell->bottomLabel()->setText(u"来写第一篇吧"_s);
        cell->createButton()->setTitle(u"发帖"_s, UIControlStateFlag::Normal);
        cell->createButton()->setBackgroundColor(QColor(255, 160, 31));
        window->addSubview(cell);
        return cell;
    }
};

} // namespace

TEST_F(HotEmptyCellTest, BothLayoutsOnBothScreens)
{
    struct Case {
        double screenHeight;
        bool compact;
        qreal top, picture, pictureHeight, bottom, button;
    } const cases[] = {
        {568, false, 70, 110, 171, 301, 341},
        {480, false, 30, 70, 171, 261, 301},
        {568, true, 20, 50, 150, 205, 245},
        {480, true, 10, 40, 150, 195, 235},
    };
    for (const Case& c : cases) {
        gScreenHeight = c.screenHeight;
        HotEmptyCell* cell = makeCell();
        if (c.compact)
            cell->resetSubviewFrame();
        const std::string name = std::to_string(int(c.screenHeight)) + (c.compact ? " compact" : " first");
        EXPECT_EQ(cell->topLabel()->frame(), QRectF(0, c.top, 320, 20)) << name;
        EXPECT_EQ(cell->iconImageView()->frame(), QRectF(0, c.picture, 320, c.pictureHeight)) << name;
        EXPECT_FALSE(cell->iconImageView()->image().isNull()) << name;
        EXPECT_EQ(cell->bottomLabel()->frame(), QRectF(0, c.bottom, 320, 40)) << name;
        EXPECT_EQ(cell->createButton()->frame(), QRectF(100, c.button, 120, 37)) << name;
        EXPECT_EQ(cell->createButton()->frame().bottom(), (c.compact ? 282.0 : 378.0) - (c.screenHeight == 568 ? 0 : 10 * (c.compact ? 1 : 4)))
            << "the row's whole height: " << name;
        if (c.screenHeight == 568)
            uikittest::saveGalleryImage(c.compact ? u"square_empty_row_compact.png"_s : u"square_empty_row_first.png"_s);
        delete cell;
    }
}

TEST_F(HotEmptyCellTest, ManyLayoutsLeaveOneTapOneCall)
{
    HotEmptyCell* cell = makeCell();
    uikittest::tapView(cell->createButton());
    EXPECT_EQ(cell->delegate(), nullptr) << "no delegate: the tap does nothing";
    CountingDelegate delegate;
    cell->setDelegate(&delegate);
    for (int i = 0; i < 3; ++i)
        cell->resetSubviewFrame();
    uikittest::tapView(cell->createButton());
    EXPECT_EQ(delegate.clicks, 1);
    delete cell;
}
