// A post row of the joined-community home after "ReloadPost" for that post: the row is measured
// again (its new text and comments change its height, the rows below move) and the cell drawn
// again with the post as it is now, not with the height or the text of its first drawing.
#include "CommunityScreenEnvironment.h"

#include "square/controller/CommunityInfoAfterJionViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/view/CommunityPostCell.h"
#include "square/view/PostContentSubCell.h"
#include "square/view/PostListBottomSubCell.h"

#include "richtext/STDocumentView.h"

#include "uikit/UIButton.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;
using namespace community_test;

namespace {

constexpr quint64 kRedrawnCommunity = 101;
const QString kRedrawnDetailPath = u"/life/api/communities/101"_s;
const QString kRedrawnPostsPath = u"/mg/api/aid/posts_list/region_type/16/region_id/101/post_type/2/replys/2/size/10"_s;

class PostRowRedrawTest : public CommunityScreenEnvironment {
protected:
    CommunityInfoAfterJionViewController* showHome()
    {
        auto* container = dynamic_cast<DrawerContainerViewController*>(
            square->createSideViewControllerWithCommunityID(kRedrawnCommunity, u"数学圈"_s));
        EXPECT_NE(container, nullptr);
        showPushed(container);
        auto* home = dynamic_cast<CommunityInfoAfterJionViewController*>(container->centerViewController());
        EXPECT_TRUE(testsupport::waitUntil([&] { return home->contentTableView()->numberOfSections() == 3; },
                                           testsupport::kBackendPatience));
        QCoreApplication::processEvents();
        return home;
    }
    static CommunityPostCell* cardAt(UITableView* table, int row)
    {
        table->layoutIfNeeded();
        return dynamic_cast<CommunityPostCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, kPostRows)));
    }
    static constexpr int kPostRows = 2;
};

TEST_F(PostRowRedrawTest, AReloadedPostRowIsMeasuredAndDrawnAgain)
{
    script(kRedrawnDetailPath, 200, communityDetailReply(kRedrawnCommunity, 1));
    script(kRedrawnPostsPath, 200, communityListPage(3, 770001));
    auto* home = showHome();
    UITableView* table = home->contentTableView();
    const auto posts = home->scopePostArray();
    ASSERT_EQ(posts->count(), 3);
    const NSIndexPath changed = NSIndexPath::indexPathForRow(0, kPostRows);
    const NSIndexPath below = NSIndexPath::indexPathForRow(1, kPostRows);
    ASSERT_NE(cardAt(table, 0), nullptr);
    const QRectF before = table->rectForRowAtIndexPath(changed);
    const double textBefore = cardAt(table, 0)->contentSubCell()->documentView()->frame().height();

    // The post gains a long text (it changed while the screen showed it) and two comments.
    const auto entry = posts->objectAtIndex(0);
    QString longText;
    for (int line = 0; line < 6; ++line)
        longText += u"这一段很长的帖子正文会占去好几行，行高必须跟着变化。"_s;
    entry->postInfo->setArticle(longText);
    entry->postInfo->commentNum = 2;
    for (quint64 id : {9001, 9002}) {
        auto comment = std::make_shared<CommentInfo>();
        comment->commentId = id;
        comment->setContent(u"评论 %1"_s.arg(id));
        comment->user = std::make_shared<ReplyUserInfo>();
        entry->comments.append(comment);
    }
    platform::NotificationCenter::defaultCenter().post(PostService::kReloadPostNotification,
                                                       std::any(entry->postInfo->postId));
    QCoreApplication::processEvents();

    const QRectF after = table->rectForRowAtIndexPath(changed);
    EXPECT_GT(after.height(), before.height()) << "the row keeps the height of its first drawing";
    EXPECT_EQ(after.height(), home->heightForRowAtIndexPath(table, changed));
    EXPECT_EQ(table->rectForRowAtIndexPath(below).top(), after.bottom()) << "the rows below move down";

    auto* card = cardAt(table, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->frame().height(), after.height());
    STDocumentView* text = card->contentSubCell()->documentView();
    EXPECT_EQ(text->document(), entry->postInfo->document()) << "the cell shows the new text";
    EXPECT_GT(text->frame().height(), textBefore);
    EXPECT_EQ(card->bottomSubCell()->commentButton()->titleForState(UIControlStateFlag::Normal), u"2"_s);
}

} // namespace
