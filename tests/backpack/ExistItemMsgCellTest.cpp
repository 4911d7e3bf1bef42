// The item card offscreen: its height from the text beyond two lines, the coloured part of the
// text, the count line, the buttons told to the delegate (none without one), and a picture address
// that is no web address keeping the placeholder.
#include "UIKitTestSupport.h"

#include "backpack/appmsg/ExistItemMsgCell.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

class ItemCardDelegate : public ExistItemMsgCellDelegate {
public:
    void gotoBackpack() override { calls.append(u"backpack"_s); }
    void gotoFriendCircle() override { calls.append(u"topic"_s); }
    QStringList calls;
};

class ExistItemMsgCellTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override
    {
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    ExistItemMsgCell* card(const QString& text)
    {
        auto* cell = new ExistItemMsgCell(UITableViewCellStyle::Subtitle, ExistItemMsgCell::kReuseIdentifier);
        cell->setFrame(QRectF(0, 0, 320, ExistItemMsgCell::heightForCellWithText(text)));
        cell->setItemNumber(2);
        cell->setTextMsg(text);
        window->addSubview(cell);
        cell->show();
        cell->layoutSubviews();
        return cell;
    }
    static qreal textHeight(const QString& text)
    {
        return NSStringSizeWithFont(text, UIFont::systemFontOfSize(15),
                                    QSizeF(ExistItemMsgCell::kTextWidth, std::numeric_limits<qreal>::max()))
            .height();
    }
};

TEST_F(ExistItemMsgCellTest, TheCardGrowsWithItsTextBeyondTwoLines)
{
    const QString shortText = u"你获得了一张抽奖券"_s;
    ASSERT_LE(textHeight(shortText), ExistItemMsgCell::kTextHeight);
    EXPECT_EQ(ExistItemMsgCell::heightForCellWithText(shortText), 160);

    const QString longText = QString(60, u'奖');
    const qreal h = textHeight(longText);
    ASSERT_GT(h, ExistItemMsgCell::kTextHeight);
    EXPECT_DOUBLE_EQ(ExistItemMsgCell::heightForCellWithText(longText), 160 + h - 36);

    ExistItemMsgCell* cell = card(longText);
    EXPECT_DOUBLE_EQ(cell->textMsgLabel()->frame().height(), h);
    EXPECT_EQ(cell->bgImageView()->frame(), QRectF(7, 5, 306, 160 + h - 36 - 10));
    EXPECT_DOUBLE_EQ(cell->bottomView()->frame().bottom(), cell->bgImageView()->frame().height() - 3)
        << "the bar stays at the card's bottom";
    ASSERT_TRUE(cell->itemNumLabel()->attributedText());
    EXPECT_EQ(cell->itemNumLabel()->attributedText()->string(), u"数量：2"_s);
}

TEST_F(ExistItemMsgCellTest, AColourMarkColoursItsFirstOccurrence)
{
    ExistItemMsgCell* cell = card(QString());
    const QColor green(0x33, 0x99, 0x00);
    cell->setTextMsg(u"鲜花送你，鲜花再送你"_s, green, u"鲜花"_s);
    const auto& text = cell->textMsgLabel()->attributedText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), u"鲜花送你，鲜花再送你"_s);
    for (qsizetype i = 0; i < text->length(); ++i)
        EXPECT_EQ(text->attributesAtIndex(i).foreground().color() == green, i < 2) << i;

    cell->setTextMsg(u"没有颜色"_s);
    EXPECT_EQ(cell->textMsgLabel()->text(), u"没有颜色"_s);
    EXPECT_EQ(cell->textMsgLabel()->textColor(), QColor(94, 80, 67));
}

TEST_F(ExistItemMsgCellTest, TheButtonsReachTheDelegateOnly)
{
    ExistItemMsgCell* cell = card(u"你获得了一张抽奖券"_s);
    ItemCardDelegate delegate;
    uikittest::tapView(cell->backpackButton());
    uikittest::tapView(cell->topicButton());
    EXPECT_TRUE(delegate.calls.isEmpty());
    cell->delegate = &delegate;
    uikittest::tapView(cell->backpackButton());
    uikittest::tapView(cell->topicButton());
    EXPECT_EQ(delegate.calls, (QStringList{u"backpack"_s, u"topic"_s}));
}

TEST_F(ExistItemMsgCellTest, OnlyAWebAddressReplacesThePlaceholder)
{
    ExistItemMsgCell* cell = card(u"你获得了一张抽奖券"_s);
    const QImage placeholder = UIImage::imageNamed(u"backpack_default_loading.png"_s).image();
    for (const QString& url : {u"file:///etc/passwd"_s, u"ftp://example.org/a.png"_s, QString()}) {
        cell->setItemIconURL(url);
        EXPECT_EQ(cell->itemImageView()->image().image(), placeholder) << qPrintable(url);
    }
}

TEST_F(ExistItemMsgCellTest, TheGalleryShowsACard)
{
    window->setBackgroundColor(QColor(0xf2, 0xee, 0xe4));
    ExistItemMsgCell* cell = card(QString());
    cell->setTextMsg(u"恭喜你在抽奖中获得了生日蛋糕，快去背包里看看吧"_s, QColor(0x33, 0x99, 0x00), u"生日蛋糕"_s);
    const QImage image = uikittest::saveGalleryImage(u"backpack_item_card.png"_s);
    ASSERT_FALSE(image.isNull());
}

} // namespace
