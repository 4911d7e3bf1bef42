// The microblog cards drawn offscreen: the text card's parts by count, grade, reads, location
// and time; the picture, forwarded and ranking cards; the rich-text buttons; and a gallery of
// the cards as a list shows them.
#include "WeiboCardSupport.h"

#include "weibo/view/ForwardPictureWeiboCell.h"
#include "weibo/view/SpecialWeiboCell.h"
#include "weibo/view/WeiboBottomButton.h"
#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboQuotedBox.h"
#include "weibo/WeiboInterfaceInstance.h"

#include "user/view/AvatarWithUid.h"

#include "foundation/category/DateExt.h"
#include "platform/Bundle.h"
#include "richtext/STChatImageView.h"
#include "richtext/STLinkButton.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace weibo_cards;
using namespace uikittest;

namespace {

bool sameImage(const UIImage& shown, const QString& name)
{
    const UIImage expected = UIImage::imageNamed(name);
    return !expected.isNull() && shown.image() == expected.image();
}

// Records the rich-text buttons' reports.
class RecordingDelegate : public BaseWeiboCellDelegate {
public:
    QStringList calls;
    void topicButtonDidClick(BaseWeiboCell*, const std::shared_ptr<STTopicElement>& element) override
    {
        calls << u"topic:"_s + element->topic;
    }
    void atFriendButtonDidClick(BaseWeiboCell*, const std::shared_ptr<STAtFriendElement>& element) override
    {
        calls << u"at:"_s + element->friendId;
    }
    void linkButtonDidClick(BaseWeiboCell*, const std::shared_ptr<STLinkElement>& element) override
    {
        calls << u"link:"_s + element->linkText;
    }
};

class WeiboCardsTest : public ::testing::Test {
protected:
    void SetUp() override { stage = std::make_unique<WeiboCardStage>(); }
    void TearDown() override { stage.reset(); }

    std::unique_ptr<WeiboCardStage> stage;
};

constexpr double kCardWidth = 310;

} // namespace

TEST_F(WeiboCardsTest, CountLabelsShowTheWordTheNumberOr99Plus)
{
    struct Row {
        qint64 count;
        bool word;
        QString shown;
    };
    const QList<Row> rows{{0, true, {}}, {1, false, u"1"_s}, {99, false, u"99"_s}, {100, false, u"99+"_s}};
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        cell->drawCellWithData(QVariant::fromValue(topic({{u"forwards"_s, row.count}, {u"replys"_s, row.count}, {u"praises"_s, row.count}})));
        const auto expect = [&](UILabel* label, const QString& wordKey) {
            EXPECT_EQ(label->text(), row.word ? platform::localizedString(wordKey) : row.shown);
            EXPECT_FALSE(label->text().isEmpty());
        };
        expect(cell->forwardsLable(), u"YbQXWeiboEditorViewController_define_kForwardTitle"_s);
        expect(cell->replaysLable(), u"YbQXWeiboEditorViewController_define_kCommentTitle"_s);
        expect(cell->praiseLable(), u"CardWeiboTbCell_lb_Title_Assist"_s);
        // The raw count for forwards and comments, even behind "99+"; the shown text for praise.
        EXPECT_EQ(cell->forwardsLable()->accessibleDescription(), QString::number(row.count));
        EXPECT_EQ(cell->replaysLable()->accessibleDescription(), QString::number(row.count));
        EXPECT_EQ(cell->praiseLable()->accessibleDescription(), cell->praiseLable()->text());
    }
}

TEST_F(WeiboCardsTest, GradesShowThePlateAndTheBadgeFrom20Praises)
{
    struct Row {
        qint64 praises;
        QString badge; // empty: ungraded
    };
    const QList<Row> rows{{19, {}},
                          {20, u"card_silver.png"_s},
                          {49, u"card_silver.png"_s},
                          {50, u"card_gold.png"_s},
                          {89, u"card_gold.png"_s},
                          {90, u"card_diamond.png"_s}};
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.praises);
        cell->drawCellWithData(QVariant::fromValue(topic({{u"praises"_s, row.praises}})));
        if (row.badge.isEmpty()) {
            EXPECT_TRUE(cell->topicSpecialBk()->frame().isEmpty());
            EXPECT_TRUE(cell->honorImageView()->frame().isEmpty());
            continue;
        }
        EXPECT_EQ(cell->topicSpecialBk()->frame(), QRectF(2.5, 2.1, kCardWidth - 4.9, 75));
        EXPECT_EQ(cell->honorImageView()->frame(), QRectF(kCardWidth - 72, 1, 50, 50));
        EXPECT_TRUE(sameImage(cell->honorImageView()->image(), row.badge));
    }
}

// The grade's plate is drawn five points wider than its 300-point picture: decoded at the
// display's density, it looks on screen as the whole picture does, up to what a smooth scale
// changes.
TEST_F(WeiboCardsTest, TheGradesPlateIsThePictureAtTheDisplaysDensityAndLooksAsTheWholeOne)
{
    const QString name = u"card_bkg_special.png"_s;
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    cell->setCellLocation(TextWeiboCell::FriendCircle);
    cell->setFrame(QRectF(0, 40, 320, cell->cellHeightForWeiboCell(QVariant::fromValue(topic({{u"praises"_s, 20}})))));
    stage->window->addSubview(cell.get());
    UIImageView* plate = cell->topicSpecialBk();
    const UIImage whole = UIImage::imageNamed(name);
    ASSERT_FALSE(whole.isNull());
    EXPECT_TRUE(plate->image().isSameImage(UIImage::imageNamedAtDisplayDensity(name)));
    EXPECT_EQ(plate->image().size(), whole.size());
    EXPECT_EQ(plate->image().image().size(), (whole.size() * std::min<qreal>(UIImage::displayDensity(), 2)).toSize());

    const QImage shown = grabScreen();
    plate->setImage(whole);
    // The plate's bottom edge covers a tenth of a pixel row, which the two pictures' last rows
    // tint a level apart.
    EXPECT_TRUE(sameLookUpToASmoothScale(grabScreen(), shown, plate->convertRectToView(plate->bounds(), stage->window.get()), 4));
    cell->removeFromSuperview();
}

TEST_F(WeiboCardsTest, ReadLineAndActionBarFollowTheText)
{
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    cell->setCellLocation(TextWeiboCell::FriendCircle);

    // No reads: no read line, the bar 4 below the text.
    double height = cell->drawCellWithData(QVariant::fromValue(topic({{u"glances"_s, 0}})));
    const double textBottom = cell->documentView()->frame().bottom();
    EXPECT_TRUE(cell->readLable()->frame().isEmpty());
    EXPECT_EQ(cell->bottomBackView()->frame(), QRectF(2.6, textBottom + 4, kCardWidth - 5, 36));
    EXPECT_DOUBLE_EQ(height, textBottom + 4 + 36 + 2.8);
    EXPECT_DOUBLE_EQ(cell->topicBackView()->frame().height(), height);

    height = cell->drawCellWithData(QVariant::fromValue(topic({{u"glances"_s, 1500}})));
    EXPECT_EQ(cell->readLable()->frame(), QRectF(10, textBottom + 6, kCardWidth - 18, 13));
    EXPECT_EQ(cell->readLable()->text(), WeiboInterfaceInstance::getGlancesStringNumber(1500));
    EXPECT_DOUBLE_EQ(cell->bottomBackView()->frame().top(), textBottom + 19 + 4);
    EXPECT_DOUBLE_EQ(height, textBottom + 23 + 36 + 2.8);

    // The bar's buttons and icons.
    EXPECT_EQ(cell->forwardsBtn()->frame(), QRectF(0.5, 0, 99.5, 35));
    EXPECT_EQ(cell->forwardsImageView()->frame(), QRectF(28.5, 11, 14, 14));
    EXPECT_EQ(cell->forwardsLable()->frame(), QRectF(50.5, 11, 50, 14));
    EXPECT_EQ(cell->replaysBtn()->frame(), QRectF(100.5, 0, 102, 35));
    EXPECT_EQ(cell->replaysLable()->frame(), QRectF(152.5, 11, 50, 14));
    EXPECT_EQ(cell->praiseBtn()->frame(), QRectF(203.5, 0, kCardWidth - 5 - 203.5, 35));
    EXPECT_EQ(cell->praiseImageView()->frame(), QRectF(228.5, 1, 30, 30));
    EXPECT_EQ(cell->praiseLable()->frame(), QRectF(258.5, 11, 50, 14));
    EXPECT_TRUE(cell->reportBtn()->frame().isEmpty()) << "the report button never shows";

    // The row is the card and the gap above it.
    EXPECT_DOUBLE_EQ(cell->cellHeightForWeiboCell(QVariant::fromValue(topic({{u"glances"_s, 1500}}))), height + 5);
}

TEST_F(WeiboCardsTest, PraiseIconFollowsWhetherIPraised)
{
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    cell->drawCellWithData(QVariant::fromValue(topic({{u"praised"_s, 0}})));
    EXPECT_TRUE(sameImage(cell->praiseImageView()->image(), u"card_praise1.png"_s));
    cell->drawCellWithData(QVariant::fromValue(topic({{u"praised"_s, 1}})));
    EXPECT_TRUE(sameImage(cell->praiseImageView()->image(), u"card_praise9.png"_s));
}

TEST_F(WeiboCardsTest, AShortTextGetsASixteenPointView)
{
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    cell->drawCellWithData(QVariant::fromValue(topic({{u"content"_s, QString()}})));
    EXPECT_EQ(cell->documentView()->frame(), QRectF(10, 44 + 10, kCardWidth - 18, 16));

    cell->drawCellWithData(QVariant::fromValue(topic({{u"content"_s, u"一行又一行的文字，"_s.repeated(12)}})));
    EXPECT_GT(cell->documentView()->frame().height(), 40) << "a long text keeps its own height";
}

TEST_F(WeiboCardsTest, TheDetailCardHasNoBarShowsTheWholeArticleAndAnswersALongPress)
{
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    cell->setCellLocation(TextWeiboCell::Detail);
    int pressed = 0;
    cell->onLongPressBlock = [&](const YbQXEntpWeiboV2TopicPtr&) { ++pressed; };
    const QString article = u"长文的全部内容。"_s.repeated(30);
    const YbQXEntpWeiboV2TopicPtr longPost = topic({{u"content"_s, u"长文的开头"_s}, {u"article"_s, article}});

    const double height = cell->drawCellWithData(QVariant::fromValue(longPost));
    cell->drawCellWithData(QVariant::fromValue(longPost));
    EXPECT_TRUE(cell->bottomBackView()->frame().isEmpty());
    EXPECT_TRUE(cell->bottomBackView()->isHidden()) << "its icons would draw beyond the empty frame";
    EXPECT_DOUBLE_EQ(height, cell->documentView()->frame().bottom() + 10);
    ASSERT_TRUE(cell->documentView()->document());
    EXPECT_NE(cell->documentView()->document(), longPost->document) << "the whole article, not the shortened text";
    EXPECT_GT(cell->documentView()->frame().height(), 100);

    // One recogniser however often the card is drawn; a press of a second fires the block.
    int longPresses = 0;
    for (UIGestureRecognizer* recognizer : cell->documentView()->gestureRecognizers())
        longPresses += dynamic_cast<UILongPressGestureRecognizer*>(recognizer) ? 1 : 0;
    EXPECT_EQ(longPresses, 1);
    ASSERT_TRUE(cell->longPressRecognizer());
    EXPECT_DOUBLE_EQ(cell->longPressRecognizer()->minimumPressDuration(), 1);

    cell->setFrame(QRectF(0, 0, 320, height + 5));
    stage->window->addSubview(cell.get());
    const QPointF onText = cell->documentView()->mapTo(stage->window.get(), QPointF(5, 5));
    touchDown(onText);
    stage->clock->advance(std::chrono::milliseconds(1100));
    touchUp(onText);
    EXPECT_EQ(pressed, 1);
    cell->removeFromSuperview();
}

TEST_F(WeiboCardsTest, ATopicStillBeingSentShowsMyAvatarAndItsButtonsDoNothing)
{
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    QStringList fired;
    cell->onForwardClickBlock = [&](const YbQXEntpWeiboV2TopicPtr&) { fired << u"forward"_s; };
    cell->onReplayClickBlock = [&](const YbQXEntpWeiboV2TopicPtr&) { fired << u"comment"_s; };
    cell->addOrDelPraiseClickBlock = [&](const YbQXEntpWeiboV2TopicPtr&) { fired << u"praise"_s; };
    const auto tapAll = [&] {
        for (UIButton* button : {cell->forwardsBtn(), cell->replaysBtn(), cell->praiseBtn()})
            button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    };

    cell->drawCellWithData(QVariant::fromValue(topic({{u"tid"_s, 0}})));
    EXPECT_EQ(avatarUid(cell->faceImageView()), kMyUid);
    tapAll();
    EXPECT_TRUE(fired.isEmpty());

    cell->drawCellWithData(QVariant::fromValue(topic()));
    EXPECT_EQ(avatarUid(cell->faceImageView()), kAuthorUid);
    tapAll();
    EXPECT_EQ(fired, (QStringList{u"forward"_s, u"comment"_s, u"praise"_s}));
}

TEST_F(WeiboCardsTest, PersonRowShowsTheAuthorAndTheTimeBySpan)
{
    const QDateTime now = stage->clock->now().toLocalTime();
    struct Row {
        QDateTime posted;
        QString shape; // a regular expression of the time text
    };
    QList<Row> rows{{QDateTime(now.date(), QTime(0, 5)), u"^00:05 来自 网页$"_s},
                    {QDateTime(QDate(now.date().year() - 1, 3, 4), QTime(9, 7)), u"^%1年3月4日 来自 网页$"_s.arg(now.date().year() - 1)}};
    if (now.date() != QDate(now.date().year(), 1, 1))
        rows << Row{QDateTime(QDate(now.date().year(), 1, 1), QTime(9, 7)), u"^1月1日 09:07 来自 网页$"_s};
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shape.toStdString());
        cell->drawCellWithData(QVariant::fromValue(topic({{u"post_time"_s, row.posted.toSecsSinceEpoch()}})));
        EXPECT_TRUE(QRegularExpression(row.shape).match(cell->addtimeLable()->text()).hasMatch()) << cell->addtimeLable()->text().toStdString();
    }
    EXPECT_EQ(cell->faceImageView()->frame(), QRectF(10, 10, 34, 34));
    EXPECT_EQ(cell->nameLable()->frame(), QRectF(61, 10, 150, 15));
    EXPECT_EQ(cell->nameLable()->text(), u"李娜"_s);
    EXPECT_EQ(cell->addtimeLable()->frame(), QRectF(61, 34, kCardWidth - 73, 10));
}

TEST_F(WeiboCardsTest, RichTextButtonsReportToTheDelegate)
{
    auto cell = makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier);
    RecordingDelegate delegate;
    cell->setDelegate(&delegate);
    cell->drawCellWithData(QVariant::fromValue(topic({{u"content"_s, u"看 #春游# 和 <M 42>@小明</M> [小脸] http://example.com/a"_s}})));
    ASSERT_TRUE(cell->documentView()->document());

    QStringList kinds;
    std::vector<std::unique_ptr<UIView>> views;
    for (const STElementPtr& element : cell->documentView()->document()->childElements()) {
        views.emplace_back(cell->viewForElement(element));
        UIView* view = views.back().get();
        if (auto* button = dynamic_cast<STLinkButton*>(view)) {
            kinds << u"button"_s;
            button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        } else if (dynamic_cast<STChatImageView*>(view)) {
            kinds << u"smiley"_s;
        } else {
            EXPECT_EQ(view, nullptr) << "plain text is drawn, not a view";
        }
    }
    EXPECT_EQ(kinds, (QStringList{u"button"_s, u"button"_s, u"smiley"_s, u"button"_s}));
    EXPECT_EQ(delegate.calls, (QStringList{u"topic:#春游#"_s, u"at:42"_s, u"link:http://example.com/a"_s}));
    // A link shows as the framed "网页链接", never as its address.
    auto* link = dynamic_cast<STLinkButton*>(views.back().get());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->titleForState(UIControlStateFlag::Normal), u"网页链接"_s);
    EXPECT_DOUBLE_EQ(link->layer()->borderWidth(), 0.5);
}

TEST_F(WeiboCardsTest, PictureCardPlacesItsGridByLocation)
{
    struct Row {
        qint64 location;
        int count;
        bool singleBig;
    };
    const QList<Row> rows{{TextWeiboCell::FriendCircle, 1, false}, {TextWeiboCell::FriendCircle, 4, false},
                          {TextWeiboCell::FriendCircle, 9, false}, {TextWeiboCell::Detail, 1, true}};
    auto cell = makeCell<PictureWeiboCell>(PictureWeiboCell::kReuseIdentifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        cell->setCellLocation(row.location);
        const YbQXEntpWeiboV2TopicPtr shown = topic({{u"image"_s, pictures(row.count)}});
        cell->drawCellWithData(QVariant::fromValue(shown));
        const double gridTop = cell->documentView()->frame().bottom() + 8;
        MultiPicView* grid = cell->contentMultiView();
        EXPECT_EQ(grid->getPicViewArray().size(), row.count);
        EXPECT_EQ(grid->isSingleBig(), row.singleBig);
        const double width = row.singleBig ? kCardWidth - 18 : kCardWidth - 10;
        EXPECT_EQ(grid->frame(), QRectF(10, gridTop, width, grid->frame().height()));
        EXPECT_GT(grid->frame().height(), 0);
        if (row.location != TextWeiboCell::Detail)
            EXPECT_DOUBLE_EQ(cell->bottomBackView()->frame().top(), grid->frame().bottom() + 4);
    }
}

TEST_F(WeiboCardsTest, ForwardBoxQuotesTheRootWithItsAuthor)
{
    struct Row {
        QString name;
        std::optional<QVariantMap> root;
        QString prefix;
    };
    const QList<Row> rows{{u"root by 7"_s, QVariantMap{{u"tid"_s, 20}, {u"content"_s, u"原文"_s}}, u"<M 7>@李娜:</M> "_s},
                          {u"empty root text"_s, QVariantMap{{u"tid"_s, 20}, {u"content"_s, QString()}}, {}},
                          {u"root author 0"_s,
                           QVariantMap{{u"tid"_s, 20}, {u"user"_s, QVariantMap{{u"uid"_s, 0}, {u"nickname"_s, u"某人"_s}}}},
                           {}},
                          {u"name with markup"_s,
                           QVariantMap{{u"tid"_s, 20}, {u"user"_s, QVariantMap{{u"uid"_s, 8}, {u"nickname"_s, u"<b>刘</b>"_s}}}},
                           u"<M 8>@b刘/b:</M> "_s}};
    auto cell = makeCell<ForwardTextWeiboCell>(ForwardTextWeiboCell::kReuseIdentifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        cell->drawCellWithData(QVariant::fromValue(forward(row.root)));
        EXPECT_EQ(cell->appendOrginalUid(), row.prefix);
        const QRectF box = cell->rootTopicBackView()->frame();
        EXPECT_EQ(box.topLeft(), QPointF(10, cell->documentView()->frame().bottom() + 8));
        EXPECT_DOUBLE_EQ(box.width(), kCardWidth - 20);
        const QRectF text = cell->rootTopicContent()->frame();
        EXPECT_EQ(text.topLeft(), QPointF(20, box.top() + 18));
        EXPECT_DOUBLE_EQ(text.width(), kCardWidth - 38);
        EXPECT_DOUBLE_EQ(box.height(), std::max(text.height(), 16.0) + 28);
        EXPECT_DOUBLE_EQ(cell->bottomBackView()->frame().top(), box.bottom() + 4);
        const STDocumentPtr document = cell->rootTopicContent()->document();
        ASSERT_TRUE(document);
        const bool opensWithMention = !document->childElements().isEmpty()
                                      && document->childElements().first()->kind() == STElement::Kind::AtFriend;
        EXPECT_EQ(opensWithMention, !row.prefix.isEmpty());
    }
}

TEST_F(WeiboCardsTest, ForwardOfAGoneTopicShowsTheStandInAndOpensNothing)
{
    auto cell = makeCell<ForwardTextWeiboCell>(ForwardTextWeiboCell::kReuseIdentifier);
    QList<YbQXEntpWeiboV2TopicPtr> reported;
    cell->onRootTopicClickBlock = [&](const YbQXEntpWeiboV2TopicPtr& topic) { reported << topic; };
    const YbQXEntpWeiboV2TopicPtr gone = forward(std::nullopt);
    ASSERT_TRUE(gone->rootTopic);
    cell->drawCellWithData(QVariant::fromValue(gone));
    EXPECT_EQ(cell->rootTopicContent()->document(), gone->rootTopic->document);
    EXPECT_TRUE(cell->appendOrginalUid().isEmpty());
    cell->onRootTopicClick();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.first(), gone) << "the forwarding topic; the handler opens nothing for a gone root";

    // A forward without any root draws an empty box 44 high.
    const YbQXEntpWeiboV2TopicPtr bare = forward(std::nullopt);
    bare->rootTopic.reset();
    cell->drawCellWithData(QVariant::fromValue(bare));
    EXPECT_DOUBLE_EQ(cell->rootTopicBackView()->frame().height(), 44);
}

TEST_F(WeiboCardsTest, ForwardBoxTakesTheGradeLook)
{
    const QList<std::pair<qint64, QString>> rows{{19, u"card_forwardrect.png"_s}, {20, u"dcard_forwardrect_1.png"_s},
                                                 {50, u"dcard_forwardrect_2.png"_s}, {90, u"dcard_forwardrect_3.png"_s}};
    auto cell = makeCell<ForwardTextWeiboCell>(ForwardTextWeiboCell::kReuseIdentifier);
    for (const auto& [praises, image] : rows) {
        SCOPED_TRACE(praises);
        cell->drawCellWithData(QVariant::fromValue(forward(QVariantMap{{u"tid"_s, 20}}, {{u"praises"_s, praises}})));
        const UIImage expected =
            UIImage::imageNamed(image).stretchableImageWithLeftCapWidth(weibo_quoted_box::kLeftCap, weibo_quoted_box::kTopCap);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(cell->rootTopicBackView()->image().image(), expected.image());
    }
}

TEST_F(WeiboCardsTest, ForwardWithPicturesShowsTheRootsGridInTheBox)
{
    auto cell = makeCell<ForwardPictureWeiboCell>(ForwardPictureWeiboCell::kReuseIdentifier);
    QList<qsizetype> tapped;
    cell->onMultiPicViewClick = [&](MultiPicView* view, qsizetype index) {
        EXPECT_EQ(view, cell->rootMultiView());
        tapped << index;
    };
    for (const qint64 location : {qint64(TextWeiboCell::FriendCircle), qint64(TextWeiboCell::Detail)}) {
        SCOPED_TRACE(location);
        cell->setCellLocation(location);
        cell->drawCellWithData(QVariant::fromValue(forward(QVariantMap{{u"tid"_s, 20}, {u"image"_s, pictures(3)}})));
        const QRectF box = cell->rootTopicBackView()->frame();
        const QRectF text = cell->rootTopicContent()->frame();
        const QRectF grid = cell->rootMultiView()->frame();
        EXPECT_EQ(cell->rootMultiView()->getPicViewArray().size(), 3);
        EXPECT_EQ(grid.topLeft(), QPointF(text.left(), text.bottom() + 10));
        EXPECT_DOUBLE_EQ(grid.width(), location == TextWeiboCell::Detail ? box.width() - 18 : box.width() - text.left());
        EXPECT_DOUBLE_EQ(box.height(), std::max(text.height(), 16.0) + 28 + grid.height() + 10);
        EXPECT_TRUE(cell->contentMultiView()->getPicViewArray().isEmpty()) << "the forwarder's own grid stays empty";
    }
    cell->multiPicView(cell->rootMultiView(), 2);
    EXPECT_EQ(tapped, (QList<qsizetype>{2}));
}

TEST_F(WeiboCardsTest, RankingCardShowsUpToFourAvatarsBelowTheCard)
{
    struct Row {
        QString ids;
        qsizetype shown;
    };
    const QList<Row> rows{{u"1,2,3,4,5"_s, 4}, {u"31"_s, 1}};
    auto cell = makeCell<SpecialWeiboCell>(SpecialWeiboCell::kReuseIdentifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ids.toStdString());
        const double height = cell->cellHeightForWeiboCell(
            QVariant::fromValue(topic({{u"category"_s, u"u_rank"_s}, {u"extra_id"_s, row.ids}, {u"content"_s, u"本周排行"_s}})));
        ASSERT_EQ(cell->imageViewArr().size(), row.shown);
        const double strip = cell->rankMultiView()->frame().width();
        EXPECT_DOUBLE_EQ(strip, kCardWidth - 4.4);
        const double gap = std::floor((strip - 220) / 5);
        for (qsizetype i = 0; i < row.shown; ++i)
            EXPECT_EQ(cell->imageViewArr()[i]->frame(), QRectF(gap + (gap + 55) * double(i), 10, 55, 50));
        EXPECT_EQ(avatarUid(cell->imageViewArr().first()), row.ids.section(u',', 0, 0).toULongLong());
        EXPECT_EQ(cell->rankMultiView()->subviews().size(), row.shown) << "the strip drops its old pictures";
        // The strip starts 5 above the card's bottom and hangs 65 below it; no gap is added.
        EXPECT_DOUBLE_EQ(cell->rankMultiView()->frame().top(), cell->topicBackView()->frame().height() - 5);
        EXPECT_DOUBLE_EQ(height, cell->rankMultiView()->frame().bottom());
    }
    // An empty text keeps a 16-point view while the card grows by the text alone.
    cell->drawCellWithData(QVariant::fromValue(topic({{u"category"_s, u"u_rank"_s}, {u"content"_s, QString()}})));
    EXPECT_DOUBLE_EQ(cell->documentView()->frame().height(), 16);
    EXPECT_DOUBLE_EQ(cell->topicBackView()->frame().height(), 44 + 10 + 10);
    EXPECT_FALSE(cell->faceImageView()->isUserInteractionEnabled());
    EXPECT_FALSE(cell->documentView()->isUserInteractionEnabled());
}

TEST_F(WeiboCardsTest, BottomBarButtonDrawsItsIconAtAFixedRect)
{
    WeiboBottomButton button;
    for (const QRectF& content : {QRectF(0, 0, 100, 40), QRectF(5, 5, 10, 10)})
        EXPECT_EQ(button.imageRectForContentRect(content), QRectF(30, 9, 14, 14));
}

namespace {

struct GalleryRow {
    std::unique_ptr<BaseWeiboCell> cell;
    YbQXEntpWeiboV2TopicPtr topic;
};

// The cards stacked as the timeline shows them, saved as one screen of the gallery.
void saveCards(WeiboCardStage& stage, std::vector<GalleryRow> rows, const QString& name)
{
    UIView list(QRectF(0, 0, 320, 568));
    list.setBackgroundColor(QColor(QStringLiteral("#e6e6e6")));
    double y = 0;
    for (GalleryRow& row : rows) {
        if (auto* card = dynamic_cast<TextWeiboCell*>(row.cell.get()))
            card->setCellLocation(TextWeiboCell::FriendCircle);
        const double height = row.cell->cellHeightForWeiboCell(QVariant::fromValue(row.topic));
        row.cell->setFrame(QRectF(0, y, 320, height));
        list.addSubview(row.cell.get());
        y += height;
    }
    stage.window->addSubview(&list);
    // The link buttons are placed once the text has been drawn.
    stage.window->repaint();
    QCoreApplication::processEvents();
    saveGalleryImage(name);
    for (GalleryRow& row : rows)
        row.cell->removeFromSuperview();
    list.removeFromSuperview();
}

} // namespace

TEST_F(WeiboCardsTest, GalleryOfCards)
{
    std::vector<GalleryRow> first;
    first.push_back({makeCell<TextWeiboCell>(TextWeiboCell::kReuseIdentifier),
                     topic({{u"content"_s, u"今天的 #春游# 真开心[小脸]，和 <M 42>@小明</M> 一起 http://example.com"_s},
                            {u"glances"_s, 1200}, {u"praises"_s, 55}, {u"replys"_s, 3}, {u"forwards"_s, 120}, {u"praised"_s, 1}})});
    first.push_back({makeCell<PictureWeiboCell>(PictureWeiboCell::kReuseIdentifier), topic({{u"content"_s, u"四张照片"_s}, {u"image"_s, pictures(4)}})});
    first.push_back({makeCell<ForwardTextWeiboCell>(ForwardTextWeiboCell::kReuseIdentifier),
                     forward(QVariantMap{{u"tid"_s, 20}, {u"content"_s, u"被转发的原文"_s}}, {{u"praises"_s, 20}})});
    first.push_back({makeCell<ForwardTextWeiboCell>(ForwardTextWeiboCell::kReuseIdentifier), forward(std::nullopt)});
    saveCards(*stage, std::move(first), u"weibo_cards.png"_s);

    std::vector<GalleryRow> second;
    second.push_back({makeCell<PictureWeiboCell>(PictureWeiboCell::kReuseIdentifier), topic({{u"content"_s, u"一张照片"_s}, {u"image"_s, pictures(1)}})});
    second.push_back({makeCell<PictureWeiboCell>(PictureWeiboCell::kReuseIdentifier),
                      topic({{u"content"_s, u"九张照片"_s}, {u"image"_s, pictures(9)}, {u"praises"_s, 95}})});
    second.push_back({makeCell<ForwardPictureWeiboCell>(ForwardPictureWeiboCell::kReuseIdentifier),
                      forward(QVariantMap{{u"tid"_s, 21}, {u"content"_s, u"带图的原文"_s}, {u"image"_s, pictures(2)}})});
    second.push_back({makeCell<SpecialWeiboCell>(SpecialWeiboCell::kReuseIdentifier),
                      topic({{u"category"_s, u"u_rank"_s}, {u"extra_id"_s, u"1,2,3,4,5"_s}, {u"content"_s, u"本周鲜花榜出炉"_s}})});
    saveCards(*stage, std::move(second), u"weibo_cards_pictures.png"_s);
}
