// The detail page's rows and widgets drawn offscreen: the comment and forward rows' heights and
// taps, the praiser rows, the list header's counts and marker, the empty rows and the bar.
#include "WeiboCardSupport.h"

#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/view/WeiboBottomButton.h"
#include "weibo/view/WeiboBottomView.h"
#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboDeatilCommentCell.h"
#include "weibo/view/WeiboDetailPraiseCell.h"
#include "weibo/view/WeiboEmptyCell.h"
#include "weibo/view/WeiboSectionHeaderView.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STLinkButton.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace weibo_cards;

namespace {

YbQXEntpWeiboV2UserPtr praiser(quint64 uid, const QString& name)
{
    auto user = std::make_shared<YbQXEntpWeiboV2User>();
    user->uid = uid;
    user->nickname = name;
    return user;
}

YbQXEntpWeiboV2ReplyPtr comment(qint64 rid, const QString& content, const QString& name = u"李娜"_s)
{
    return YbQXEntpWeiboV2Reply::initWithDictionary(
        QVariantMap{{u"rid"_s, rid},
                    {u"content"_s, content},
                    {u"post_time"_s, platform::Clock::shared().now().toSecsSinceEpoch()},
                    {u"from_string"_s, u"网页"_s},
                    {u"user"_s, QVariantMap{{u"uid"_s, kAuthorUid}, {u"nickname"_s, name}}}});
}

class CommentRowDelegate : public WeiboDetailCommentCellDelegate {
public:
    void topicButtonDidClick(WeiboDeatilCommentCell*, const std::shared_ptr<STTopicElement>& element) override
    {
        calls << u"topic:"_s + element->topic;
    }
    void atFriendButtonDidClick(WeiboDeatilCommentCell*, const std::shared_ptr<STAtFriendElement>& element) override
    {
        calls << u"at:"_s + element->friendId;
    }
    void linkButtonDidClick(WeiboDeatilCommentCell*, const std::shared_ptr<STLinkElement>& element) override
    {
        calls << u"link:"_s + element->linkText;
    }
    QStringList calls;
};

class WeiboDetailRowsTest : public ::testing::Test {
protected:
    void SetUp() override { stage = std::make_unique<WeiboCardStage>(); }
    void TearDown() override { stage.reset(); }

    std::unique_ptr<WeiboCardStage> stage;
};

QString lastElementText(const STDocumentPtr& document)
{
    return document && !document->childElements().isEmpty() ? document->childElements().last()->text() : QString();
}

} // namespace

TEST_F(WeiboDetailRowsTest, CommentRowLiesTwelveBelowTheLowerOfAvatarAndTimeNeverUnder59)
{
    struct Row {
        QString name;
        QString content;
    };
    const QList<Row> rows{
        {u"no text"_s, QString()},
        {u"one line"_s, u"好"_s},
        {u"several lines"_s, QString(u"很长的评论"_s).repeated(30)},
        {u"smiley and link"_s, u"[小脸] 看 http://example.com/a"_s},
    };
    WeiboDeatilCommentCell cell(UITableViewCellStyle::Default, WeiboDeatilCommentCell::kReuseIdentifier);
    double previous = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const double height = cell.initCellWithDataReply(comment(31, row.content), nullptr, false);
        const double timeBottom = std::floor(cell.timeLabel()->frame().bottom());
        EXPECT_DOUBLE_EQ(height, std::max(46.0, timeBottom) + 12 + 1);
        EXPECT_GE(height, WeiboDeatilCommentCell::kMinimumHeight);
        EXPECT_EQ(cell.horizontalPartline()->frame(), QRectF(8, height - 1, 320 - 16, 1));
        EXPECT_EQ(cell.bkgView()->frame(), QRectF(5, 0, 310, height));
        EXPECT_DOUBLE_EQ(cell.frame().height(), height);
        EXPECT_DOUBLE_EQ(cell.stContentView()->frame().left(), 61);
        EXPECT_DOUBLE_EQ(cell.stContentView()->frame().width(), 320 - 94);
        EXPECT_DOUBLE_EQ(cell.timeLabel()->frame().top(), std::floor(cell.stContentView()->frame().bottom()));
        EXPECT_EQ(cell.nameLabel()->frame().topLeft(), QPointF(61, 12));
        EXPECT_EQ(cell.replyButton()->frame(), QRectF(290, 12, 13, 13));
        EXPECT_EQ(cell.entryId(), 31);
        EXPECT_TRUE(cell.isReply());
        // The measuring call answers the same height as the filling one.
        EXPECT_DOUBLE_EQ(cell.cellHeightForWeiboCell(comment(31, row.content), nullptr), height);
        if (row.name == u"several lines"_s)
            EXPECT_GT(height, previous);
        previous = height;
    }
}

TEST_F(WeiboDetailRowsTest, AForwardWithAnArticleIsParsedLongAndACommentNever)
{
    struct Row {
        QString name;
        YbQXEntpWeiboV2ReplyPtr reply;
        YbQXEntpWeiboV2TopicPtr topic;
        bool long_;
    };
    const QList<Row> rows{
        {u"forward with an article"_s, nullptr, topic({{u"tid"_s, 40}, {u"content"_s, u"长文"_s}, {u"article"_s, u"正文"_s}}), true},
        {u"plain forward"_s, nullptr, topic({{u"tid"_s, 41}, {u"content"_s, u"短文"_s}}), false},
        {u"comment"_s, comment(42, u"评论"_s), topic({{u"article"_s, u"正文"_s}}), false},
    };
    WeiboDeatilCommentCell cell(UITableViewCellStyle::Default, WeiboDeatilCommentCell::kReuseIdentifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        cell.initCellWithDataReply(row.reply, row.topic, false);
        EXPECT_EQ(lastElementText(cell.stContentView()->document()) == YbQXEntpWeiboV2Friends::kContinueReading, row.long_);
        EXPECT_EQ(cell.isReply(), row.reply != nullptr);
        EXPECT_EQ(cell.entryId(), row.reply ? row.reply->rid : qint64(row.topic->tid));
    }
}

TEST_F(WeiboDetailRowsTest, ARecordLaidOutWiderElsewhereGetsItsOwnDocument)
{
    const YbQXEntpWeiboV2TopicPtr forward = topic({{u"content"_s, QString(u"转发的文字"_s).repeated(20)}});
    weibo_card_text::layout(*forward->document, 292);
    WeiboDeatilCommentCell cell(UITableViewCellStyle::Default, WeiboDeatilCommentCell::kReuseIdentifier);
    const double height = cell.initCellWithDataReply(nullptr, forward, false);
    EXPECT_NE(cell.stContentView()->document(), forward->document);
    EXPECT_DOUBLE_EQ(forward->document->builder()->size().width(), 292);
    EXPECT_DOUBLE_EQ(cell.stContentView()->document()->builder()->size().width(), 226);

    const YbQXEntpWeiboV2TopicPtr fresh = topic({{u"content"_s, forward->content}});
    EXPECT_DOUBLE_EQ(cell.initCellWithDataReply(nullptr, fresh, false), height);
    EXPECT_EQ(cell.stContentView()->document(), fresh->document) << "an unlaid document is the record's own, kept laid out";
}

TEST_F(WeiboDetailRowsTest, TheLastRowHidesItsSeparatorOverTheBottomBackground)
{
    WeiboDeatilCommentCell commentRow(UITableViewCellStyle::Default, WeiboDeatilCommentCell::kReuseIdentifier);
    WeiboDetailPraiseCell praiserRow(UITableViewCellStyle::Default, WeiboDetailPraiseCell::kReuseIdentifier);
    for (const bool last : {false, true, false}) {
        SCOPED_TRACE(last);
        commentRow.initCellWithDataReply(comment(5, u"好"_s), nullptr, last);
        praiserRow.initDataWithYbQXPraise(praiser(8, u"赵六"_s), last);
        const UIImage expected = UIImage::imageNamed(last ? u"card_critic_bottom_bkg.png"_s : u"card_critic_bkg.png"_s);
        for (UIImageView* background : {commentRow.bkgView(), praiserRow.bkgView()})
            EXPECT_EQ(background->image().image(), expected.image());
        EXPECT_EQ(commentRow.horizontalPartline()->isHidden(), last);
        EXPECT_EQ(praiserRow.horizontalPartline()->isHidden(), last);
        EXPECT_EQ(commentRow.isLastCell(), last);
    }
}

TEST_F(WeiboDetailRowsTest, CommentRowReportsItsTaps)
{
    WeiboDeatilCommentCell cell(UITableViewCellStyle::Default, WeiboDeatilCommentCell::kReuseIdentifier);
    CommentRowDelegate delegate;
    cell.delegate = &delegate;
    QStringList taps;
    cell.didClickAvatar = [&taps](const YbQXEntpWeiboV2UserPtr& user) { taps << u"avatar:"_s + user->nickname; };
    cell.didClickReply = [&taps](const YbQXEntpWeiboV2ReplyPtr& reply) { taps << u"reply:"_s + QString::number(reply ? reply->rid : 0); };
    cell.clickNotLinkArea = [&taps](UIView*) { taps << u"text"_s; };
    cell.initCellWithDataReply(comment(77, u"看 #春游# 和 <M 42>@小明</M> [小脸] http://example.com/a"_s, u"孙七"_s), nullptr, false);

    cell.doClickPortrait();
    cell.doClickReply();
    cell.didClickAtNotLinkArea(cell.stContentView());
    EXPECT_EQ(taps, (QStringList{u"avatar:孙七"_s, u"reply:77"_s, u"text"_s}));

    std::vector<std::unique_ptr<UIView>> views;
    for (const STElementPtr& element : cell.stContentView()->document()->childElements()) {
        views.emplace_back(cell.viewForElement(element));
        if (auto* button = dynamic_cast<STLinkButton*>(views.back().get()))
            button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    }
    EXPECT_EQ(delegate.calls, (QStringList{u"topic:#春游#"_s, u"at:42"_s, u"link:http://example.com/a"_s}));
    auto* link = dynamic_cast<STLinkButton*>(views.back().get());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->titleForState(UIControlStateFlag::Normal), u"网页链接"_s);

    // A forward row has no comment to answer.
    taps.clear();
    cell.initCellWithDataReply(nullptr, topic({{u"tid"_s, 90}}), false);
    cell.doClickPortrait();
    cell.doClickReply();
    EXPECT_EQ(taps, (QStringList{u"avatar:李娜"_s, u"reply:0"_s}));
    cell.setHiddenReplyIcon(true);
    EXPECT_TRUE(cell.replyButton()->isHidden());
}

TEST_F(WeiboDetailRowsTest, PraiserRowIsSixtyHighWithTheNameBesideTheAvatar)
{
    WeiboDetailPraiseCell cell(UITableViewCellStyle::Default, WeiboDetailPraiseCell::kReuseIdentifier);
    YbQXEntpWeiboV2UserPtr tapped;
    cell.onAvatarClick = [&tapped](const YbQXEntpWeiboV2UserPtr& user) { tapped = user; };
    stage->window->addSubview(&cell);
    for (const QString& name : {u"周八"_s, QString(u"很长的名字"_s).repeated(10), QString()}) {
        const YbQXEntpWeiboV2UserPtr user = praiser(8, name);
        cell.initDataWithYbQXPraise(user, false);
        EXPECT_DOUBLE_EQ(WeiboDetailPraiseCell::cellHeightForWeiboCell(), 60);
        EXPECT_EQ(cell.headView()->frame(), QRectF(15, 10, 34, 34));
        EXPECT_EQ(cell.nameLabel()->frame(), QRectF(62, 0, 100, 60));
        EXPECT_EQ(cell.nameLabel()->text(), name);
        EXPECT_EQ(cell.bkgView()->frame(), QRectF(5, 0, 310, 60));
        uikittest::tapView(cell.headView());
        EXPECT_EQ(tapped, user);
    }
    cell.removeFromSuperview();
}

TEST_F(WeiboDetailRowsTest, HeaderShowsCountsOrTheirManyTextsWithTheRawCountForAccessibility)
{
    const QString forward = platform::localizedString(u"YbQXWeiboEditorViewController_define_kForwardTitle"_s);
    const QString commentTitle = platform::localizedString(u"YbQXWeiboEditorViewController_define_kCommentTitle"_s);
    const QString praise = platform::localizedString(u"CardWeiboTbCell_lb_Title_Assist"_s);
    struct Row {
        qint64 count;
        QString forwardText, commentText, praiseText;
    };
    const QList<Row> rows{
        {0, forward + u" 0"_s, commentTitle + u" 0"_s, praise + u" 0"_s},
        {99, forward + u" 99"_s, commentTitle + u" 99"_s, praise + u" 99"_s},
        {100, platform::localizedString(u"YbQXWeiboSectionHeaderView_lb_Text_Forward99"_s),
         platform::localizedString(u"YbQXWeiboSectionHeaderView_lb_Text_Comment99"_s),
         platform::localizedString(u"YbQXWeiboSectionHeaderView_lb_Text_Assist99"_s)},
        {12345, u"转发 99+"_s, u"评论 99+"_s, u"赞 99+"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        WeiboSectionHeaderView header;
        YbQXEntpWeiboV2SimpleMessage counts;
        counts.forwards = counts.replys = counts.praises = row.count;
        header.setDataWithWeiboTopic(counts, WeiboSectionHeaderView::Comments);
        EXPECT_EQ(header.forwardLabel()->text(), row.forwardText);
        EXPECT_EQ(header.commentLabel()->text(), row.commentText);
        EXPECT_EQ(header.praiseLabel()->text(), row.praiseText);
        for (UILabel* label : {header.forwardLabel(), header.commentLabel(), header.praiseLabel()})
            EXPECT_EQ(label->accessibleDescription(), QString::number(row.count));
    }
    WeiboSectionHeaderView fresh;
    EXPECT_EQ(fresh.frame(), QRectF(0, 0, 320, 49));
    EXPECT_EQ(fresh.praiseLabel()->text(), praise);
    EXPECT_EQ(fresh.forwardLabel()->accessibleName(), u"forwardLabel"_s);
}

TEST_F(WeiboDetailRowsTest, HeaderMarksTheCurrentTabAndATapMovesTheMarkerFirst)
{
    const QColor dark(94, 80, 67);
    const QColor light(187, 178, 169);
    struct Row {
        int tab;
        double markerX;
        QList<QColor> colors; // forward, comment, praise
    };
    const QList<Row> rows{
        {0, 32, {dark, light, light}},
        {1, 90, {light, dark, light}},
        {2, 285, {light, light, dark}},
        // Another number changes the texts only: the starting look stays.
        {3, 90, {light, dark, light}},
    };
    YbQXEntpWeiboV2SimpleMessage counts;
    counts.forwards = 4;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tab);
        WeiboSectionHeaderView header;
        header.setDataWithWeiboTopic(counts, row.tab);
        EXPECT_DOUBLE_EQ(header.tipView()->frame().left(), row.markerX);
        EXPECT_DOUBLE_EQ(header.tipView()->frame().bottom(), 49);
        EXPECT_EQ((QList<QColor>{header.forwardLabel()->textColor(), header.commentLabel()->textColor(), header.praiseLabel()->textColor()}),
                  row.colors);
        EXPECT_EQ(header.forwardLabel()->text(), platform::localizedString(u"YbQXWeiboEditorViewController_define_kForwardTitle"_s) + u" 4"_s);
    }

    WeiboSectionHeaderView header;
    stage->window->addSubview(&header);
    QList<double> markerAtBlock;
    header.chooseForwardCategory = [&] { markerAtBlock << header.tipView()->frame().left(); };
    header.chooseCommentCategory = [&] { markerAtBlock << header.tipView()->frame().left(); };
    uikittest::tapView(header.forwardButton());
    uikittest::tapView(header.commentButton());
    // No block for praise: the marker moves all the same.
    uikittest::tapView(header.praiseButton());
    EXPECT_EQ(markerAtBlock, (QList<double>{32, 90}));
    EXPECT_DOUBLE_EQ(header.tipView()->frame().left(), 285);
    EXPECT_EQ(header.praiseButton()->frame(), QRectF(251, 0, 64, 49));
    header.removeFromSuperview();
}

TEST_F(WeiboDetailRowsTest, EmptyRowShowsTheTabsPictureAndKeepsItForAnotherNumber)
{
    const QList<std::pair<int, QString>> rows{{0, u"card_empty_forward.png"_s}, {1, u"card_empty_comment.png"_s}, {2, u"card_empty_praise.png"_s}};
    for (const auto& [type, picture] : rows) {
        SCOPED_TRACE(type);
        WeiboEmptyCell cell(type, WeiboEmptyCell::kReuseIdentifier);
        EXPECT_EQ(cell.showImageView()->image().image(), UIImage::imageNamed(picture).image());
        cell.initDataWithType(3);
        EXPECT_EQ(cell.showImageView()->image().image(), UIImage::imageNamed(picture).image());
        EXPECT_EQ(cell.showImageView()->frame(), QRectF(100, 50, 120, 120));
        EXPECT_DOUBLE_EQ(WeiboEmptyCell::cellHeightForWeiboCell(), 240);
    }
    WeiboEmptyCell reused(1, WeiboEmptyCell::kReuseIdentifier);
    reused.initDataWithType(0);
    EXPECT_EQ(reused.showImageView()->image().image(), UIImage::imageNamed(u"card_empty_forward.png"_s).image());
}

TEST_F(WeiboDetailRowsTest, BarShowsThePraiseStateAndCallsItsBlocks)
{
    WeiboBottomView bar(QRectF(0, 568 - 44, 320, 44));
    stage->window->addSubview(&bar);
    const QList<std::pair<bool, QString>> states{{true, u"FriendCircle_praise_select.png"_s}, {false, u"FriendCircle_praise.png"_s}};
    for (const auto& [praised, image] : states) {
        bar.setPraised(praised);
        EXPECT_EQ(bar.praiseBtn()->imageForState(UIControlStateFlag::Normal).image(), UIImage::imageNamed(image).image());
    }
    EXPECT_EQ(bar.forwardBtn()->titleForState(UIControlStateFlag::Normal), u"转发"_s);
    EXPECT_EQ(bar.commentBtn()->titleForState(UIControlStateFlag::Normal), u"评论"_s);
    EXPECT_EQ(bar.praiseBtn()->titleForState(UIControlStateFlag::Normal), u"赞"_s);
    EXPECT_EQ(bar.commentBtn()->frame(), QRectF(113, 6, 92, 32));

    QStringList clicks;
    bar.clickForwardButton = [&clicks] { clicks << u"forward"_s; };
    bar.clickCommentButton = [&clicks] { clicks << u"comment"_s; };
    bar.clickPraiseButton = [&clicks] { clicks << u"praise"_s; };
    uikittest::tapView(bar.forwardBtn());
    uikittest::tapView(bar.commentBtn());
    uikittest::tapView(bar.praiseBtn());
    // A praise request running: the button takes no taps.
    bar.setPraisedButtonState(false);
    uikittest::tapView(bar.praiseBtn());
    bar.setPraisedButtonState(true);
    uikittest::tapView(bar.praiseBtn());
    EXPECT_EQ(clicks, (QStringList{u"forward"_s, u"comment"_s, u"praise"_s, u"praise"_s}));
    bar.removeFromSuperview();
}

TEST_F(WeiboDetailRowsTest, GalleryOfDetailRows)
{
    UIView page(QRectF(0, 0, 320, 568));
    page.setBackgroundColor(QColor(230, 230, 230));
    WeiboSectionHeaderView header;
    YbQXEntpWeiboV2SimpleMessage counts;
    counts.forwards = 3;
    counts.replys = 120;
    counts.praises = 42;
    header.setDataWithWeiboTopic(counts, WeiboSectionHeaderView::Comments);
    page.addSubview(&header);

    std::vector<std::unique_ptr<WeiboDeatilCommentCell>> comments;
    const QStringList texts{u"说得好 #春游# [小脸]"_s, u"回复 <M 42>@小明</M> 一起去吧，看看 http://example.com/a"_s,
                            QString(u"很长的一条评论，"_s).repeated(6)};
    double y = header.frame().bottom();
    for (int i = 0; i < texts.size(); ++i) {
        auto row = std::make_unique<WeiboDeatilCommentCell>(UITableViewCellStyle::Default, WeiboDeatilCommentCell::kReuseIdentifier);
        const double height = row->initCellWithDataReply(comment(100 + i, texts[i], i == 1 ? u"王芳"_s : u"李娜"_s), nullptr, i == texts.size() - 1);
        row->setFrame(QRectF(0, y, 320, height));
        page.addSubview(row.get());
        y += height;
        comments.push_back(std::move(row));
    }
    std::vector<std::unique_ptr<WeiboDetailPraiseCell>> praisers;
    for (int i = 0; i < 2; ++i) {
        auto row = std::make_unique<WeiboDetailPraiseCell>(UITableViewCellStyle::Default, WeiboDetailPraiseCell::kReuseIdentifier);
        row->initDataWithYbQXPraise(praiser(20 + quint64(i), i == 0 ? u"赵六"_s : u"周八"_s), i == 1);
        row->setFrame(QRectF(0, y + 10, 320, 60));
        page.addSubview(row.get());
        y += 60;
        praisers.push_back(std::move(row));
    }
    WeiboBottomView bar(QRectF(0, 568 - 44, 320, 44));
    bar.setPraised(true);
    page.addSubview(&bar);
    stage->window->addSubview(&page);
    stage->window->repaint();
    QCoreApplication::processEvents();
    saveGalleryImage(u"weibo_detail_rows.png"_s);

    for (auto& row : comments)
        row->removeFromSuperview();
    for (auto& row : praisers)
        row->removeFromSuperview();
    header.removeFromSuperview();
    bar.removeFromSuperview();

    std::vector<std::unique_ptr<WeiboEmptyCell>> empties;
    for (int type = 0; type < 3; ++type) {
        auto row = std::make_unique<WeiboEmptyCell>(type, WeiboEmptyCell::kReuseIdentifier);
        row->setFrame(QRectF(0, 5 + type * 185, 320, 240));
        page.addSubview(row.get());
        empties.push_back(std::move(row));
    }
    stage->window->repaint();
    QCoreApplication::processEvents();
    saveGalleryImage(u"weibo_detail_empty_rows.png"_s);
    for (auto& row : empties)
        row->removeFromSuperview();
    page.removeFromSuperview();
}
