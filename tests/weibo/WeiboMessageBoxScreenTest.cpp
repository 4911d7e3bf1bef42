// The message box against a recording server: the tab it opens on from the unread counts, the
// sub-tab kept on return, the selected segment changing nothing, the badges, each list made
// once and let go with the box, the friend circle's box button, and a gallery of the tabs.
#include "WeiboMessageBoxSupport.h"

#include "weibo/controller/FriendCircleViewController.h"
#include "weibo/controller/messagebox/AtMyReplyViewController.h"
#include "weibo/controller/messagebox/AtMyWeiboViewController.h"
#include "weibo/controller/messagebox/PraiseMyViewController.h"
#include "weibo/controller/messagebox/ReplyMyViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/service/MsgBoxInterface.h"

#include "ui_framework/view/BadgeViewEx.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using List = WeiboMessageBoxTest::List;
using Box = MessageBoxViewController;

namespace {

class WeiboMessageBoxScreenTest : public WeiboMessageBoxTest {
protected:
    // The module's counts set as the lists set them, by their notices.
    static void setCounts(quint64 praise, quint64 comment, quint64 atWeibo, quint64 atReply)
    {
        auto& center = platform::NotificationCenter::defaultCenter();
        center.post(MsgBoxInterface::kPraiseCountChanged, praise);
        center.post(MsgBoxInterface::kCommentCountChanged, comment);
        center.post(MsgBoxInterface::kAtWeiboCountChanged, atWeibo);
        center.post(MsgBoxInterface::kAtReplyCountChanged, atReply);
    }
    static bool shows(UIViewController* list) { return list && !list->view()->isHidden(); }
    static QString badgeOf(BadgeView* badge) { return badge && !badge->isHidden() ? badge->badgeText() : QString(); }
};

} // namespace

TEST_F(WeiboMessageBoxScreenTest, TheBoxOpensOnTheFirstTabWithUnreadEvents)
{
    struct Case {
        quint64 praise, comment, atWeibo, atReply;
        qint64 contentState;
        qint64 contentAtMyState;
        List listMade;
    };
    const Case cases[] = {
        {0, 3, 0, 0, Box::kCommentMy, Box::kAtMyWeibo, List::ReplyMy},
        {5, 0, 0, 2, Box::kAtMy, Box::kAtMyReply, List::AtMyReply},
        {0, 0, 0, 0, Box::kAtMy, Box::kAtMyWeibo, List::AtMyWeibo},
        {4, 0, 0, 0, Box::kPraiseMy, Box::kAtMyWeibo, List::PraiseMy},
        {1, 1, 1, 1, Box::kAtMy, Box::kAtMyWeibo, List::AtMyWeibo},
    };
    logInWithCounts(0, 0, 0, 0);
    for (const Case& row : cases) {
        SCOPED_TRACE(u"%1 %2 %3 %4"_s.arg(row.praise).arg(row.comment).arg(row.atWeibo).arg(row.atReply).toStdString());
        setCounts(row.praise, row.comment, row.atWeibo, row.atReply);
        openBox();
        EXPECT_EQ(box->contentState(), row.contentState);
        EXPECT_EQ(box->contentAtMyState(), row.contentAtMyState);
        const qint64 segment = row.contentState - Box::kAtMy;
        EXPECT_EQ(box->segmentControl()->selectIndex(), segment);
        EXPECT_DOUBLE_EQ(box->thumbImageView()->frame().x(), double(segment) * box->thumbImageView()->frame().width());
        for (const List list : {List::AtMyWeibo, List::AtMyReply, List::ReplyMy, List::PraiseMy})
            EXPECT_EQ(listOf(list) != nullptr, list == row.listMade) << "only the list shown is made";
        EXPECT_TRUE(shows(listOf(row.listMade)));
        EXPECT_EQ(box->atMyView() != nullptr, row.contentState == Box::kAtMy);
        closeBox();
    }
}

TEST_F(WeiboMessageBoxScreenTest, TheMentionsTabKeepsTheSubTabLastChosen)
{
    openBox();
    EXPECT_EQ(box->contentAtMyState(), Box::kAtMyWeibo);
    uikittest::tapView(box->atMyReplyBtn());
    EXPECT_EQ(box->contentAtMyState(), Box::kAtMyReply);
    ASSERT_TRUE(box->atMyReplyVC());
    EXPECT_FALSE(shows(box->atMyWeiboVC()));
    EXPECT_EQ(box->atMyReplyBtn()->titleColorForState(UIControlStateFlag::Normal), QColor(255, 160, 31));
    EXPECT_EQ(box->atMyWeiboBtn()->titleColorForState(UIControlStateFlag::Normal), QColor(196, 195, 199));
    advance(std::chrono::milliseconds(400));
    EXPECT_DOUBLE_EQ(box->selectImageView()->frame().x(), 240) << "at the centre of the second sub-tab";

    uikittest::tapView(box->segmentControl()->segmentArray().at(2));
    EXPECT_EQ(box->contentState(), Box::kPraiseMy);
    EXPECT_TRUE(box->atMyView()->isHidden());
    uikittest::tapView(box->segmentControl()->segmentArray().at(0));
    EXPECT_EQ(box->contentState(), Box::kAtMy);
    EXPECT_EQ(box->contentAtMyState(), Box::kAtMyReply);
    EXPECT_TRUE(shows(box->atMyReplyVC()));
    EXPECT_FALSE(shows(box->atMyWeiboVC()));
    EXPECT_FALSE(shows(box->praiseMyWeiboVC()));
}

TEST_F(WeiboMessageBoxScreenTest, TheSelectedSegmentChangesNothingAndEachListIsMadeOnce)
{
    servePages(List::ReplyMy, 3);
    openBox();
    AtMyWeiboViewController* mentions = box->atMyWeiboVC();
    uikittest::tapView(box->segmentControl()->segmentArray().at(0));
    EXPECT_EQ(box->contentState(), Box::kAtMy);
    EXPECT_EQ(box->atMyWeiboVC(), mentions);
    EXPECT_FALSE(box->atMyReplyVC());

    uikittest::tapView(box->segmentControl()->segmentArray().at(1));
    ReplyMyViewController* comments = box->replyMyWeiboVC();
    ASSERT_TRUE(comments);
    ASSERT_TRUE(waitAnswered(comments));
    uikittest::tapView(box->segmentControl()->segmentArray().at(0));
    uikittest::tapView(box->segmentControl()->segmentArray().at(1));
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(box->replyMyWeiboVC(), comments);
    EXPECT_EQ(box->atMyWeiboVC(), mentions);
    EXPECT_EQ(comments->weiboTopicEntries().size(), 3);
    EXPECT_EQ(requestsTo(pathOf(List::ReplyMy)), 1) << "switching back loads nothing";
    EXPECT_EQ(requestsTo(pathOf(List::AtMyWeibo)), 1);
    EXPECT_EQ(comments->view()->frame(), QRectF(0, 64, 320, 568 - 64));
}

TEST_F(WeiboMessageBoxScreenTest, BadgesFollowTheCountsAndTheMentionBadgesComeWithTheirTab)
{
    logInWithCounts(2, 3, 4, 150);
    setCounts(2, 3, 0, 0); // opens on the comments
    openBox();
    EXPECT_EQ(badgeOf(box->ivNewCommentHint()), u"3"_s);
    EXPECT_EQ(badgeOf(box->ivNewPraiseHint()), u"2"_s);
    EXPECT_FALSE(box->ivNewAtWeiboHint());
    EXPECT_FALSE(box->ivNewAtReplyHint());

    // The notice before the mentions tab was shown updates the two segment badges only.
    setCounts(7, 3, 4, 150);
    EXPECT_EQ(badgeOf(box->ivNewPraiseHint()), u"7"_s);
    EXPECT_FALSE(box->ivNewAtWeiboHint());

    box->changeToIndex(0);
    ASSERT_TRUE(box->ivNewAtWeiboHint() && box->ivNewAtReplyHint());
    EXPECT_EQ(badgeOf(box->ivNewAtWeiboHint()), QString()) << "empty until the next notice";
    EXPECT_EQ(badgeOf(box->ivNewAtReplyHint()), QString());
    setCounts(7, 3, 4, 150);
    EXPECT_EQ(badgeOf(box->ivNewAtWeiboHint()), u"4"_s);
    EXPECT_EQ(badgeOf(box->ivNewAtReplyHint()), u"99+"_s);

    // The comments list's first page cleared its count; the microblog mentions clear theirs.
    ASSERT_TRUE(waitAnswered(box->atMyWeiboVC()));
    ASSERT_TRUE(advanceUntil([&] { return badgeOf(box->ivNewAtWeiboHint()).isEmpty(); }));
    EXPECT_EQ(badgeOf(box->ivNewCommentHint()), QString());
    EXPECT_EQ(badgeOf(box->ivNewAtReplyHint()), u"99+"_s) << "its list was never shown";
}

TEST_F(WeiboMessageBoxScreenTest, TheBoxLetsGoOfItsListsAndTheSessionsMentions)
{
    servePages(List::AtMyWeibo, 3);
    openBox();
    box->changeToIndex(2);
    ASSERT_EQ(CurWeiboInfo::instance().arrMessageBoxWeibo->size(), 3);
    QPointer<UIViewController> mentions = box->atMyWeiboVC();
    QPointer<UIViewController> praise = box->praiseMyWeiboVC();
    closeBox();
    EXPECT_FALSE(mentions);
    EXPECT_FALSE(praise);
    EXPECT_TRUE(CurWeiboInfo::instance().arrMessageBoxWeibo->isEmpty());
}

TEST_F(WeiboMessageBoxScreenTest, TheFriendCirclesBoxButtonOpensTheBox)
{
    auto* circle = ZqBaseViewController::create<FriendCircleViewController>();
    navigation = new UINavigationController(circle);
    navigation->setNavigationBarHidden(true, false);
    stage->window->setRootViewController(navigation);
    advance(std::chrono::milliseconds(100));
    circle->rightHeaderButtonClick(nullptr);
    ASSERT_TRUE(advanceUntil([&] { return dynamic_cast<Box*>(navigation->topViewController()) != nullptr; }));
    box = dynamic_cast<Box*>(navigation->topViewController());
    ASSERT_TRUE(advanceUntil([&] { return box->atMyWeiboVC() && !box->atMyWeiboVC()->hoWeiboTopic(); }));
    // Its back button pops it.
    box->leftHeaderButtonClick(nullptr);
    ASSERT_TRUE(advanceUntil([&] { return navigation->topViewController() == circle; }));
    box = nullptr;
}

TEST_F(WeiboMessageBoxScreenTest, GalleryOfTheTabsWithBadges)
{
    servePages(List::AtMyWeibo, 3);
    servePages(List::AtMyReply, 2);
    servePages(List::ReplyMy, 3);
    servePages(List::PraiseMy, 3);
    logInWithCounts(5, 12, 3, 150);
    openBox();
    setCounts(5, 12, 3, 150); // the mention badges show from the next notice
    uikittest::saveGalleryImage(u"weibo_box_at_weibo.png"_s);
    uikittest::tapView(box->atMyReplyBtn());
    ASSERT_TRUE(waitAnswered(box->atMyReplyVC()));
    advance(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_box_at_reply.png"_s);
    ASSERT_TRUE(waitAnswered(show(List::ReplyMy)));
    uikittest::saveGalleryImage(u"weibo_box_comments.png"_s);
    ASSERT_TRUE(waitAnswered(show(List::PraiseMy)));
    uikittest::saveGalleryImage(u"weibo_box_praise.png"_s);
}
