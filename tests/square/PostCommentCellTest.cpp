// The comment row of the post detail and its reply rows: heights by replies, pictures and text,
// who sees the delete button and the reply marks, and the post author's tag.
#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"
#include "square/model/SquareScopeRecords.h"
#include "square/view/PostCommentCell.h"
#include "square/view/PostReplyCell.h"

#include "forum_sdk/model/ForumPostModels.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kRowViewer = 500;
constexpr quint64 kRowPostAuthor = 600;
constexpr quint64 kRowCommenter = 700;

std::shared_ptr<ReplyInfo> rowReply(quint64 id, quint64 author, const QString& text = u"说得对"_s)
{
    ForumReplyInfo forum;
    forum.replyId = id;
    forum.content = text;
    forum.toObjectId = 90;
    forum.user = ForumUserInfo{author, u"用户%1"_s.arg(author), 0};
    return ReplyInfo::initWithForumReplyInfo(forum);
}

std::shared_ptr<CommentWithRecentReply> rowComment(quint64 author, const QString& text, int held, quint64 total,
                                                    int pictures = 0)
{
    auto comment = std::make_shared<CommentWithRecentReply>();
    comment->commentInfo = std::make_shared<CommentInfo>();
    comment->commentInfo->commentId = 90;
    comment->commentInfo->offset = 3;
    comment->commentInfo->content = text;
    comment->commentInfo->user = std::make_shared<ReplyUserInfo>();
    comment->commentInfo->user->uid = author;
    comment->commentInfo->user->username = u"评论者"_s;
    if (pictures > 0) {
        QStringList urls;
        for (int i = 0; i < pictures; ++i)
            urls << u"http://127.0.0.1/c_%1.jpg"_s.arg(i);
        comment->commentInfo->imageURLs = urls;
    }
    for (int i = 0; i < held; ++i)
        comment->replies << rowReply(1000 + quint64(i), 800);
    comment->replyTotal = total;
    return comment;
}

std::shared_ptr<PostInfo> rowPost(quint64 author = kRowPostAuthor, quint64 role = 1)
{
    auto post = std::make_shared<PostInfo>();
    post->postId = 77;
    post->user = std::make_shared<SquareUserInfo>();
    post->user->uid = author;
    post->scope = std::make_shared<ScopeInfo>();
    post->scope->type = ScopeInfo::TypeCommunity;
    post->scope->role = role;
    return post;
}

class PostCommentCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserInterface::registerInterface(InterfaceFactory::factory());
        CurUserInfo::instance().setQwUid(kRowViewer);
    }
    void TearDown() override { CurUserInfo::instance().setQwUid(0); }

    static PostCommentCell* makeCell()
    {
        return ZqBaseTableViewCell::create<PostCommentCell>(UITableViewCellStyle::Default, PostCommentCell::kReuseIdentifier);
    }
};

TEST_F(PostCommentCellTest, TheHeightCountsTextPicturesShownRepliesAndTheMoreLabel)
{
    const auto post = rowPost();
    struct Case {
        const char* what;
        QString text;
        int held;
        quint64 total;
        int pictures;
        int rows;
        bool more;
    };
    for (const Case& c : {Case{"no replies", u"第一条评论"_s, 0, 0, 0, 0, false},
                          Case{"one reply", u"第一条评论"_s, 1, 1, 0, 1, false},
                          Case{"two replies", u"第一条评论"_s, 2, 2, 0, 2, false},
                          Case{"five, two held", u"第一条评论"_s, 2, 5, 0, 2, true},
                          Case{"three held, two shown", u"第一条评论"_s, 3, 3, 0, 2, true},
                          Case{"a total of one, none held", u"第一条评论"_s, 0, 1, 0, 0, true},
                          Case{"pictures", u"有图"_s, 0, 0, 4, 0, false}}) {
        SCOPED_TRACE(c.what);
        const auto comment = rowComment(kRowCommenter, c.text, c.held, c.total, c.pictures);
        const double height = PostCommentCell::cellHeightForPostCell(comment, post);
        const double text = comment->commentInfo->document()->size().height();
        ASSERT_GT(text, 0);
        double replies = 0;
        for (int i = 0; i < c.rows; ++i)
            replies += PostReplyCell::cellHeightForReplyCell(comment->replies.at(i), post);
        if (c.rows > 0)
            replies += 21;
        const double pictures = c.pictures > 0 ? 2 * 70 + 5 + 6 : 0;
        EXPECT_DOUBLE_EQ(height, text + 49 + pictures + replies + (c.more ? 26 : 0) + 15);
        EXPECT_EQ(PostCommentCell::shownReplyCount(*comment), c.rows);

        std::unique_ptr<PostCommentCell> cell(makeCell());
        cell->postInfo = post;
        cell->drawCellWithData(comment);
        EXPECT_EQ(cell->numberOfRowsInSection(cell->replyTableView(), 0), c.rows);
        EXPECT_EQ(cell->moreReplylabel()->isHidden(), !c.more);
        if (c.more) {
            EXPECT_EQ(cell->moreReplylabel()->text(), u"更多%1条评论"_s.arg(c.total - quint64(c.rows)));
        }
        EXPECT_DOUBLE_EQ(cell->replyTableView()->frame().height(), replies);
        // Measured again, nothing changes.
        EXPECT_DOUBLE_EQ(PostCommentCell::cellHeightForPostCell(comment, post), height);
    }
}

TEST_F(PostCommentCellTest, PicturesWithoutTextStartUnderTheHeader)
{
    std::unique_ptr<PostCommentCell> cell(makeCell());
    const auto comment = rowComment(kRowCommenter, QString(), 0, 0, 2);
    const double height = PostCommentCell::cellHeightForPostCell(comment, rowPost());
    cell->drawCellWithData(comment);
    EXPECT_DOUBLE_EQ(cell->commentPictureView()->frame().top(), 55);
    EXPECT_DOUBLE_EQ(cell->commentPictureView()->frame().height(), 70);
    EXPECT_DOUBLE_EQ(height, 49 + 70 + 6 + 15);
    EXPECT_EQ(cell->floorLabel()->text(), u"第0楼"_s);
}

TEST_F(PostCommentCellTest, TheDeleteButtonShowsForTheCommentsAuthorThePostsAuthorAndTheScopesHeads)
{
    struct Case {
        const char* what;
        quint64 commenter;
        quint64 postAuthor;
        quint64 role;
        bool shown;
    };
    std::unique_ptr<PostCommentCell> cell(makeCell());
    for (const Case& c : {Case{"comment's author", kRowViewer, kRowPostAuthor, 1, true}, Case{"post's author", kRowCommenter, kRowViewer, 0, true},
                          Case{"creator", kRowCommenter, kRowPostAuthor, 2, true}, Case{"manager", kRowCommenter, kRowPostAuthor, 3, true},
                          Case{"member", kRowCommenter, kRowPostAuthor, 1, false}, Case{"outsider", kRowCommenter, kRowPostAuthor, 0, false},
                          Case{"other role", kRowCommenter, kRowPostAuthor, 5, false}}) {
        SCOPED_TRACE(c.what);
        cell->postInfo = rowPost(c.postAuthor, c.role);
        cell->drawCellWithData(rowComment(c.commenter, u"评论"_s, 0, 0));
        EXPECT_EQ(!cell->deleteButton()->isHidden(), c.shown);
    }
}

TEST_F(PostCommentCellTest, ThePostAuthorsCommentCarriesTheTagAndANameLimit36PointsNarrower)
{
    std::unique_ptr<PostCommentCell> cell(makeCell());
    const QString longName = u"这是一个非常非常非常非常非常非常非常非常长的名字"_s;
    QList<double> widths;
    for (const bool byAuthor : {false, true}) {
        SCOPED_TRACE(byAuthor);
        const auto comment = rowComment(byAuthor ? kRowPostAuthor : kRowCommenter, u"评论"_s, 0, 3);
        comment->commentInfo->user->username = longName;
        cell->postInfo = rowPost();
        cell->drawCellWithData(comment);
        const QRectF name = cell->nameLabel()->frame();
        widths << name.width();
        EXPECT_EQ(name.left(), 48 + 5);
        EXPECT_EQ(!cell->landlord()->isHidden(), byAuthor);
        if (byAuthor) {
            EXPECT_EQ(cell->landlord()->frame(), QRectF(name.right() + 3, 10, 33, 15));
        }
        EXPECT_EQ(cell->replyButton()->frame().left(), cell->frame().width() - 54);
        EXPECT_EQ(cell->deleteButton()->frame().left(), cell->frame().width() - 83);
        EXPECT_EQ(cell->replyButton()->titleForState(UIControlStateFlag::Normal), u"3"_s);
    }
    EXPECT_DOUBLE_EQ(widths.at(0) - widths.at(1), 36);
}

TEST_F(PostCommentCellTest, AReplyTakesItsMarksOnceHoweverOftenItIsMeasured)
{
    struct Case {
        const char* what;
        bool withPost;
        quint64 author;
        quint64 role;
        int deleteMarks;
        int badges;
    };
    for (const Case& c : {Case{"own reply, no post", false, kRowViewer, 0, 1, 0}, Case{"another's, no post", false, 800, 0, 0, 0},
                          Case{"the post author's", true, kRowPostAuthor, 1, 0, 1},
                          Case{"another's, as manager", true, 800, 3, 1, 0},
                          Case{"own, as the post's author", true, kRowViewer, 0, 1, 1}}) {
        SCOPED_TRACE(c.what);
        const auto reply = rowReply(1, c.author);
        const auto post = c.withPost ? rowPost(c.author == kRowViewer ? kRowViewer : kRowPostAuthor, c.role) : nullptr;
        const double first = PostReplyCell::cellHeightForReplyCell(reply, post);
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(PostReplyCell::cellHeightForReplyCell(reply, post), first);
        EXPECT_EQ(PostReplyCell::deleteMarkCount(*reply), c.deleteMarks);
        EXPECT_EQ(PostReplyCell::badgeCount(*reply), c.badges);
        if (c.badges) {
            // The badge sits between the ":" after the name and the text.
            const QList<STElementPtr>& elements = reply->document->childElements();
            qsizetype colon = -1;
            for (qsizetype i = 0; i < elements.size(); ++i) {
                if (elements.at(i)->kind() == STElement::Kind::Text && elements.at(i)->text() == u":")
                    colon = i;
            }
            ASSERT_GE(colon, 0);
            ASSERT_LT(colon + 2, elements.size());
            EXPECT_TRUE(elements.at(colon + 2)->text().startsWith(u"说得对"_s));
        }
    }
}

} // namespace
