// The post's own row on the post detail: its height from the text and the picture grid, where
// the header, text and grid go, and what its taps reach.
#include "square/controller/post_detail/PostDetailContentCellHandler.h"
#include "square/model/PostInfo.h"
#include "square/model/SquareScopeRecords.h"
#include "square/view/PostDetailContentCell.h"
#include "square/view/PostDocumentLayout.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<PostInfo> detailPost(const QString& text, int pictures, const QString& nickname = u"李老师"_s, quint64 uid = 42)
{
    auto post = std::make_shared<PostInfo>();
    post->postId = 7;
    post->setArticle(text);
    for (int i = 0; i < pictures; ++i)
        post->imageURLs << u"http://127.0.0.1/pic_%1.jpg"_s.arg(i);
    post->user = std::make_shared<SquareUserInfo>();
    post->user->uid = uid;
    post->user->nickname = nickname;
    post->scope = std::make_shared<ScopeInfo>();
    return post;
}

PostDetailContentCell* detailCell()
{
    return ZqBaseTableViewCell::create<PostDetailContentCell>(UITableViewCellStyle::Default, PostDetailContentCell::kReuseIdentifier);
}

TEST(PostDetailContentCellTest, TheRowIsTheTextPlus84AndTheGridPlus8)
{
    const QString text = u"周末去鼓浪屿写生，有一起的同学吗？带上画板和水彩，下午两点在轮渡码头集合。"_s;
    struct Case {
        const char* what;
        QString text;
        int pictures;
        double gridAndGap;
    };
    for (const Case& c : {Case{"text only", text, 0, 0}, Case{"four pictures: two rows of two", text, 4, 2 * 90 + 10 + 8},
                          Case{"one picture", text, 1, 90 + 8}, Case{"nine pictures: three rows", text, 9, 3 * 90 + 2 * 10 + 8},
                          Case{"pictures without text", QString(), 2, 90 + 8}}) {
        SCOPED_TRACE(c.what);
        const auto post = detailPost(c.text, c.pictures);
        const double height = PostDetailContentCell::cellHeightForPostCell(post);
        const double textHeight = post->document()->size().height();
        EXPECT_EQ(textHeight > 0, !c.text.isEmpty());
        EXPECT_DOUBLE_EQ(height, textHeight + 84 + c.gridAndGap);
        // The text is laid out 292 points wide, once.
        EXPECT_LE(post->document()->size().width(), PostDetailContentCell::kTextWidth);
        EXPECT_DOUBLE_EQ(PostDetailContentCell::cellHeightForPostCell(post), height);
    }
}

TEST(PostDetailContentCellTest, TheHeaderTextAndGridStandWhereTheHeightCountsThem)
{
    std::unique_ptr<PostDetailContentCell> cell(detailCell());
    const auto withText = detailPost(u"第一行\n第二行"_s, 4);
    PostDetailContentCell::cellHeightForPostCell(withText);
    const double bottom = cell->drawCellWithPost(withText);
    const double textHeight = withText->document()->size().height();
    EXPECT_EQ(cell->documentView()->frame(), QRectF(18, 64, withText->document()->size().width(), textHeight));
    EXPECT_EQ(cell->multiPicView()->frame(), QRectF(18, 52 + 6 + textHeight + 8, 292, 190));
    EXPECT_DOUBLE_EQ(bottom, 52 + 6 + textHeight + 8 + 190);
    // The row ends 26 points under the grid.
    EXPECT_DOUBLE_EQ(PostDetailContentCell::cellHeightForPostCell(withText), bottom + 26);

    // Without text the grid starts 8 points under the 52-point header.
    const auto picturesOnly = detailPost(QString(), 3);
    PostDetailContentCell::cellHeightForPostCell(picturesOnly);
    cell->drawCellWithPost(picturesOnly);
    EXPECT_DOUBLE_EQ(cell->multiPicView()->frame().top(), 60);
    EXPECT_TRUE(cell->typeOfPosts()->isHidden());

    // A post without pictures takes the grid away.
    const auto textOnly = detailPost(u"只有文字"_s, 0);
    PostDetailContentCell::cellHeightForPostCell(textOnly);
    cell->drawCellWithPost(textOnly);
    EXPECT_TRUE(cell->multiPicView()->frame().isEmpty());
}

TEST(PostDetailContentCellTest, ALongNameStopsAt170PointsWithTheAuthorTag3PointsRight)
{
    std::unique_ptr<PostDetailContentCell> cell(detailCell());
    struct Case {
        const char* what;
        QString name;
        bool capped;
    };
    for (const Case& c : {Case{"short", u"王刚"_s, false},
                          Case{"wider than 170", u"一个名字非常非常非常非常非常非常长的同学"_s, true}}) {
        SCOPED_TRACE(c.what);
        const auto post = detailPost(u"文字"_s, 0, c.name);
        PostDetailContentCell::cellHeightForPostCell(post);
        cell->drawCellWithPost(post);
        const QRectF name = cell->nameLabel()->frame();
        EXPECT_EQ(name.left(), 18 + 40 + 10);
        EXPECT_EQ(name.top(), 18);
        if (c.capped) {
            EXPECT_DOUBLE_EQ(name.width(), 170);
        } else {
            EXPECT_LT(name.width(), 170);
        }
        EXPECT_EQ(cell->landlord()->frame(), QRectF(name.right() + 3, 18, 33, 15));
        EXPECT_EQ(cell->timeLabel()->frame(), QRectF(name.left(), name.bottom() + 8, 100, 11));
    }
}

TEST(PostDetailContentCellTest, TheAuthorTapNeedsAUidAndTheCommentButtonAimsTheScreen)
{
    std::unique_ptr<PostDetailContentCell> cell(detailCell());
    QList<quint64> opened;
    cell->jumpToUserHome = [&](quint64 uid) { opened << uid; };
    for (quint64 uid : {quint64(0), quint64(42)}) {
        cell->drawCellWithPost(detailPost(u"文字"_s, 0, u"王刚"_s, uid));
        cell->onFaceImageClick();
        cell->onNameLableClick();
    }
    EXPECT_EQ(opened, (QList<quint64>{42, 42}));

    struct Recorder : PostDetailContentCellDelegate {
        void commentForThePost(PostDetailContentCell* c) override { cells << c; }
        QList<PostDetailContentCell*> cells;
    } recorder;
    cell->onclickCommentButton(); // no delegate: nothing
    cell->setDelegate(&recorder);
    cell->commentButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(recorder.cells, QList<PostDetailContentCell*>{cell.get()});
}

TEST(PostDetailContentCellTest, TheHandlerServesSectionOneAndOpensOnlyWebLinks)
{
    auto* screen = ZqBaseViewController::create<ZqBaseViewController>();
    UINavigationController navigation(screen);
    PostDetailContentCellHandler handler(screen, nullptr);
    UITableView table(QRectF(0, 0, 320, 480));
    const auto post = detailPost(u"看 http://example.com"_s, 1);
    const QVariant data = QVariant::fromValue(post);

    EXPECT_EQ(handler.numberOfRowsInSection(&table, 1, data), 1);
    EXPECT_EQ(handler.numberOfRowsInSection(&table, 0, data), 0);
    EXPECT_EQ(handler.numberOfRowsInSection(&table, 3, data), 0);
    EXPECT_DOUBLE_EQ(handler.heightForRowAtIndexPath(&table, NSIndexPath::indexPathForRow(0, 1), data),
                     PostDetailContentCell::cellHeightForPostCell(post));
    EXPECT_EQ(handler.cellForRowAtIndexPath(&table, NSIndexPath::indexPathForRow(0, 2), data), nullptr);

    std::unique_ptr<UITableViewCell> made(handler.cellForRowAtIndexPath(&table, NSIndexPath::indexPathForRow(0, 1), data));
    auto* cell = dynamic_cast<PostDetailContentCell*>(made.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->postInfo(), post);
    EXPECT_EQ(cell->delegate(), &handler);
    for (const QString& refused : {u"ftp://example.com/a"_s, u"javascript:alert(1)"_s, u"  file:///etc/passwd"_s}) {
        SCOPED_TRACE(refused.toStdString());
        cell->urlClickBlock(refused);
        EXPECT_EQ(navigation.viewControllers().size(), 1);
    }
}

} // namespace
