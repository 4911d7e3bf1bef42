// The praise row of the post detail at the stand-in backend: the icon praises and withdraws at
// once and puts the row back when the server refuses, a second tap while one runs does nothing,
// an empty row's tap does nothing, and a tap on a praised post's row opens its praise list, whose
// paging the row's list follows.
#include "PostPraiseScreenEnvironment.h"

#include "square/controller/post_detail/PostDetailViewController.h"
#include "square/view/PostPraiseCell.h"

#include "user/core/CurUserInfo.h"
#include "user/core/DetailUserInfo.h"

#include "platform/Bundle.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace post_praise_row_screen_test {

class PostPraiseRowScreenTest : public PostPraiseScreenEnvironment {
protected:
    void SetUp() override
    {
        PostPraiseScreenEnvironment::SetUp();
        // The signed-in teacher's profile, as a login leaves it: the name a praise is made with.
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kTeacher;
        me->strUserName = kTeacherName;
        CurUserInfo::instance().setDetailUserInfo(me);
    }
    static inline const QString kTeacherName = QStringLiteral("陈老师");

    // The detail from the square's factory, pushed, its first load through.
    PostDetailViewController* openDetail(quint64 postId)
    {
        auto post = std::make_shared<PostInfo>();
        post->postId = postId;
        auto* screen = dynamic_cast<PostDetailViewController*>(
            LifeSquareContract::lifeSquareInterface()->createPostDetailViewControllerWithPostInfo(post, {}));
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        push(screen);
        EXPECT_TRUE(advanceUntil([&] { return screen->postCommentWithReplayArray() != nullptr; }));
        return screen;
    }
    // The praise row, scrolled into sight.
    static PostPraiseCell* praiseRow(PostDetailViewController* screen)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(0, PostDetailViewController::kPraiseSection);
        UITableView* table = screen->contentTableView();
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        return dynamic_cast<PostPraiseCell*>(table->cellForRowAtIndexPath(path));
    }
    static QString rowText(PostDetailViewController* screen)
    {
        PostPraiseCell* row = praiseRow(screen);
        return row ? row->praiseNameLabel()->text() : QString();
    }
    static QString nameAt(PostDetailViewController* screen, qsizetype index)
    {
        return screen->postPraiseArray()->objectAtIndex(index)->user->username;
    }
    bool praiseDone(PostDetailViewController* screen, quint64 postId)
    {
        return advanceUntil([&] { return !screen->postService()->isPostPariseOperationExecuting(postId); });
    }
    static inline const QString kPraisePath = kForum + QStringLiteral("uia_api_posts");
};

TEST_F(PostPraiseRowScreenTest, TheIconPraisesAtOnceWithTheUserNamedFirstAndASecondTapWaits)
{
    PostDetailViewController* screen = openDetail(kPraisedBy2);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->postPraiseArray()->count(), 2);
    const QString first = nameAt(screen, 0);
    const QString second = nameAt(screen, 1);
    EXPECT_EQ(rowText(screen), first + u"、"_s + second + u"赞过"_s);
    EXPECT_FALSE(praiseRow(screen)->praiseTap()->isHighlighted());

    uikittest::tapView(praiseRow(screen)->praiseTap());
    uikittest::tapView(praiseRow(screen)->praiseTap());
    // At once, before the server has answered.
    EXPECT_TRUE(screen->postService()->isPostPariseOperationExecuting(kPraisedBy2));
    ASSERT_EQ(screen->postPraiseArray()->count(), 3);
    EXPECT_EQ(screen->postPraiseArray()->objectAtIndex(0)->user->uid, kTeacher);
    const QString praised = kTeacherName + u"、"_s + first + u"、"_s + second + u"赞过"_s;
    EXPECT_EQ(rowText(screen), praised);
    EXPECT_TRUE(praiseRow(screen)->praiseTap()->isHighlighted());
    EXPECT_EQ(screen->postInfo()->praiseNum, 3u);

    ASSERT_TRUE(praiseDone(screen, kPraisedBy2));
    EXPECT_EQ(count(kPraisePath), 1) << "the second tap sent nothing";
    EXPECT_TRUE(screen->postInfo()->isPraised);
    EXPECT_EQ(rowText(screen), praised);
    EXPECT_EQ(forumRecord(kPraisedBy2)->praiseNum, 3u);

    advance(300ms);
    uikittest::saveGalleryImage(u"square_post_praise_row_names.png"_s);
}

TEST_F(PostPraiseRowScreenTest, ARefusedPraisePutsTheRowBack)
{
    PostDetailViewController* screen = openDetail(kPraisedBy2);
    ASSERT_NE(screen, nullptr);
    const QString before = rowText(screen);
    script(kPraisePath, 500, QJsonObject{{u"msg"_s, u"down"_s}});

    uikittest::tapView(praiseRow(screen)->praiseTap());
    EXPECT_NE(rowText(screen), before);
    ASSERT_TRUE(praiseDone(screen, kPraisedBy2));
    EXPECT_EQ(count(kPraisePath), 1);
    EXPECT_EQ(rowText(screen), before);
    EXPECT_FALSE(praiseRow(screen)->praiseTap()->isHighlighted());
    EXPECT_FALSE(screen->postInfo()->isPraised);
    EXPECT_EQ(screen->postInfo()->praiseNum, 2u);
    EXPECT_EQ(screen->postPraiseArray()->count(), 2);
}

TEST_F(PostPraiseRowScreenTest, ATapOnARowWithoutPraiseDoesNothing)
{
    PostDetailViewController* screen = openDetail(kUnpraised);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rowText(screen), platform::localizedString(u"PostDetailViewController_label_title_NoPraise"_s));
    uikittest::tapView(praiseRow(screen)->praiseNameLabel());
    advance(500ms);
    testsupport::spinFor(100ms);
    EXPECT_EQ(top(), screen) << "no list opened";
    EXPECT_EQ(count(kPraisePath), 0);
    EXPECT_EQ(count(kForum + u"uia_api_posts_del/atype/p/post_type/2/post_id/%1"_s.arg(kUnpraised)), 0);
    EXPECT_FALSE(screen->postInfo()->isPraised);
}

TEST_F(PostPraiseRowScreenTest, ARowTapOpensTheListWhichPagesToTheEndAndTheRowFollows)
{
    PostDetailViewController* screen = openDetail(kPraisedBy25);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->postPraiseArray()->count(), 10);
    EXPECT_EQ(rowText(screen), nameAt(screen, 0) + u"、"_s + nameAt(screen, 1) + u"、"_s + nameAt(screen, 2) + u"等25人赞过"_s);
    advance(300ms);
    uikittest::saveGalleryImage(u"square_post_praise_row_count.png"_s);

    uikittest::tapView(praiseRow(screen)->praiseNameLabel());
    ASSERT_TRUE(advanceUntil([&] { return dynamic_cast<PostPraiseListViewController*>(top()) != nullptr; }));
    auto* list = dynamic_cast<PostPraiseListViewController*>(top());
    EXPECT_EQ(list->postID(), kPraisedBy25);
    ASSERT_TRUE(advanceUntil([&] { return list->praiseArray() == screen->postPraiseArray(); }))
        << "the list's first page is the row's list";
    UITableView* table = list->contentTableView();
    EXPECT_EQ(rowsShown(list), 10);
    ASSERT_TRUE(pullUp(table));
    ASSERT_TRUE(pullUp(table));
    EXPECT_EQ(rowsShown(list), 25);
    EXPECT_EQ(footerFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);

    navigation->popViewControllerAnimated(false);
    advance(50ms);
    ASSERT_EQ(top(), screen);
    EXPECT_EQ(screen->postPraiseArray()->count(), 25) << "the row reads the list the screen paged";
}

} // namespace post_praise_row_screen_test
