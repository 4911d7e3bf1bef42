// The post cards of the square's lists: the foot's counts and styles, picture sizes read from
// file names, the author line's name width, the comment rows (name cut, picture tag), the
// card's height and layout for 0 to 3 comments, the more-comments row and the subscribed
// card's tab; with the gallery pictures of a card and of two subscribed cards.
#include "PostCardFixtures.h"

#include "square/model/PostInfo.h"
#include "square/view/HotPostCell.h"
#include "square/view/PostCommentSubCell.h"
#include "square/view/PostCommentSubView.h"
#include "square/view/PostContentSubCell.h"
#include "square/view/PostGetMoreCommentSubCell.h"
#include "square/view/PostInfoSubCell.h"
#include "square/view/PostListBaseCell.h"
#include "square/view/PostListBottomSubCell.h"
#include "square/view/SubscribeCell.h"

#include "weibo/core/WeiboImage.h"

#include "richtext/STElement.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "testsupport/Wait.h"

#include "uikittest/UIKitTestSupport.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace post_card_fixtures;

namespace {

constexpr qreal kCardWidth = 320 - 14; // the sub-cells' width in a 320-point cell

class PostCardsTest : public uikittest::UIKitTest {
protected:
    static void SetUpTestSuite() { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }

    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override
    {
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }

    template<typename Cell>
    Cell* makeCard(const QString& identifier)
    {
        return ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, identifier);
    }

    // Places a drawn card in the window at `top` with its measured height.
    template<typename Cell>
    qreal showCard(Cell* cell, const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentInfo>>& comments,
                   qreal top)
    {
        const double height = cell->calculateCellHeightWithPostInfo(post, comments);
        cell->setFrame(QRectF(0, top, 320, height));
        cell->contentView()->setFrame(QRectF(0, 0, 320, height));
        cell->drawCellWithPostInfo(post, comments, false);
        window->addSubview(cell);
        return top + height;
    }
};

TEST(PostCountTextTest, CountsInWanAndYiAreCutNotRounded)
{
    const struct {
        quint64 count;
        QString text;
    } cases[] = {
        {0, u"0"_s},
        {9'999, u"9999"_s},
        {10'000, u"1万"_s},
        {10'999, u"1万"_s},
        {11'000, u"1.1万"_s},
        {12'345, u"1.2万"_s},
        {20'000, u"2万"_s},
        {99'999'999, u"9999.9万"_s},
        {100'000'000, u"1亿"_s},
        {109'999'999, u"1亿"_s},
        {110'000'000, u"1.1亿"_s},
        {123'456'789, u"1.2亿"_s},
        {300'000'000, u"3亿"_s},
        {18'446'744'073'709'551'615ULL, u"184467440737.0亿"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PostListBottomSubCell::countConversion(c.count), c.text) << c.count;
}

TEST(PostPictureRecordTest, SizesComeFromTheFileName)
{
    const struct {
        QString url;
        double width;
        double height;
    } cases[] = {
        {u"http://img.example/show/file/fid/123"_s, 90, 90},
        {u"http://img.example/files/d41d8cd9_20480_640_480.jpg"_s, 640, 480},
        {u"http://img.example/files/d41d8cd9_20480_0300_200.png"_s, 300, 200},
        // One "_" only: the height, and no width.
        {u"http://img.example/files/photo_480.jpg"_s, 0, 480},
        // Parts that do not start with digits read as 0.
        {u"http://img.example/files/a_b_c.jpg"_s, 0, 0},
        // The whole address counts: a "_" in a folder name is read too.
        {u"http://img_host.example/files/photo.jpg"_s, 0, 0},
    };
    for (const auto& c : cases) {
        const auto picture = PostContentSubCell::getImageWithImageUrl(c.url);
        EXPECT_EQ(picture->image_width, c.width) << c.url.toStdString();
        EXPECT_EQ(picture->image_height, c.height) << c.url.toStdString();
        EXPECT_EQ(picture->image_big, c.url);
        EXPECT_EQ(picture->image_small, c.url);
    }
    const QVariantList pictures = PostContentSubCell::getImageArray({u"a/x_1_2_3.jpg"_s, u"b/y"_s});
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(zeb_modelCast<YbQXEntpWeiboV2Image>(pictures[1])->image_big, u"b/y"_s);
}

TEST_F(PostCardsTest, AuthorNameWidthInPlainAndHotLists)
{
    const QString longName = u"一个名字非常非常非常非常非常长的校园用户"_s;
    const QString shortName = u"小明"_s;
    auto* headView = new PostInfoSubCell(QRectF(0, 0, kCardWidth, PostInfoSubCell::getCellHeight()));
    window->addSubview(headView);
    PostInfoSubCell& head = *headView;
    const double labelWidth = kCardWidth - 57 - 9;
    ASSERT_GT(head.getLabelWidthWithText(longName), labelWidth);

    const struct {
        QString name;
        bool hot;
        double width;
    } cases[] = {
        {longName, false, kCardWidth - 48 - 18},
        {shortName, false, head.getLabelWidthWithText(shortName)},
        {longName, true, head.getLabelWidthWithText(longName)},
    };
    for (const auto& c : cases) {
        // Each case from a label of its full starting width.
        head.setNameWidth(labelWidth);
        head.drawCellWithPostInfo(makePost(1, c.name, u"正文"_s), c.hot);
        EXPECT_EQ(head.nameLabel()->frame().width(), c.width) << c.name.toStdString() << c.hot;
        EXPECT_EQ(head.nameWidth(), c.width);
        EXPECT_EQ(head.nameLabel()->text(), c.name);
    }

    quint64 opened = 0;
    head.jumpToUserHome = [&opened](quint64 uid) { opened = uid; };
    uikittest::tapView(head.nameLabel());
    advance(std::chrono::milliseconds(400));
    EXPECT_EQ(opened, 1001u);
}

TEST_F(PostCardsTest, FootStylesLayTheButtonsOutAndRouteTheManageTap)
{
    const qreal w = 300;
    const qreal h = PostListBottomSubCell::defaultHeight();
    const struct {
        qint64 style;
        QRectF manage, praise, comment;
        int authorTaps, adminTaps;
    } cases[] = {
        {0, QRectF(), QRectF(0, 0, w / 2, h), QRectF(w / 2, 0, w / 2, h), 0, 0},
        {1, QRectF(0, 0, w / 3, h), QRectF(w / 3, 0, w / 3, h), QRectF(2 * w / 3, 0, w / 3, h), 1, 0},
        {2, QRectF(0, 0, w / 3, h), QRectF(w / 3, 0, w / 3, h), QRectF(2 * w / 3, 0, w / 3, h), 0, 1},
    };
    for (const auto& c : cases) {
        PostListBottomSubCell foot(QRectF(0, 0, w, h), c.style);
        EXPECT_EQ(foot.manageButton()->frame(), c.manage) << c.style;
        EXPECT_EQ(foot.praiseButton()->frame(), c.praise) << c.style;
        EXPECT_EQ(foot.commentButton()->frame(), c.comment) << c.style;
        int authorTaps = 0;
        int adminTaps = 0;
        foot.landloadMangeBlock = [&authorTaps](quint64) { ++authorTaps; };
        foot.adminManageBlock = [&adminTaps](quint64) { ++adminTaps; };
        foot.onClickActionButton(); // no post yet: nothing
        foot.drawCellWithPost(makePost(7, u"a"_s, u"b"_s));
        foot.onClickActionButton();
        EXPECT_EQ(authorTaps, c.authorTaps) << c.style;
        EXPECT_EQ(adminTaps, c.adminTaps) << c.style;
    }
}

TEST_F(PostCardsTest, FootShowsCountsAndAsksForTheOtherPraiseState)
{
    PostListBottomSubCell foot(QRectF(0, 0, 300, 48));
    auto post = makePost(9, u"a"_s, u"b"_s);
    post->praiseNum = 110'000'000;
    post->commentNum = 10'999;
    post->isPraised = true;
    foot.drawCellWithPost(post);
    EXPECT_EQ(foot.praiseButton()->titleForState(UIControlStateFlag::Normal), u"1.1亿"_s);
    EXPECT_EQ(foot.commentButton()->titleForState(UIControlStateFlag::Normal), u"1万"_s);
    EXPECT_EQ(foot.praiseButton()->titleColorForState(UIControlStateFlag::Normal), QColor(u"#f07561"_s));

    std::optional<std::pair<quint64, bool>> asked;
    foot.praiseBlock = [&asked](quint64 id, bool praised) { asked = {id, praised}; };
    foot.onClickPraiseButton();
    ASSERT_TRUE(asked);
    EXPECT_EQ(*asked, std::make_pair(quint64(9), false));

    foot.changePraseImage(false);
    EXPECT_FALSE(post->isPraised);
    EXPECT_EQ(foot.praiseButton()->titleColorForState(UIControlStateFlag::Normal), QColor(u"#959595"_s));
    post->commentNum = 4;
    foot.changeCommentCount();
    EXPECT_EQ(foot.commentButton()->titleForState(UIControlStateFlag::Normal), u"4"_s);
}

TEST_F(PostCardsTest, CommentRowCutsTheNameAndTagsACopyOnce)
{
    PostCommentSubView row(QRectF(0, 12, kCardWidth, 0));
    const auto plain = makeComment(1, u"阿"_s, u"短评"_s);
    row.drawCellWithCommentInfo(plain);
    EXPECT_EQ(row.nameButton()->frame().width(), row.getLabelWidthWithText(u"阿"_s));
    EXPECT_EQ(row.documentView()->document(), plain->document());
    EXPECT_EQ(row.calculateCellHeightWithCommentInfo(plain), plain->document()->size().height() + 27);

    const QString longName = QString(40, u'长');
    ASSERT_GT(row.getLabelWidthWithText(longName), kCardWidth - 60);
    const auto withPictures = makeComment(2, longName, u"看图"_s, QStringList{u"http://img/x_1_2_3.jpg"_s});
    const qsizetype ownElements = withPictures->document()->childElements().size();
    for (int shown = 0; shown < 3; ++shown) {
        row.drawCellWithCommentInfo(withPictures);
        row.calculateCellHeightWithCommentInfo(withPictures);
    }
    EXPECT_EQ(row.nameButton()->frame(), QRectF(47.5, 10, kCardWidth - 60, 12));
    EXPECT_EQ(row.nameButton()->titleLabel()->lineBreakMode(), NSLineBreakMode::ByTruncatingTail);

    const STDocumentPtr shownDocument = row.documentView()->document();
    ASSERT_TRUE(shownDocument);
    EXPECT_NE(shownDocument, withPictures->document());
    EXPECT_EQ(withPictures->document()->childElements().size(), ownElements);
    ASSERT_EQ(shownDocument->childElements().size(), ownElements + 1);
    const auto tag = std::dynamic_pointer_cast<STImageElement>(shownDocument->childElements().constLast());
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->imageName(), PostCommentSubView::kPictureTagImage);
    EXPECT_EQ(row.calculateCellHeightWithCommentInfo(withPictures), shownDocument->size().height() + 27);

    // A comment made from a forum reply has no picture list: no tag.
    const auto fromReply = makeComment(3, u"乙"_s, u"回复"_s, std::nullopt);
    row.drawCellWithCommentInfo(fromReply);
    EXPECT_EQ(row.documentView()->document(), fromReply->document());
}

TEST_F(PostCardsTest, CardHeightAndLayoutForZeroToThreeComments)
{
    auto* cell = makeCard<PostListBaseCell>(u"PostListBaseCell"_s);
    std::unique_ptr<PostListBaseCell> owner(cell);
    const auto post = makePost(5, u"作者"_s, u"第一行的内容很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长"_s,
                               {u"http://img/a_1_640_480.jpg"_s, u"http://img/b_1_480_640.jpg"_s});
    const QList<std::shared_ptr<CommentInfo>> all{makeComment(1, u"甲"_s, u"第一条回帖"_s),
                                                  makeComment(2, u"乙"_s, u"第二条回帖\n换行"_s),
                                                  makeComment(3, u"丙"_s, u"第三条"_s)};

    // The body: the two-line text, the grid and 11 points.
    PostContentSubCell body(QRectF(0, 0, kCardWidth, 0));
    const double content = body.calculateCellHeightWithPostInfo(post);
    EXPECT_EQ(post->document()->numberOfLines, 2u);
    EXPECT_EQ(content, post->document()->size().height() + 11 +
                           MultiPicView::calMultiPicViewHeightWithImageList(
                               PostContentSubCell::getImageArray(post->imageURLs), false, false, 0, 90, 10));
    PostCommentSubView measure(QRectF(0, 12, kCardWidth, 0));
    const double h0 = measure.calculateCellHeightWithCommentInfo(all[0]);
    const double h1 = measure.calculateCellHeightWithCommentInfo(all[1]);

    const struct {
        qsizetype comments;
        double commentArea;
        bool more;
    } cases[] = {
        {0, 0, false},
        {1, 12 + h0 + 10, false},
        {2, 12 + h0 + 5 + h1 + 10, true},
        {3, 12 + h0 + 5 + h1 + 10, true},
    };
    for (const auto& c : cases) {
        const QList<std::shared_ptr<CommentInfo>> comments = all.first(c.comments);
        const double more = c.more ? 40 : 0;
        const double height = cell->calculateCellHeightWithPostInfo(post, comments);
        EXPECT_DOUBLE_EQ(height, 9 + 48 + 11 + content + 5 + c.commentArea + more + 48) << c.comments;

        cell->drawCellWithPostInfo(post, comments, false);
        EXPECT_EQ(cell->contentSubCell()->frame(), QRectF(2, 59, kCardWidth, content));
        EXPECT_EQ(cell->commentSubCell()->frame(), QRectF(2, 59 + content + 5, kCardWidth, c.commentArea));
        EXPECT_EQ(cell->getMoreSubCell()->isHidden(), !c.more) << c.comments;
        const qreal barTop = 59 + content + 5 + c.commentArea + more;
        EXPECT_EQ(cell->bottomSubCell()->frame().top(), barTop) << c.comments;
        EXPECT_EQ(cell->bottomSubCell()->style(), PostListBottomSubCell::Plain);
        const auto& rows = cell->commentSubCell()->commentViewArray();
        EXPECT_EQ(rows[0]->isHidden(), c.comments < 1);
        EXPECT_EQ(rows[1]->isHidden(), c.comments < 2);
        if (c.comments >= 2) {
            EXPECT_EQ(rows[1]->commentInfo(), all[1]);
        }
        EXPECT_EQ(cell->getMoreSubCell()->comments, comments);
    }
    // A repeat pass lays nothing out again: the body's and the comments' layouts are kept.
    const auto frame = post->document()->frame();
    const auto commentFrame = all[0]->document()->frame();
    cell->calculateCellHeightWithPostInfo(post, all);
    EXPECT_EQ(post->document()->frame(), frame);
    EXPECT_EQ(all[0]->document()->frame(), commentFrame);
}

TEST_F(PostCardsTest, MoreCommentsRowOpensOnlyWithABlockAndAPost)
{
    PostGetMoreCommentSubCell row(QRectF(0, 0, kCardWidth, 40));
    EXPECT_EQ(row.getMoreLabel()->text(), u"查看更多回帖"_s);
    EXPECT_EQ(row.getMoreLabel()->frame(), QRectF(0, 10, kCardWidth / 2 + 40, 20));
    int opened = 0;
    row.buttonClicked(); // neither
    row.jumpToMoreCommentBlock = [&opened](const std::shared_ptr<PostInfo>& post,
                                           const QList<std::shared_ptr<CommentInfo>>& comments) {
        ++opened;
        EXPECT_EQ(post->postId, 4u);
        EXPECT_EQ(comments.size(), 2);
    };
    row.buttonClicked(); // no post drawn yet
    EXPECT_EQ(opened, 0);
    row.postInfo = makePost(4, u"a"_s, u"b"_s);
    row.comments = {makeComment(1, u"a"_s, u"b"_s), makeComment(2, u"c"_s, u"d"_s)};
    row.buttonClicked();
    EXPECT_EQ(opened, 1);
}

TEST_F(PostCardsTest, SubscribedCardTabByScopeAndTwentyPointsTaller)
{
    auto* plain = makeCard<PostListBaseCell>(u"PostListBaseCell"_s);
    std::unique_ptr<PostListBaseCell> plainOwner(plain);
    auto* tabbed = makeCard<SubscribeCell>(SubscribeCell::kReuseIdentifier);
    std::unique_ptr<SubscribeCell> tabbedOwner(tabbed);
    const auto post = makePost(8, u"作者"_s, u"内容"_s);
    post->scope->scopeId = 77;
    post->scope->name = u"摄影小组"_s;

    EXPECT_EQ(tabbed->calculateCellHeightWithPostInfo(post, {}), plain->calculateCellHeightWithPostInfo(post, {}) + 20);
    EXPECT_EQ(tabbed->cellBackImageView()->frame().top(), 29);

    const struct {
        qint64 type;
        qreal tabX;
    } cases[] = {{ScopeInfo::TypeTeam, 0}, {ScopeInfo::TypeCommunity, 5}};
    for (const auto& c : cases) {
        post->scope->type = c.type;
        tabbed->drawCellWithPostInfo(post, {}, false);
        EXPECT_EQ(tabbed->groupButton()->frame(), QRectF(c.tabX, 12, 315, 20)) << c.type;
        EXPECT_EQ(tabbed->groupButton()->titleForState(UIControlStateFlag::Normal), u"摄影小组"_s);
    }
    std::shared_ptr<ScopeInfo> opened;
    tabbed->jumpToGroupBlock = [&opened](const std::shared_ptr<ScopeInfo>& scope) { opened = scope; };
    tabbed->groupButtonClick();
    EXPECT_EQ(opened, post->scope);
}

TEST_F(PostCardsTest, HotRowShowsItsHeatRanksTheFirstTenAndNarrowsALongName)
{
    struct Case {
        qint64 rank;
        bool badge;
    };
    const Case cases[] = {{1, true}, {10, true}, {11, false}, {25, false}};
    const QString longName = u"一个非常非常非常非常非常非常长的名字"_s;
    auto* plain = makeCard<SubscribeCell>(SubscribeCell::kReuseIdentifier);
    std::unique_ptr<SubscribeCell> plainOwner(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        auto* cell = makeCard<HotPostCell>(HotPostCell::kReuseIdentifier);
        std::unique_ptr<HotPostCell> owner(cell);
        auto hot = std::make_shared<HotPostWithComment>();
        hot->post = makePost(1, longName, u"正文"_s);
        hot->comments = {makeComment(1, u"路人甲"_s, u"好帖"_s)};
        hot->heat = 12.36;
        EXPECT_EQ(cell->calculateCellHeightWithHotPost(hot), plain->calculateCellHeightWithPostInfo(hot->post, hot->comments))
            << "heat and badge take no height";
        cell->drawCellWithHotPost(hot, c.rank);

        EXPECT_EQ(cell->heatLabel()->text(), u"12.4C"_s);
        EXPECT_EQ(cell->rankImageView()->isHidden(), !c.badge);
        EXPECT_EQ(cell->rankLabel()->isHidden(), !c.badge);
        if (c.badge) {
            EXPECT_EQ(cell->rankLabel()->text(), QString::number(c.rank));
        }

        // The name stops where the heat still fits before the badge, or before the line's end.
        const QRectF line = cell->userInfoSubCell()->bounds();
        const QRectF name = cell->userInfoSubCell()->nameLabel()->frame();
        const QRectF flame = cell->heatImageView()->frame();
        const QRectF heat = cell->heatLabel()->frame();
        const qreal limit = c.badge ? line.right() - 43 - 17 : line.right() - 32;
        EXPECT_DOUBLE_EQ(name.right(), limit - heat.width() - 6);
        EXPECT_EQ(flame.left(), name.right());
        EXPECT_EQ(heat.left(), flame.right() + 5);
        if (c.badge) {
            EXPECT_LE(heat.right(), cell->rankImageView()->frame().left()) << "the heat stays clear of the badge";
        }
        EXPECT_LE(heat.right(), line.right());
    }

    // A short name keeps its own width.
    auto* cell = makeCard<HotPostCell>(HotPostCell::kReuseIdentifier);
    std::unique_ptr<HotPostCell> owner(cell);
    auto hot = std::make_shared<HotPostWithComment>();
    hot->post = makePost(2, u"Tom"_s, u"正文"_s);
    cell->drawCellWithHotPost(hot, 1);
    EXPECT_EQ(cell->userInfoSubCell()->nameLabel()->frame().width(), cell->userInfoSubCell()->getLabelWidthWithText(u"Tom"_s));
}

TEST_F(PostCardsTest, GalleryCardWithTwoComments)
{
    const auto post = makePost(1, u"林小雨"_s, u"周末去图书馆自习的同学有吗？<M 42>@王老师</M> 说三楼新开了讨论区，还有咖啡 http://lib.example.edu/news"_s,
                               {u"http://img/a_1_640_480.jpg"_s, u"http://img/b_1_480_640.jpg"_s, u"http://img/c_1_600_600.jpg"_s});
    post->praiseNum = 10'999;
    post->commentNum = 12;
    post->isPraised = true;
    const QList<std::shared_ptr<CommentInfo>> comments{
        makeComment(1, u"陈同学"_s, u"我也去！三楼靠窗的位置最好"_s, QStringList{u"http://img/x_1_2_3.jpg"_s}),
        makeComment(2, u"Tom"_s, u"同去同去[小脸] 见 www.example.com"_s)};
    auto* cell = makeCard<PostListBaseCell>(u"PostListBaseCell"_s);
    const qreal bottom = showCard(cell, post, comments, 20);
    ASSERT_LE(bottom, 568);

    const QImage shot = galleryShot(u"square_post_card.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
    // The picture tag and the link's button sit over the comments' text once the queue ran.
    const auto& rows = cell->commentSubCell()->commentViewArray();
    EXPECT_EQ(rows[0]->documentView()->subviews().size(), 1);
    EXPECT_EQ(rows[1]->documentView()->subviews().size(), 1);
    // The card is white, the comment area its light grey.
    EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(shot, QPointF(160, 30)), Qt::white));
    const QPointF inCommentArea = cell->commentSubCell()->convertPointToView(QPointF(300, 4), window.get());
    EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(shot, inCommentArea), QColor(u"#f9f9f9"_s)));
}

TEST_F(PostCardsTest, GallerySubscribedCardsOfATeamAndACommunity)
{
    qreal bottom = 20;
    for (const qint64 type : {qint64(ScopeInfo::TypeTeam), qint64(ScopeInfo::TypeCommunity)}) {
        auto scoped = makePost(10 + type, type == ScopeInfo::TypeTeam ? u"小组成员"_s : u"社团成员"_s,
                               u"一条订阅的帖子，写得长一些就会在第二行结束时被截断，后面的文字不再显示出来，只留两行给列表"_s);
        scoped->scope->type = type;
        scoped->scope->name = type == ScopeInfo::TypeTeam ? u"摄影小组"_s : u"街舞社"_s;
        bottom = showCard(makeCard<SubscribeCell>(SubscribeCell::kReuseIdentifier), scoped,
                          {makeComment(1, u"路人甲"_s, u"好帖"_s)}, bottom);
    }
    ASSERT_LE(bottom, 568);
    const QImage shot = galleryShot(u"square_subscribe_cells.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
}

} // namespace
