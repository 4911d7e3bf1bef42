// The microblog's message box as 张磊 meets it against the stand-in backend: his seeded box of
// 12 microblog mentions, 8 comment mentions, 14 comments and 23 praises shows 57 on the friend
// circle's badge after a check; the box opens on the mentions in microblogs, and each list's
// first page clears its count here and at the backend, so that when another user mentions him
// the next check counts that one mention alone, and a pull on the list clears it again.
#include "FriendCircleAppTest.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/messagebox/AtMyReplyViewController.h"
#include "weibo/controller/messagebox/AtMyWeiboViewController.h"
#include "weibo/controller/messagebox/MessageBoxViewController.h"
#include "weibo/controller/messagebox/PraiseMyViewController.h"
#include "weibo/controller/messagebox/ReplyMyViewController.h"

#include "weibo/view/BoxWeiboCell.h"

#include "richtext/STFrame.h"
#include "richtext/STLine.h"
#include "ui_framework/view/BadgeViewEx.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "testbackend/StandInBackendTest.h"

using namespace Qt::StringLiterals;

namespace message_box_end_to_end {

// 张磊's seeded box: every count unread.
constexpr quint64 kAtWeibo = 12;
constexpr quint64 kAtReply = 8;
constexpr quint64 kComments = 14;
constexpr quint64 kPraises = 23;

class MessageBoxEndToEndTest : public FriendCircleAppTest {
protected:
    static std::shared_ptr<WeiboInterfaceInstance> weibo() { return WeiboInterfaceInstance::singleton(); }
    static QString badgeOf(BadgeView* badge) { return badge && !badge->isHidden() ? badge->badgeText() : QString(); }
    // The list once its first answer is in: no request running and its footer out of the loading state.
    static bool answered(BaseWeiboViewController* list)
    {
        return list && !list->hoWeiboTopic() && !list->bReLoading()
               && list->footerView()->getFooterViewState() != RefreshFooterView::StateLoadingMore
               && list->footerView()->getFooterViewState() != RefreshFooterView::StateLoadingDefault;
    }
    static qsizetype rowsOf(BaseWeiboViewController* list) { return list->weiboTopicEntries().size(); }
    // Waits for the list to show `rows` rows; then its count, read from the module, must fall to 0.
    static bool shownAndRead(BaseWeiboViewController* list, qsizetype rows, quint64 (WeiboInterfaceInstance::*count)() const)
    {
        const bool shown = testsupport::waitUntil([&] { return answered(list) && rowsOf(list) == rows; }, kPatience);
        EXPECT_TRUE(shown) << "rows shown: " << (list ? rowsOf(list) : -1) << " of " << rows;
        const bool read = testsupport::waitUntil([&] { return ((*weibo()).*count)() == 0; }, kPatience);
        EXPECT_TRUE(read) << "the count cleared";
        return shown && read;
    }
    // Where the view shows on the screen.
    static QRectF onScreen(UIView* view) { return view->convertRectToView(view->bounds(), nullptr); }
    // The rectangle the label's text takes on the screen.
    static QRectF textOnScreen(UILabel* label)
    {
        return label->convertRectToView(label->textRectForBounds(label->bounds(), label->numberOfLines()), nullptr);
    }
    // The rows of the list, each scrolled into sight and drawn, whose quoted text is laid out
    // wider than the view that shows it inside its box (its lines then run past the box's edge).
    static QStringList quotesWiderThanTheirBox(BaseWeiboViewController* list)
    {
        QStringList wider;
        UITableView* table = list->tableView();
        for (qsizetype row = 0; row < rowsOf(list); ++row) {
            const NSIndexPath path = NSIndexPath::indexPathForRow(int(row), 0);
            table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
            table->layoutIfNeeded();
            auto* cell = dynamic_cast<BoxWeiboCell*>(table->cellForRowAtIndexPath(path));
            if (!cell || !cell->rootTopicContent()->document() || !cell->rootTopicContent()->document()->frame())
                continue;
            const STDocumentView* text = cell->rootTopicContent();
            const QRectF box = cell->rootTopicBackView()->frame();
            for (const auto& line : text->document()->frame()->lines())
                if (line->size().width() > text->frame().width() + 0.5 || text->frame().right() > box.right())
                    wider << u"row %1: a line %2 wide in a view %3 wide"_s.arg(row).arg(line->size().width()).arg(text->frame().width());
        }
        return wider;
    }
    // A finger on the box's segment (0 mentions, 1 comments, 2 praise).
    void tapSegment(MessageBoxViewController* box, int segment)
    {
        ASSERT_TRUE(tapWhenTouchable(box->segmentControl()->segmentArray().at(segment)));
    }
};

TEST_F(MessageBoxEndToEndTest, HisSeededBoxIsCountedEachListClearsItsCountAtTheBackendAndANewMentionRaisesItAgain)
{
    ASSERT_TRUE(openFriendCircle());
    weibo()->triggerMessageBoxPollingCheck();
    ASSERT_TRUE(testsupport::waitUntil([&] { return badgeOf(m_tab->ivMsgHint()) == u"57"_s; }, kPatience))
        << "the friend circle's badge: " << badgeOf(m_tab->ivMsgHint()).toStdString();
    EXPECT_EQ(weibo()->newReceivedAtWeiboCount(), kAtWeibo);
    EXPECT_EQ(weibo()->newReceivedAtReplyCount(), kAtReply);
    EXPECT_EQ(weibo()->newReceivedCommentCount(), kComments);
    EXPECT_EQ(weibo()->newReceivedPraiseCount(), kPraises);

    // The box button: the box opens on the mentions in microblogs, the first tab with unread events.
    ASSERT_TRUE(tapWhenTouchable(m_tab->navigationHeader()->rightButton()));
    auto* box = shownOnTop<MessageBoxViewController>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->contentState(), MessageBoxViewController::kAtMy);
    EXPECT_EQ(box->contentAtMyState(), MessageBoxViewController::kAtMyWeibo);
    EXPECT_EQ(badgeOf(box->ivNewCommentHint()), QString::number(kComments));
    EXPECT_EQ(badgeOf(box->ivNewPraiseHint()), QString::number(kPraises));
    ASSERT_TRUE(shownAndRead(box->atMyWeiboVC(), kAtWeibo, &WeiboInterfaceInstance::newReceivedAtWeiboCount));
    EXPECT_EQ(box->atMyWeiboVC()->footerView()->getFooterViewState(), RefreshFooterView::StateNone) << "a short page ends it";
    EXPECT_EQ(badgeOf(m_tab->ivMsgHint()), QString::number(kAtReply + kComments + kPraises));
    testsupport::spinFor(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_app_box_at_weibo.png"_s);

    // The mentions in comments, the comments, then the praise: each first page clears its count.
    ASSERT_TRUE(tapWhenTouchable(box->atMyReplyBtn()));
    ASSERT_TRUE(shownAndRead(box->atMyReplyVC(), kAtReply, &WeiboInterfaceInstance::newReceivedAtReplyCount));
    tapSegment(box, 1);
    ASSERT_TRUE(shownAndRead(box->replyMyWeiboVC(), kComments, &WeiboInterfaceInstance::newReceivedCommentCount));
    EXPECT_EQ(box->contentState(), MessageBoxViewController::kCommentMy);
    tapSegment(box, 2);
    PraiseMyViewController* praise = box->praiseMyWeiboVC();
    ASSERT_TRUE(shownAndRead(praise, BaseWeiboViewController::kPageSize, &WeiboInterfaceInstance::newReceivedPraiseCount));
    EXPECT_EQ(praise->footerView()->getFooterViewState(), RefreshFooterView::StatePullToLoad) << "a full page offers more";
    testsupport::spinFor(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_app_box_praise.png"_s);
    praise->refreshFooterView(RefreshFooterView::StateLoadingMore);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered(praise) && rowsOf(praise) == qsizetype(kPraises); }, kPatience))
        << "the praise's second page";
    EXPECT_EQ(praise->footerView()->getFooterViewState(), RefreshFooterView::StateAtEnd);
    EXPECT_TRUE(badgeOf(m_tab->ivMsgHint()).isEmpty()) << "nothing unread";

    // Another user mentions him: the next check counts that mention alone, so the backend had
    // cleared every count the lists read.
    control(u"/control/microblog/act"_s, {{u"uid"_s, qint64(testsupport::kSeedTeacherUid)},
                                          {u"action"_s, u"mention"_s},
                                          {u"to"_s, qint64(kZhangLei)},
                                          {u"content"_s, u"周五的讲座一起去吗"_s}});
    weibo()->triggerMessageBoxPollingCheck();
    ASSERT_TRUE(testsupport::waitUntil([&] { return weibo()->newReceivedAtWeiboCount() == 1; }, kPatience));
    EXPECT_EQ(weibo()->newReceivedAtReplyCount(), 0u);
    EXPECT_EQ(weibo()->newReceivedCommentCount(), 0u);
    EXPECT_EQ(weibo()->newReceivedPraiseCount(), 0u);
    EXPECT_EQ(badgeOf(m_tab->ivMsgHint()), u"1"_s);
    EXPECT_EQ(badgeOf(box->ivNewAtWeiboHint()), u"1"_s);

    // A pull on the microblog mentions brings the new one first and clears the count again.
    tapSegment(box, 0);
    ASSERT_TRUE(tapWhenTouchable(box->atMyWeiboBtn()));
    AtMyWeiboViewController* mentions = box->atMyWeiboVC();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !mentions->view()->isHidden(); }, kPatience));
    mentions->zqRefreshTableHeaderDidTriggerRefresh(mentions->pullHeaderView());
    ASSERT_TRUE(shownAndRead(mentions, kAtWeibo + 1, &WeiboInterfaceInstance::newReceivedAtWeiboCount));
    const auto newest = mentions->weiboTopicEntries().value(0).value<YbQXEntpWeiboV2TopicPtr>();
    ASSERT_TRUE(newest && newest->user);
    EXPECT_EQ(newest->user->uid, testsupport::kSeedTeacherUid);
    EXPECT_TRUE(newest->content.contains(u"周五的讲座一起去吗"_s)) << newest->content.toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return badgeOf(m_tab->ivMsgHint()).isEmpty(); }, kPatience));
}

TEST_F(MessageBoxEndToEndTest, TheTabsBadgesLeaveTheirWordsUncoveredAndQuotedPostsWrapInsideTheirBoxes)
{
    ASSERT_TRUE(openFriendCircle());
    weibo()->triggerMessageBoxPollingCheck();
    ASSERT_TRUE(testsupport::waitUntil([&] { return badgeOf(m_tab->ivMsgHint()) == u"57"_s; }, kPatience));
    ASSERT_TRUE(tapWhenTouchable(m_tab->navigationHeader()->rightButton()));
    auto* box = shownOnTop<MessageBoxViewController>();
    ASSERT_TRUE(box);

    // The comments' and the praise's counts leave their tabs' words readable.
    const QList<std::pair<int, BadgeView*>> badges{{1, box->ivNewCommentHint()}, {2, box->ivNewPraiseHint()}};
    for (const auto& [segment, badge] : badges) {
        ASSERT_FALSE(badgeOf(badge).isEmpty()) << "segment " << segment << " shows its count";
        UIButton* tab = box->segmentControl()->segmentArray().at(segment);
        tab->layoutIfNeeded();
        const QRectF shown = onScreen(badge);
        EXPECT_FALSE(shown.intersects(textOnScreen(tab->titleLabel())))
            << "segment " << segment << ": the badge " << badgeOf(badge).toStdString() << " covers the word "
            << tab->titleLabel()->text().toStdString();
        UIButton* before = box->segmentControl()->segmentArray().at(segment - 1);
        EXPECT_FALSE(shown.intersects(textOnScreen(before->titleLabel()))) << "segment " << segment << ": the word before";
        const QRectF icon = onScreen(tab->imageView());
        const QRectF overIcon = shown.intersected(icon);
        EXPECT_LE(overIcon.width() * overIcon.height(), icon.width() * icon.height() / 2)
            << "segment " << segment << ": the badge covers no more than a corner of the icon";
        EXPECT_TRUE(QRectF(0, gStatusBarOffset, 320, 568).contains(shown))
            << "segment " << segment << ": the badge " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
            << shown.height() << " stays on the screen, under the status bar";
    }

    uikittest::saveGalleryImage(u"weibo_app_box_badges.png"_s);

    // Every list's quoted microblogs and comments wrap inside their boxes.
    ASSERT_TRUE(shownAndRead(box->atMyWeiboVC(), kAtWeibo, &WeiboInterfaceInstance::newReceivedAtWeiboCount));
    ASSERT_TRUE(tapWhenTouchable(box->atMyReplyBtn()));
    ASSERT_TRUE(shownAndRead(box->atMyReplyVC(), kAtReply, &WeiboInterfaceInstance::newReceivedAtReplyCount));
    EXPECT_EQ(quotesWiderThanTheirBox(box->atMyReplyVC()), QStringList());
    tapSegment(box, 1);
    ASSERT_TRUE(shownAndRead(box->replyMyWeiboVC(), kComments, &WeiboInterfaceInstance::newReceivedCommentCount));
    EXPECT_EQ(quotesWiderThanTheirBox(box->replyMyWeiboVC()), QStringList());
    tapSegment(box, 2);
    ASSERT_TRUE(shownAndRead(box->praiseMyWeiboVC(), BaseWeiboViewController::kPageSize, &WeiboInterfaceInstance::newReceivedPraiseCount));
    EXPECT_EQ(quotesWiderThanTheirBox(box->praiseMyWeiboVC()), QStringList());
    box->praiseMyWeiboVC()->tableView()->setContentOffset(QPointF(0, 0), false);
    testsupport::spinFor(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_app_box_praise_quotes.png"_s);
}

} // namespace message_box_end_to_end
