// The gift box's row offscreen: its height from the greeting (thirteen characters a line, three
// lines within the base height), the count line's green digits, the voice button made only for a
// voice greeting, the taps handed to the delegate, the layout that keeps the time line down to the
// row's bottom, and the gallery's rows with and without voice.
#include "UIKitTestSupport.h"

#include "backpack/gift/GiftBoxCell.h"
#include "backpack/gift/GiftBoxGift.h"
#include "backpack/gift/GiftCountText.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STDocument.h"
#include "richtext/STDocumentView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GiftRowDelegate : public GiftBoxCellCellDelegate {
public:
    void onThankGiftAction(std::uint64_t uid, std::int64_t type) override { calls.append(u"thank %1 %2"_s.arg(uid).arg(type)); }
    void onReturnGiftAction(std::uint64_t uid) override { calls.append(u"return %1"_s.arg(uid)); }
    void onOpenPersonHomeViewController(std::uint64_t uid) override { calls.append(u"home %1"_s.arg(uid)); }
    void onPlayAudio(GiftBoxCell* cell) override { calls.append(u"play %1"_s.arg(cell->qwUid)); }
    QStringList calls;
};

class GiftBoxCellTest : public uikittest::UIKitTest {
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

    // A row in the window at `y`, filled as the gift box fills it.
    GiftBoxCell* row(const QString& greeting, bool voice, qreal y = 0)
    {
        const std::shared_ptr<STDocument> document = backpack_gift::greetingDocument(greeting);
        const qreal height = GiftBoxCell::cellHeightForSTDocument(document);
        auto* cell = new GiftBoxCell(UITableViewCellStyle::Default, u"identifier"_s);
        cell->setFrame(QRectF(0, y, 320, height));
        cell->qwUid = 200002;
        cell->itemType = 30001;
        cell->delegate = &delegate;
        cell->senderNameLabel()->setText(u"王刚"_s);
        cell->timerLabel()->setText(u"3分钟前"_s);
        cell->giftNameLabel()->setText(u"生日蛋糕"_s);
        cell->setGiftNumber(3);
        cell->setGiftBoxDocumentView(document);
        if (voice)
            cell->showVoiceImageView();
        window->addSubview(cell);
        cell->show();
        cell->layoutSubviews();
        return cell;
    }

    GiftRowDelegate delegate;
};

TEST_F(GiftBoxCellTest, TheRowGrowsWithTheGreetingBeyondSixtyPoints)
{
    EXPECT_EQ(GiftBoxCell::cellHeightForSTDocument(nullptr), GiftBoxCell::kBaseHeight);

    const auto shortText = backpack_gift::greetingDocument(u"谢谢"_s);
    EXPECT_EQ(GiftBoxCell::cellHeightForSTDocument(shortText), 157);
    EXPECT_GT(shortText->size().height(), 0);
    EXPECT_LE(shortText->size().height(), GiftBoxCell::kWishHeight);

    const auto longText = backpack_gift::greetingDocument(QString(400, u'好'));
    const qreal height = GiftBoxCell::cellHeightForSTDocument(longText);
    EXPECT_GT(longText->size().height(), GiftBoxCell::kWishHeight);
    EXPECT_DOUBLE_EQ(height, 157 + longText->size().height() - 60);
    EXPECT_LE(longText->size().width(), GiftBoxCell::kWishWidth);

    STAttributedStringBuilder* builder = longText->builder();
    EXPECT_DOUBLE_EQ(GiftBoxCell::cellHeightForSTDocument(longText), height) << "measured again alike";
    EXPECT_EQ(longText->builder(), builder) << "a document keeps its builder";

    GiftBoxCell* cell = row(QString(400, u'好'), false);
    EXPECT_DOUBLE_EQ(cell->wishDocumentView()->frame().height(), longText->size().height());
    EXPECT_DOUBLE_EQ(cell->wishDocumentView()->frame().width(), GiftBoxCell::kWishWidth);
}

TEST_F(GiftBoxCellTest, ThirteenCharactersFillALineAndThreeLinesFitTheBaseHeight)
{
    // Full lines of the 10-point greeting in its 136.5-point column, by their number.
    const auto documentOfLines = [](int lines) { return backpack_gift::greetingDocument(QString(13 * lines, u'好')); };
    const struct {
        int characters;
        int lines;
        bool grows;
    } cases[] = {{1, 1, false}, {13, 1, false}, {14, 2, false}, {39, 3, false}, {40, 4, true}, {53, 5, true}};
    for (const auto& c : cases) {
        const auto document = backpack_gift::greetingDocument(QString(c.characters, u'好'));
        const qreal height = GiftBoxCell::cellHeightForSTDocument(document);
        const auto full = documentOfLines(c.lines);
        GiftBoxCell::cellHeightForSTDocument(full);
        EXPECT_DOUBLE_EQ(document->size().height(), full->size().height()) << c.characters << " characters";
        if (c.lines > 1) {
            const auto shorter = documentOfLines(c.lines - 1);
            GiftBoxCell::cellHeightForSTDocument(shorter);
            EXPECT_GT(document->size().height(), shorter->size().height()) << c.characters << " characters";
        }
        if (c.grows)
            EXPECT_DOUBLE_EQ(height, 157 + document->size().height() - 60) << c.characters << " characters";
        else
            EXPECT_EQ(height, 157) << c.characters << " characters";
    }
}

TEST_F(GiftBoxCellTest, TheCountsFirstDigitsAreGreen)
{
    const QColor green(0x33, 0x99, 0x00);
    const struct {
        const char* name;
        QString label;
        std::int64_t count;
        QString text;
        qsizetype greenAt;
    } cases[] = {
        {"the count after the label", u"数量"_s, 5, u"数量：5"_s, 3},
        {"several digits", u"数量"_s, 120, u"数量：120"_s, 3},
        {"the digits inside the label first", u"第12份"_s, 12, u"第12份：12"_s, 1},
        {"zero", u"数量"_s, 0, u"数量：0"_s, 3},
    };
    for (const auto& c : cases) {
        const NSAttributedString text = backpack_gift::giftCountText(c.label, c.count);
        EXPECT_EQ(text.string(), c.text) << c.name;
        const qsizetype digits = QString::number(c.count).size();
        for (qsizetype i = 0; i < text.length(); ++i) {
            const bool inGreen = i >= c.greenAt && i < c.greenAt + digits;
            EXPECT_EQ(text.attributesAtIndex(i).foreground().color() == green, inGreen) << c.name << " at " << i;
        }
    }
    GiftBoxCell* cell = row(QString(), false);
    ASSERT_TRUE(cell->giftNumLabel()->attributedText());
    EXPECT_EQ(cell->giftNumLabel()->attributedText()->string(), u"数量：3"_s);
}

TEST_F(GiftBoxCellTest, OnlyAVoiceGreetingMakesTheVoiceButton)
{
    GiftBoxCell* silent = row(u"谢谢"_s, false);
    silent->hideVoiceImageView();
    EXPECT_FALSE(silent->voiceView());

    GiftBoxCell* voiced = row(u"谢谢"_s, true);
    UIView* voice = voiced->voiceView();
    ASSERT_TRUE(voice);
    EXPECT_FALSE(voice->isHidden());
    const QRectF line = voiced->lineImageView()->frame();
    EXPECT_DOUBLE_EQ(voice->frame().center().x(), line.center().x()) << "centred on the time line";
    EXPECT_EQ(voiced->voiceImageView()->animationImages().size(), 3);
    voiced->hideVoiceImageView();
    EXPECT_TRUE(voice->isHidden());
    voiced->showVoiceImageView();
    EXPECT_EQ(voiced->voiceView(), voice);
    EXPECT_FALSE(voice->isHidden());
}

TEST_F(GiftBoxCellTest, TapsReachTheDelegateWithTheGiverAndTheType)
{
    GiftBoxCell* cell = row(u"谢谢"_s, true);
    uikittest::tapView(cell->avatarImageView());
    uikittest::tapView(cell->voiceView());
    uikittest::tapView(cell->thankButton());
    uikittest::tapView(cell->returnGiftButton());
    EXPECT_EQ(delegate.calls, (QStringList{u"home 200002"_s, u"play 200002"_s, u"thank 200002 30001"_s, u"return 200002"_s}));

    cell->delegate = nullptr;
    uikittest::tapView(cell->avatarImageView());
    uikittest::tapView(cell->thankButton());
    uikittest::tapView(cell->returnGiftButton());
    EXPECT_EQ(delegate.calls.size(), 4) << "no delegate, no call";
}

TEST_F(GiftBoxCellTest, TheTimeLineReachesTheRowsBottomAndTheCardKeepsItsPlace)
{
    for (qreal height : {157.0, 177.0, 240.0}) {
        auto* cell = new GiftBoxCell(UITableViewCellStyle::Default, u"identifier"_s);
        window->addSubview(cell);
        cell->setFrame(QRectF(0, 0, 320, height));
        cell->layoutSubviews();
        EXPECT_DOUBLE_EQ(cell->lineImageView()->frame().bottom(), height) << height;
        EXPECT_EQ(cell->rightImageView()->frame(), QRectF(320 - 254 - 9, 0, 254, height - 15)) << height;
        const QRectF bar = cell->bottomView()->frame();
        EXPECT_DOUBLE_EQ(bar.bottom(), height - 15 - 12) << "the buttons stay at the card's lower right, " << height;
        delete cell;
    }
}

TEST_F(GiftBoxCellTest, TheGalleryShowsRowsWithAndWithoutVoice)
{
    window->setBackgroundColor(QColor(0xf2, 0xee, 0xe4));
    row(u"生日快乐！愿你每天都开心"_s, true, 0);
    GiftBoxCell* second = row(u"谢谢你的帮助，这是一点心意"_s, false, 157);
    const QImage image = uikittest::saveGalleryImage(u"giftbox_rows.png"_s);
    ASSERT_FALSE(image.isNull());
    EXPECT_FALSE(second->voiceView());
}

} // namespace
