// The settings row as a cell: frames applied by style and accessory, pictures, alignment, the
// switch's callback and tag, the badge, and the titled row the settings screens take from a table.
#include "UiFrameworkTest.h"

#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/SettingCell.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

using namespace uikittest;

namespace {

struct RecordingSettingCellDelegate : SettingCellDelegate {
    void switchDidClick(SettingCell* cell, CustomUISwitch* cellSwitch) override
    {
        clicks << qMakePair(cell->tag(), cellSwitch->isOn());
    }
    QList<QPair<int, bool>> clicks;
};

// Rows titled from a list, each taken through dequeueTitledRow as the settings screens take theirs.
struct TitledRows : UITableViewDataSource {
    int numberOfRowsInSection(UITableView*, int) override { return int(titles.size()); }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        return SettingCell::dequeueTitledRow(table, QStringLiteral("Cell"), titles.at(indexPath.row()));
    }
    QStringList titles;
};

class SettingCellTest : public uiframeworktest::UiFrameworkTest {
protected:
    SettingCell* row(int style, int accessory, qreal height = 44)
    {
        auto* cell = new SettingCell(UITableViewCellStyle::Default, QStringLiteral("Setting"));
        cell->setFrame(QRectF(0, 100, 320, height));
        cell->setCellStyle(style);
        cell->setCellAccessoryType(accessory);
        cell->lbCellTitle()->setText(QStringLiteral("新消息提醒"));
        window->addSubview(cell);
        cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(SettingCellTest, FramesFollowTheSharedLayout)
{
    for (int style = -1; style <= 5; ++style) {
        for (int accessory = -1; accessory <= 5; ++accessory) {
            SCOPED_TRACE(QStringLiteral("style %1 accessory %2").arg(style).arg(accessory).toStdString());
            SettingCell* cell = row(style, accessory);
            const qreal titleWidth =
                QFontMetricsF(cell->lbCellTitle()->font()).horizontalAdvance(cell->lbCellTitle()->text());
            const auto expected = SettingCellLayout::compute(style, accessory, cell->contentView()->frame().size(),
                                                             QSizeF(), titleWidth);
            EXPECT_EQ(cell->lbCellTitle()->frame(), expected.title);
            EXPECT_EQ(cell->lbCellContent()->frame(), expected.content);
            EXPECT_EQ(cell->lbCellRight()->frame(), expected.rightText);
            EXPECT_EQ(cell->ivCellIcon()->frame(), expected.icon);
            EXPECT_EQ(cell->cellSwitch()->frame(), expected.cellSwitch);
            EXPECT_EQ(cell->settingContentView()->frame(), cell->bounds());
            delete cell;
        }
    }
}

TEST_F(SettingCellTest, SubviewsLiveInTheSettingsContainer)
{
    SettingCell* cell = row(0, 0);
    UIView* container = cell->settingContentView();
    EXPECT_EQ(cell->settingContentView(), container);
    for (UIView* view : std::initializer_list<UIView*>{cell->lbCellTitle(), cell->lbCellContent(), cell->lbCellRight(),
                                                       cell->ivCellIcon(), cell->ivCellImage(), cell->cellSwitch(),
                                                       cell->blCellBubble()})
        EXPECT_EQ(view->superview(), container);
    EXPECT_EQ(container->superview(), cell->contentView());
    EXPECT_TRUE(container->clipsToBounds());
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), tableCellSelectColor());
}

TEST_F(SettingCellTest, ValueTextAlignmentFollowsTheRowHeight)
{
    EXPECT_EQ(row(0, 1, 44)->lbCellContent()->textAlignment(), NSTextAlignment::Right);
    EXPECT_EQ(row(0, 1, 50)->lbCellContent()->textAlignment(), NSTextAlignment::Left);
}

TEST_F(SettingCellTest, LeadingImageDecidesItsFrame)
{
    SettingCell* cell = row(2, 1);
    cell->ivCellImage()->setImage(UIImage::imageNamed(QStringLiteral("checkbox_on.png")));
    const QSizeF picture = cell->ivCellImage()->image().size();
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->ivCellImage()->frame(), QRectF(10, (44 - picture.height()) / 2, picture.width(), picture.height()));
    EXPECT_EQ(cell->lbCellTitle()->frame().left(), picture.width() + 20);
}

TEST_F(SettingCellTest, AccessoryPictures)
{
    EXPECT_TRUE(row(1, 1)->ivCellIcon()->image().isSameImage(UIImage::imageNamed(QStringLiteral("arrow_unfold-2.png"))));
    EXPECT_TRUE(row(1, 2)->ivCellIcon()->image().isSameImage(UIImage::imageNamed(QStringLiteral("arrow_stowed-2.png"))));

    const struct {
        bool on;
        bool enabled;
        const char16_t* picture;
    } cases[] = {{true, true, u"checkbox_on.png"},
                 {true, false, u"checkbox_on_disabled.png"},
                 {false, true, u"checkbox_off.png"},
                 {false, false, u"checkbox_off_disabled.png"}};
    for (const auto& c : cases) {
        SettingCell* cell = row(1, 3);
        cell->setCheckBoxStatus(c.on, c.enabled);
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
        const QString picture = QString::fromUtf16(c.picture);
        SCOPED_TRACE(picture.toStdString());
        EXPECT_TRUE(cell->ivCellIcon()->image().isSameImage(UIImage::imageNamed(picture)));
        EXPECT_EQ(cell->bIsCheckOn(), c.on);
        EXPECT_EQ(cell->bIsEnable(), c.enabled);
    }
}

TEST_F(SettingCellTest, FlippingTheSwitchTellsTheDelegateWithTheRowsTag)
{
    SettingCell* cell = row(1, 4);
    cell->setTag(7);
    EXPECT_EQ(cell->cellSwitch()->tag(), 7);
    cell->setSwitchStatus(false, true);
    EXPECT_FALSE(cell->cellSwitch()->isOn());
    EXPECT_TRUE(cell->cellSwitch()->isEnabled());

    // Without a delegate nothing is told; with one, every flip by a finger.
    tap(cell->cellSwitch()->convertPointToView(cell->cellSwitch()->bounds().center(), nullptr));
    advance(std::chrono::milliseconds(300));
    RecordingSettingCellDelegate delegate;
    cell->setDelegate(&delegate);
    tap(cell->cellSwitch()->convertPointToView(cell->cellSwitch()->bounds().center(), nullptr));
    advance(std::chrono::milliseconds(300));
    ASSERT_EQ(delegate.clicks.size(), 1);
    EXPECT_EQ(delegate.clicks.first().first, 7);
    EXPECT_FALSE(delegate.clicks.first().second) << "the first tap turned it on, the second off";

    // Setting it in code tells nobody.
    cell->setSwitchStatus(true, true);
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(delegate.clicks.size(), 1);
    cell->setDelegate(nullptr);
}

TEST_F(SettingCellTest, BadgeCountsUnread)
{
    SettingCell* cell = row(1, 1);
    EXPECT_TRUE(cell->blCellBubble()->isHidden()) << "no count yet";
    cell->setNotifyNum(3);
    EXPECT_FALSE(cell->blCellBubble()->isHidden());
    cell->setNotifyNum(0);
    EXPECT_TRUE(cell->blCellBubble()->isHidden());
    cell->setNotifyNum(150);
    EXPECT_FALSE(cell->blCellBubble()->isHidden());
    EXPECT_EQ(cell->blCellBubble()->badgeText(), QStringLiteral("99+"));
    EXPECT_EQ(cell->blCellBubble()->badgeAlignment(), BadgeViewAlignment::CenterRight);
}

} // namespace

TEST_F(SettingCellTest, ATitledRowIsMadeOnceAndComesBackWithItsNewTitleAndNothingOfItsOldRow)
{
    auto* table = new UITableView(QRectF(0, 0, 320, 400));
    window->addSubview(table);
    TitledRows rows;
    rows.titles = {QStringLiteral("新消息提醒")};
    table->setDataSource(&rows);
    table->reloadData();
    table->layoutIfNeeded();
    auto* first = dynamic_cast<SettingCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reuseIdentifier(), QStringLiteral("Cell"));
    EXPECT_EQ(first->selectionStyle(), UITableViewCellSelectionStyle::None);
    EXPECT_EQ(first->lbCellTitle()->text(), QStringLiteral("新消息提醒"));
    // What a switch row of a screen sets on its row.
    RecordingSettingCellDelegate delegate;
    first->setDelegate(&delegate);
    first->lbCellContent()->setText(QStringLiteral("已开启"));
    first->setStrContent(QStringLiteral("on"));

    rows.titles = {QStringLiteral("清空聊天记录")};
    table->reloadData();
    table->layoutIfNeeded();
    auto* again = dynamic_cast<SettingCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_EQ(again, first) << "the row comes from the reuse pool";
    EXPECT_EQ(again->lbCellTitle()->text(), QStringLiteral("清空聊天记录"));
    EXPECT_EQ(again->delegate(), nullptr);
    EXPECT_TRUE(again->lbCellContent()->text().isEmpty());
    EXPECT_TRUE(again->strContent().isEmpty());
    table->setDataSource(nullptr);
}
