// The friend-circle tab as 张磊 meets it against the stand-in backend: the application started the
// way its entry point starts it and 张磊 logged in on the login screen. The tab shows the plaza
// stored at the last login while its refresh runs, then the refreshed page; a refresh answered
// with no list keeps the plaza shown and tells him; the attention scope
// pages 20, 20 and 5 by the last shown id and ends. His praise of a microblog that 19 others
// praised reaches the backend and makes it silver with the grade's hint. A post of nine pictures
// shows them as the image service serves them, and an empty attention page shows the scope's tip.
// The plaza's hot topic opens its detail page with its counts and its three lists paged to their
// ends; his praise and its withdrawal, a comment he writes in the editor (one over 140 refused)
// and then deletes, a reply to a seeded comment and a forward reach the backend; his own topic
// deleted on its page leaves the timeline, and a topic its author deleted meanwhile closes its
// page as it opens; another's topic is reported from its page's menu, and the report with the
// reason and text he chose reaches the backend. In the editor he writes a new microblog with a smiley, a followed person, a
// topic and two photos of the photo library, which the backend posts with both pictures and the
// person's markup; a second one kept as a draft and reopened from the drafts entry is posted
// with the same person's id. A card's comment button and its forward with "also comment" send
// through the editor too.
#include "FriendCircleAppTest.h"

#include "weibo/controller/CircleWeiboViewController.h"
#include "weibo/controller/ReportViewController.h"
#include "weibo/controller/DraftsViewController.h"
#include "weibo/controller/FollowListForAtSelectViewController.h"
#include "weibo/controller/SelectAtViewController.h"
#include "weibo/controller/TagSelectViewController.h"
#include "weibo/controller/editor/WeiboEditorViewController.h"
#include "weibo/controller/FriendCircleViewController.h"
#include "weibo/controller/detail/WeiboDetailViewController.h"
#include "weibo/view/BaseWeiboCell.h"
#include "weibo/view/WeiboBottomButton.h"
#include "weibo/view/WeiboBottomView.h"
#include "weibo/view/WeiboSectionHeaderView.h"
#include "weibo/view/PictureWeiboCell.h"
#include "weibo/view/TextWeiboCell.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "richtext/ImageManager.h"
#include "richtext/html/LDTextLine.h"
#include "richtext/html/LDTextView.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/picker/ImagePickerController.h"
#include "ui_framework/view/PlaceholderTextView.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"
#include "platform/Bundle.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UICollectionView.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include "testsupport/HostileReplies.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace friend_circle_end_to_end {

// 张磊's timeline in the seed: his own topics and those of the people he follows.
constexpr int kTimelineTopics = 45;
const QString kTimelineFirstPage = u"/topic_api/timeline/page_size/20"_s;

class FriendCircleEndToEndTest : public FriendCircleAppTest {
protected:
    YbQXEntpWeiboV2TopicPtr shownTopicWithTid(quint64 tid) const { return shownTopic(rowOf(tid)); }

    // The row's detail page, opened by a finger on its card's time (the card's text may hold
    // links and its pictures open the gallery), once it is pushed; none when it does not show.
    WeiboDetailViewController* openDetailPage(qsizetype row)
    {
        UINavigationController* navigation = m_tab->navigationController();
        BaseWeiboCell* card = shownCard<BaseWeiboCell>(row);
        EXPECT_TRUE(card) << "the row's card shows";
        if (!card)
            return nullptr;
        UILabel* time = card->addtimeLable();
        const QPointF spot = time->convertPointToView(time->bounds().center(), nullptr);
        const bool onCard = testsupport::waitUntil([&] {
            UIView* hit = time->window() ? time->window()->hitTest(spot - time->window()->frame().topLeft(), nullptr) : nullptr;
            return hit && hit->isDescendantOfView(card);
        }, kPatience);
        EXPECT_TRUE(onCard) << "a finger on the card's time lands on the card";
        if (!onCard)
            return nullptr;
        uikittest::tap(spot);
        WeiboDetailViewController* page = nullptr;
        testsupport::waitUntil([&] {
            page = dynamic_cast<WeiboDetailViewController*>(navigation->topViewController());
            return page != nullptr;
        }, kPatience);
        return page;
    }
    static bool isOnScreen(WeiboDetailViewController* page)
    {
        return page && page->bottomButtonsView() && uikittest::takesTouches(page->bottomButtonsView());
    }
    // Ends a drag past the end of the page's list; answers once the shown kind holds `shown`.
    static bool pageOn(WeiboDetailViewController* page, int shown)
    {
        UITableView* table = page->mainTableView();
        page->scrollViewWillBeginDragging(table);
        table->setContentOffset(QPointF(0, std::max(0.0, table->contentSize().height() - table->frame().height()) + 16), false);
        page->scrollViewDidEndDragging(table, false);
        const bool paged = testsupport::waitUntil([&] { return table->numberOfRowsInSection(1) == shown; }, kPatience);
        table->setContentOffset(QPointF(0, 0), false);
        return paged;
    }
    // A finger on a tab of the page's list header, once the tab takes it.
    static void tapListTab(WeiboDetailViewController* page, UIButton* (WeiboSectionHeaderView::*tab)() const)
    {
        UIButton* button = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            page->mainTableView()->layoutIfNeeded();
            button = page->weiboSectionHeaderView() ? (page->weiboSectionHeaderView()->*tab)() : nullptr;
            return button && uikittest::takesTouches(button);
        }, kPatience));
        uikittest::tapView(button);
    }
    // The first row of the page's list, once it takes a finger.
    static UITableViewCell* firstListRow(WeiboDetailViewController* page)
    {
        UITableViewCell* cell = nullptr;
        testsupport::waitUntil([&] {
            page->mainTableView()->layoutIfNeeded();
            cell = page->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1));
            return cell && uikittest::takesTouches(cell);
        }, kPatience);
        return cell;
    }
    static bool pressSheetButton(const QString& title)
    {
        UIActionSheet* sheet = nullptr;
        if (!testsupport::waitUntil([&] {
                const QList<UIActionSheet*> sheets = uikittest::shownSheets();
                sheet = sheets.isEmpty() ? nullptr : sheets.constLast();
                return sheet && uikittest::takesTouches(sheet);
            }, kPatience))
            return false;
        return uikittest::pressButtonWhenTouchable(sheet, title, kPatience);
    }
    static bool pressAlertButton(const QString& title)
    {
        UIAlertView* alert = nullptr;
        if (!testsupport::waitUntil([&] {
                const QList<UIAlertView*> alerts = uikittest::shownAlerts();
                alert = alerts.isEmpty() ? nullptr : alerts.constLast();
                return alert != nullptr;
            }, kPatience))
            return false;
        return uikittest::pressButtonWhenTouchable(alert, title, kPatience);
    }
};

TEST_F(FriendCircleEndToEndTest, TheTabShowsTheStoredPlazaThenTheRefreshedOneAndTheAttentionScopePagesToItsEnd)
{
    ASSERT_TRUE(openFriendCircle());
    const quint64 newest = shownTopic(0)->tid;
    EXPECT_EQ(footerState(), RefreshFooterView::StatePullToLoad);

    // The newest microblog is read a lot meanwhile. At the next login the plaza stored at this
    // one shows while the (slowed) refresh runs, then the refreshed page with the new count.
    constexpr qint64 kManyReads = 123456;
    control(u"/control/microblog/glances"_s, {{u"tid"_s, qint64(newest)}, {u"glances"_s, kManyReads}});
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience)) << "the first page is stored";
    ASSERT_TRUE(shelltest::logOut(m_screens, kPatience));
    control(u"/control/microblog"_s, {{u"latencyMs"_s, 2000}});
    ASSERT_TRUE(logInToFriendCircle());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2TopicPtr first = shownTopic(0);
        return timeline()->hoWeiboTopic() && timeline()->weiboTopicEntries().size() == kPage && first && first->tid == newest
               && first->glances < kManyReads;
    }, kPatience)) << "the stored plaza while the refresh runs";
    control(u"/control/microblog"_s, {{u"latencyMs"_s, 0}});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2TopicPtr first = shownTopic(0);
        return pageAnswered() && first && first->tid == newest && first->glances >= kManyReads;
    }, kPatience)) << "the refreshed plaza";
    EXPECT_EQ(timeline()->weiboTopicEntries().size(), kPage);
    EXPECT_EQ(footerState(), RefreshFooterView::StatePullToLoad);

    // The people he follows: pages of 20, 20 and 5, each asked below the last one shown.
    chooseScope(1);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return timeline()->bMyFriendTopic() && requestCount(kTimelineFirstPage) == 1 && pageAnswered()
               && timeline()->weiboTopicEntries().size() == kPage;
    }, kPatience)) << "the attention scope's first page";
    EXPECT_EQ(m_tab->titleNameLable()->text(), m_tab->weiboKindsArr().at(1));
    for (const int shownAfter : {2 * kPage, kTimelineTopics}) {
        const qint64 below = shownTopic(timeline()->weiboTopicEntries().size() - 1)->sortId;
        ASSERT_TRUE(loadNextPage()) << "the page after " << below;
        EXPECT_EQ(timeline()->weiboTopicEntries().size(), shownAfter);
        EXPECT_EQ(requestCount(u"%1/id_max/%2"_s.arg(kTimelineFirstPage).arg(below)), 1);
    }
    EXPECT_EQ(footerState(), RefreshFooterView::StateAtEnd) << "the end text under more than 20";
}

TEST_F(FriendCircleEndToEndTest, ALatestPageThatIsNoListKeepsThePlazaShownAndTellsHim)
{
    ASSERT_TRUE(openFriendCircle());
    const quint64 newest = shownTopic(0)->tid;
    for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::listUnder(u"topics"_s))) {
        SCOPED_TRACE(reply.name.toStdString());
        ASSERT_TRUE(testsupport::waitUntil([] { return shownNoticeTexts().isEmpty(); }, kPatience)) << "the last notice went";
        control(u"/control/script"_s, reply.scriptedFor(kPlazaFirstPage));
        ASSERT_TRUE(refreshByTheTab());
        control(u"/control/script"_s, {{u"path"_s, kPlazaFirstPage}, {u"times"_s, 0}});
        EXPECT_EQ(timeline()->weiboTopicEntries().size(), kPage) << "the posts shown stay";
        ASSERT_TRUE(shownTopic(0));
        EXPECT_EQ(shownTopic(0)->tid, newest);
        EXPECT_TRUE(timeline()->noWeiboTipView()->isHidden()) << "no \"no posts yet\"";
        ASSERT_TRUE(testsupport::waitUntil([] {
            const QStringList told = shownNoticeTexts();
            return !told.isEmpty() && !told.first().isEmpty();
        }, kPatience)) << "he is told the refresh failed";
    }
}

// The plaza's reload answers while the release still springs the list into the open header:
// the header must go all the same, and the wheel move the list at once.
TEST_F(FriendCircleEndToEndTest, EveryPullOfTheLatestMicroblogsByTheMouseReloadsThemAndLeavesTheWheelScrollingTheList)
{
    ASSERT_TRUE(openFriendCircle());
    EXPECT_EQ(m_tab->titleNameLable()->text(), u"最新微博"_s);
    UITableView* list = timeline()->tableView();
    YbQXRefreshTableHeaderView* header = timeline()->pullHeaderView();
    ASSERT_TRUE(header);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(list); }, kPatience));
    const QRectF onScreen = list->convertRectToView(list->bounds(), nullptr);
    const QPointF overList = onScreen.center();
    for (const char* pull : {"the first pull", "a second pull"}) {
        SCOPED_TRACE(pull);
        const int asked = requestCount(kPlazaFirstPage);
        const QPointF pressed(overList.x(), onScreen.top() + 40);
        uikittest::mouseDrag(pressed, pressed + QPointF(0, 260), 13, std::chrono::milliseconds(10));
        EXPECT_TRUE(header->isRefreshLoading());
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return requestCount(kPlazaFirstPage) > asked && pageAnswered() && !list->isDecelerating() && !list->isTracking();
        }, kPatience)) << "the plaza reloaded and the list at rest";
        EXPECT_EQ(timeline()->weiboTopicEntries().size(), kPage);
        EXPECT_EQ(header->state(), YbQXRefreshTableHeaderView::State::Normal);
        EXPECT_DOUBLE_EQ(list->contentInset().top, 0);
        EXPECT_NEAR(list->contentOffset().y(), 0, 0.5) << "the list closed";
        EXPECT_FALSE(list->bounds().intersects(header->frame())) << "the header out of sight";

        uikittest::wheelNotches(overList, -1);
        EXPECT_GT(list->contentOffset().y(), 0) << "the wheel moves the list";
        uikittest::wheelNotches(overList, 3);
        EXPECT_DOUBLE_EQ(list->contentOffset().y(), 0) << "and back to its top";
        ASSERT_TRUE(testsupport::waitUntil([&] { return !list->isWheelScrolling(); }, kPatience));
    }
}

TEST_F(FriendCircleEndToEndTest, HisPraiseOfAMicroblogNineteenOthersPraisedReachesTheBackendAndMakesItSilver)
{
    ASSERT_TRUE(openFriendCircle());
    // A first post of someone else's that nobody has praised.
    YbQXEntpWeiboV2TopicPtr chosen;
    for (const QVariant& entry : timeline()->weiboTopicEntries()) {
        const auto topic = entry.value<YbQXEntpWeiboV2TopicPtr>();
        if (topic->tid != 0 && topic->type == YbQXEntpWeiboV2Topic::kTypeFirst && topic->category != YbQXEntpWeiboV2Topic::kCategoryRanking
            && topic->praises == 0 && topic->user->uid != kZhangLei) {
            chosen = topic;
            break;
        }
    }
    ASSERT_TRUE(chosen) << "an unpraised microblog on the plaza's first page";
    const quint64 tid = chosen->tid;
    int praisers = 0;
    for (quint64 uid = kZhangLei + 1; praisers < TextWeiboCell::kSilverPraises - 1; ++uid) {
        if (uid == chosen->user->uid)
            continue;
        control(u"/control/microblog/act"_s, {{u"uid"_s, qint64(uid)}, {u"action"_s, u"praise"_s}, {u"tid"_s, qint64(tid)}});
        ++praisers;
    }
    ASSERT_TRUE(refreshByTheTab());
    ASSERT_TRUE(shownTopicWithTid(tid));
    ASSERT_EQ(shownTopicWithTid(tid)->praises, TextWeiboCell::kSilverPraises - 1);

    // His praise, with a finger on the card's praise button.
    const qsizetype row = rowOf(tid);
    TextWeiboCell* card = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        card = shownCard<TextWeiboCell>(row);
        return card && card->weiboTopic() && card->weiboTopic()->tid == tid && uikittest::takesTouches(card->praiseBtn());
    }, kPatience));
    EXPECT_TRUE(card->topicSpecialBk()->frame().isEmpty()) << "no plate below 20";
    uikittest::tapView(card->praiseBtn());
    const QString silverHint = platform::localizedString(u"YbQXVwCtrlFriendCircleView_lb_Title_SilverPraise"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2TopicPtr shown = shownTopicWithTid(tid);
        return shown && shown->praises == TextWeiboCell::kSilverPraises && shown->praised != 0
               && shownNoticeTexts().contains(silverHint);
    }, kPatience)) << "the silver hint: " << shownNoticeTexts().join(u", "_s).toStdString();
    EXPECT_EQ(requestCount(u"/praise_api/praise/tid/%1"_s.arg(tid)), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        card = shownCard<TextWeiboCell>(row);
        return card && card->weiboTopic() && card->weiboTopic()->praises == TextWeiboCell::kSilverPraises;
    }, kPatience));
    EXPECT_FALSE(card->topicSpecialBk()->frame().isEmpty()) << "the silver plate";
    EXPECT_FALSE(card->honorImageView()->frame().isEmpty()) << "the grade's badge";
    EXPECT_TRUE(card->honorImageView()->image().image() == UIImage::imageNamed(u"card_silver.png"_s).image()) << "the silver badge";
    // The grab judges the screen a person reads: the list at rest, not a card passing the header.
    UITableView* list = timeline()->tableView();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !list->isDecelerating() && !list->isTracking() && !uikittest::animatesAnything(list);
    }, kPatience)) << "the list at rest";
    uikittest::saveGalleryImage(u"weibo_app_silver_praise.png"_s);

    // The backend keeps it: the next refresh brings 20 praises, one of them his.
    ASSERT_TRUE(refreshByTheTab());
    const YbQXEntpWeiboV2TopicPtr served = shownTopicWithTid(tid);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->praises, TextWeiboCell::kSilverPraises);
    EXPECT_NE(served->praised, 0);
}

TEST_F(FriendCircleEndToEndTest, NinePicturesShowAsServedAndAnEmptyAttentionPageShowsItsTip)
{
    ASSERT_TRUE(openFriendCircle());
    const auto ninePictures = [this] {
        for (qsizetype row = 0; row < timeline()->weiboTopicEntries().size(); ++row) {
            const YbQXEntpWeiboV2TopicPtr topic = shownTopic(row);
            if (topic->type == YbQXEntpWeiboV2Topic::kTypeFirst && topic->arrImage && topic->arrImage->size() == 9)
                return row;
        }
        return qsizetype(-1);
    };
    while (ninePictures() < 0 && footerState() == RefreshFooterView::StatePullToLoad)
        ASSERT_TRUE(loadNextPage());
    const qsizetype row = ninePictures();
    ASSERT_GE(row, 0) << "the seed's post of nine pictures";
    PictureWeiboCell* card = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        card = shownCard<PictureWeiboCell>(row);
        if (!card || card->contentMultiView()->getPicViewArray().size() != 9)
            return false;
        for (UIImageView* picture : card->contentMultiView()->getPicViewArray())
            if (picture->image().isNull())
                return false;
        return uikittest::takesTouches(card);
    }, kPatience)) << "the nine thumbnails came from the image service";
    uikittest::saveGalleryImage(u"weibo_app_nine_pictures.png"_s);

    // The people he follows have nothing new: the attention scope's tip under the header.
    control(u"/control/script"_s, {{u"path"_s, kTimelineFirstPage}, {u"status"_s, 200},
                                   {u"body"_s, QJsonObject{{u"topics"_s, QJsonArray()}}}, {u"times"_s, 1}});
    chooseScope(1);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return timeline()->bMyFriendTopic() && requestCount(kTimelineFirstPage) == 1 && pageAnswered()
               && !timeline()->noWeiboTipView()->isHidden();
    }, kPatience)) << "the empty page's tip";
    EXPECT_TRUE(timeline()->weiboTopicEntries().isEmpty());
    EXPECT_DOUBLE_EQ(timeline()->tableView()->contentOffset().y(), 0) << "the new scope shows from its top, the tip whole";
    EXPECT_EQ(footerState(), RefreshFooterView::StateNone);
    auto* tipText = dynamic_cast<UILabel*>(timeline()->noWeiboTipView()->viewWithTag(CircleWeiboViewController::kTipLabelTag));
    ASSERT_TRUE(tipText);
    EXPECT_EQ(tipText->text(), platform::localizedString(u"YbQXVwCtrlFriendCircleView_lb_Text_NoWeiboTip"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(timeline()->tableView()); }, kPatience));
    uikittest::saveGalleryImage(u"weibo_app_empty_tip.png"_s);
}

TEST_F(FriendCircleEndToEndTest, TheHotTopicsPageShowsItsListsAndTakesHisPraiseCommentAndForward)
{
    ASSERT_TRUE(openFriendCircle());
    constexpr int kComments = 45;
    constexpr int kForwards = 25;
    constexpr int kPraisers = 120;
    const qsizetype row = findRow([](const YbQXEntpWeiboV2Topic& topic) { return topic.praises == kPraisers; });
    ASSERT_GE(row, 0) << "the plaza's hot topic";
    const quint64 tid = shownTopic(row)->tid;
    QPointer<WeiboDetailViewController> page = openDetailPage(row);
    ASSERT_TRUE(page);
    UITableView* table = page->mainTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return page->haveLoaded(WeiboDetailViewController::Comments) && table->numberOfRowsInSection(1) == kPage
               && page->weiboTopic()->replys == kComments && page->weiboTopic()->forwards == kForwards;
    }, kPatience)) << "the first comments and the counts";
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->weiboSectionHeaderView() != nullptr && isOnScreen(page); }, kPatience));
    EXPECT_EQ(page->weiboSectionHeaderView()->praiseLabel()->text(),
              platform::localizedString(u"YbQXWeiboSectionHeaderView_lb_Text_Assist99"_s));
    EXPECT_EQ(page->weiboSectionHeaderView()->commentLabel()->accessibleDescription(), QString::number(kComments));
    ASSERT_TRUE(firstListRow(page));
    uikittest::saveGalleryImage(u"weibo_app_detail_page.png"_s);

    // Comments 20 + 20 + 5, forwards 20 + 5, praisers to the end, each page a drag past the end.
    ASSERT_TRUE(pageOn(page, 2 * kPage));
    ASSERT_TRUE(pageOn(page, kComments));
    tapListTab(page, &WeiboSectionHeaderView::forwardButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfRowsInSection(1) == kPage; }, kPatience)) << "forwards";
    ASSERT_TRUE(pageOn(page, kForwards));
    tapListTab(page, &WeiboSectionHeaderView::praiseButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfRowsInSection(1) == kPage; }, kPatience)) << "praisers";
    for (int shown = 2 * kPage; shown <= kPraisers; shown += kPage)
        ASSERT_TRUE(pageOn(page, shown)) << shown;
    EXPECT_EQ(requestCount(u"/praise_api/praisors/tid/%1/page_size/20"_s.arg(tid)), 1);

    // His praise, then its withdrawal, with a finger on the bar.
    WeiboBottomButton* praise = page->bottomButtonsView()->praiseBtn();
    for (const bool praised : {true, false}) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(praise) && praise->isEnabled(); }, kPatience));
        uikittest::tapView(praise);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return page->praiseArray().isEmpty() && (page->weiboTopic()->praised != 0) == praised
                   && page->weiboTopic()->praises == kPraisers + (praised ? 1 : 0);
        }, kPatience)) << (praised ? "praised" : "withdrawn");
        EXPECT_EQ(page->detailCache()->arrWeiboUser.value(0)->uid == kZhangLei, praised) << "he heads the praisers";
    }
    EXPECT_EQ(requestCount(u"/praise_api/praise/tid/%1"_s.arg(tid)), 2);

    // A comment he writes in the editor the bar opens heads the comments; he deletes it from its
    // row's menu. One over 140 is refused first.
    tapListTab(page, &WeiboSectionHeaderView::commentButton);
    const QString comment = u"张磊的评论"_s;
    ASSERT_TRUE(tapWhenTouchable(page->bottomButtonsView()->commentBtn()));
    WeiboEditorViewController* commentEditor = shownEditor();
    ASSERT_TRUE(commentEditor);
    EXPECT_EQ(commentEditor->currentControllerState(), WeiboEditorViewController::Comment);
    commentEditor->inputAreaView()->setText(QString(141, u'好'));
    commentEditor->refleshCountLabelAndbeBothButton(commentEditor->inputAreaView());
    ASSERT_TRUE(tapWhenTouchable(commentEditor->navigationHeader()->rightButton()));
    ASSERT_TRUE(pressAlertButton(platform::localizedString(u"Common_msg_Confirm"_s))) << "over 140 refused";
    commentEditor->inputAreaView()->setText(QString());
    ASSERT_TRUE(sendFromEditor(commentEditor, comment));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2ReplyPtr first = page->detailCache()->arrWeiboReply.value(0);
        return first && first->content == comment && page->weiboTopic()->replys == kComments + 1;
    }, kPatience)) << "his comment";
    EXPECT_TRUE(shownNoticeTexts().contains(platform::localizedString(u"YbQXWeiboEditorViewController_hub_Msg_SendCommendSucceed"_s)));
    table->setContentOffset(QPointF(0, 0), false);
    UITableViewCell* own = firstListRow(page);
    ASSERT_TRUE(own);
    uikittest::tapView(own);
    ASSERT_TRUE(pressSheetButton(platform::localizedString(u"YbQXWeiboDetailViewController_alert_Btn_Delete"_s)));
    ASSERT_TRUE(pressAlertButton(platform::localizedString(u"Common_msg_Confirm"_s)));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2ReplyPtr first = page->detailCache()->arrWeiboReply.value(0);
        return first && first->content != comment && page->weiboTopic()->replys == kComments && !page->maskViewLoad();
    }, kPatience)) << "his comment deleted";

    // His reply to a seeded comment, from the comment's menu, in the editor's reply state.
    table->setContentOffset(QPointF(0, 0), false);
    UITableViewCell* seeded = firstListRow(page);
    ASSERT_TRUE(seeded);
    const YbQXEntpWeiboV2ReplyPtr replied = page->detailCache()->arrWeiboReply.value(0);
    ASSERT_TRUE(replied && replied->user && replied->uid != kZhangLei);
    uikittest::tapView(seeded);
    ASSERT_TRUE(pressSheetButton(platform::localizedString(u"YbQXWeiboEditorViewController_define_kReplyTitle"_s)));
    WeiboEditorViewController* replyEditor = shownEditor();
    ASSERT_TRUE(replyEditor);
    EXPECT_EQ(replyEditor->currentControllerState(), WeiboEditorViewController::Reply);
    EXPECT_EQ(replyEditor->inputAreaView()->placeholder(), u"回复%1:"_s.arg(replied->user->nickname));
    ASSERT_TRUE(sendFromEditor(replyEditor, u"谢谢你的评论"_s));
    EXPECT_EQ(requestCount(u"/reply_api/comment/tid/%1/rid/%2"_s.arg(tid).arg(replied->rid)), 1);

    // His forward, written in the editor the bar opens, reaches the backend: a pull-to-refresh
    // brings the new count and the forwards.
    ASSERT_TRUE(testsupport::waitUntil([&] { return isOnScreen(page); }, kPatience));
    ASSERT_TRUE(tapWhenTouchable(page->bottomButtonsView()->forwardBtn()));
    WeiboEditorViewController* forwardEditor = shownEditor();
    ASSERT_TRUE(forwardEditor);
    EXPECT_EQ(forwardEditor->currentControllerState(), WeiboEditorViewController::Forward);
    ASSERT_TRUE(sendFromEditor(forwardEditor, u"转发一下"_s)) << "the forward sent";
    page->zqRefreshTableHeaderDidTriggerRefresh(page->refreshHeaderView());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2TopicPtr newest = page->detailCache()->arrweiboTopic.value(0);
        return page->weiboTopic()->forwards == kForwards + 1 && newest && newest->user && newest->user->uid == kZhangLei;
    }, kPatience)) << "the forward on the page";
}

TEST_F(FriendCircleEndToEndTest, HisOwnTopicDeletedOnItsPageLeavesTheTimelineAndAGoneTopicClosesItsPage)
{
    ASSERT_TRUE(openFriendCircle());
    const qsizetype own = findRow([](const YbQXEntpWeiboV2Topic& topic) {
        return topic.user && topic.user->uid == kZhangLei && topic.type == YbQXEntpWeiboV2Topic::kTypeFirst;
    });
    ASSERT_GE(own, 0) << "one of his own on the plaza";
    const quint64 tid = shownTopic(own)->tid;
    QPointer<WeiboDetailViewController> page = openDetailPage(own);
    ASSERT_TRUE(page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->haveLoaded(WeiboDetailViewController::Comments) && isOnScreen(page); }, kPatience));
    UIButton* remove = page->navigationHeader()->rightButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(remove); }, kPatience));
    uikittest::tapView(remove);
    ASSERT_TRUE(testsupport::waitUntil([] { return !uikittest::shownAlerts().isEmpty(); }, kPatience));
    testsupport::spinFor(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_app_delete_alert.png"_s);
    ASSERT_TRUE(pressAlertButton(platform::localizedString(u"Common_msg_Confirm"_s)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull() && rowOf(tid) < 0; }, kPatience)) << "closed, gone from the timeline";
    EXPECT_TRUE(shownNoticeTexts().contains(platform::localizedString(u"YbQXWeiboDetailViewController_hub_Msg_DeleteSucceed"_s)));

    // Someone else's topic its author deletes meanwhile: its page closes as it opens.
    const qsizetype other = findRow([](const YbQXEntpWeiboV2Topic& topic) {
        return topic.user && topic.user->uid != kZhangLei && topic.type == YbQXEntpWeiboV2Topic::kTypeFirst;
    });
    ASSERT_GE(other, 0);
    control(u"/control/microblog/delete"_s, {{u"tid"_s, qint64(shownTopic(other)->tid)}});
    QPointer<WeiboDetailViewController> gone = openDetailPage(other);
    ASSERT_TRUE(gone);
    ASSERT_TRUE(testsupport::waitUntil([&] { return gone.isNull() && m_tab->navigationController()->topViewController() == m_tab; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([] { return shownNoticeTexts().contains(u"tid指定的微博不存在"_s); }, kPatience));
}

TEST_F(FriendCircleEndToEndTest, AnothersTopicIsReportedFromItsPagesMenuAndTheReportReachesTheBackend)
{
    ASSERT_TRUE(openFriendCircle());
    const qsizetype other = findRow([](const YbQXEntpWeiboV2Topic& topic) {
        return topic.user && topic.user->uid != kZhangLei && topic.type == YbQXEntpWeiboV2Topic::kTypeFirst;
    });
    ASSERT_GE(other, 0) << "someone else's topic on the plaza";
    const quint64 tid = shownTopic(other)->tid;
    QPointer<WeiboDetailViewController> page = openDetailPage(other);
    ASSERT_TRUE(page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->haveLoaded(WeiboDetailViewController::Comments) && isOnScreen(page); }, kPatience));

    // The header's right button opens the report menu, whose item opens the form.
    ASSERT_TRUE(tapWhenTouchable(page->navigationHeader()->rightButton()));
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty()) << "no deletion of another's topic";
    ASSERT_TRUE(pressSheetButton(platform::localizedString(u"YbQXWeiboEditorViewController_define_kReportTopic"_s)));
    ReportViewController* report = shownOnTop<ReportViewController>();
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->topic());
    EXPECT_EQ(report->topic()->tid, tid);
    // The quoted topic wraps inside its box: every line shows, none runs past the text's view,
    // nor the view past the box.
    report->tableView()->layoutIfNeeded();
    const QList<LDTextView*> texts = uikittest::subviewsOfType<LDTextView>(report->tableView());
    const auto quote = std::find_if(texts.begin(), texts.end(), [](LDTextView* text) {
        return text->textFrame() && text->superview()->backgroundColor() == QColor(249, 246, 242);
    });
    ASSERT_NE(quote, texts.end()) << "the quote box shows";
    const QRectF shown = (*quote)->frame();
    EXPECT_TRUE((*quote)->superview()->bounds().contains(shown)) << "the quote's text lies inside its box";
    const LDTextFrame* quoted = (*quote)->textFrame();
    EXPECT_FALSE(quoted->singleLine && quoted->lines().size() > 1) << "a one-line frame draws its first line only";
    for (const auto& line : quoted->lines()) {
        EXPECT_LE(line->pos, shown.width()) << "a line of the quote runs past the box's edge";
        EXPECT_LE(line->y + line->getHeight(), shown.height()) << "a line of the quote falls below its view";
    }
    uikittest::saveGalleryImage(u"weibo_app_report.png"_s);

    // The second reason and a few words of his own.
    const QString reason = report->dicOption().at(1).second;
    report->tableView()->layoutIfNeeded();
    UITableViewCell* row = report->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tapWhenTouchable(row));
    EXPECT_EQ(report->selIndex(), 1);
    ASSERT_TRUE(tapWhenTouchable(report->txtMessage()));
    uikittest::typeInto(report->txtMessage(), u"一直发广告"_s);
    report->txtMessage()->resignFirstResponder();
    ASSERT_TRUE(tapWhenTouchable(report->submitButton()));

    ASSERT_TRUE(testsupport::waitUntil([] { return shownNoticeTexts().contains(u"举报成功"_s); }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_tab->navigationController()->topViewController() == page.data(); }, kPatience))
        << "the form closed onto the page";
    const QJsonArray reports = controlGet(u"/control/microblog/reports"_s).value(u"reports"_s).toArray();
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject taken = reports.first().toObject();
    EXPECT_EQ(taken.value(u"reporter"_s).toInteger(), qint64(kZhangLei));
    EXPECT_EQ(taken.value(u"type"_s).toString(), u"topic"_s);
    EXPECT_EQ(taken.value(u"id"_s).toInteger(), qint64(tid));
    EXPECT_EQ(taken.value(u"reason"_s).toString(), reason);
    EXPECT_EQ(taken.value(u"content"_s).toString(), u"一直发广告"_s);
}

TEST_F(FriendCircleEndToEndTest, HisNewMicroblogWithASmileyAMentionATopicAndTwoPhotosIsPostedAndADraftKeepsItsMention)
{
    // Two photos in the photo library's camera roll.
    testsupport::TempDir library;
    ASSERT_TRUE(QDir(library.path()).mkpath(u"Camera Roll"_s));
    for (const auto& [name, colour] : {std::pair{u"hill.jpg"_s, QColor(Qt::darkGreen)}, std::pair{u"lake.jpg"_s, QColor(Qt::blue)}}) {
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(colour);
        ASSERT_TRUE(photo.save(library.path() + u"/Camera Roll/"_s + name, "JPEG"));
    }
    ZqAssetsLibrary::setLibraryFolder(library.path());
    const auto forgetLibrary = qScopeGuard([] { ZqAssetsLibrary::setLibraryFolder(QString()); });

    ASSERT_TRUE(openFriendCircle());
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(m_tab->navigationHeader()->buttonBesideRight()); }, kPatience));
    ASSERT_TRUE(tapWhenTouchable(m_tab->navigationHeader()->buttonBesideRight()));
    WeiboEditorViewController* editor = shownEditor();
    ASSERT_TRUE(editor);
    WeiboEditorComponent* panel = editor->weiboEditorComponent();
    uikittest::typeInto(editor->inputAreaView(), u"周末去爬山"_s);

    // A smiley from the board.
    ASSERT_TRUE(tapWhenTouchable(panel->toolBar()->faceButton()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->smileyViewIsShow(); }, kPatience));
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    auto* smiley = dynamic_cast<UIButton*>(panel->smileyView()->viewWithTag(smileyId + 200));
    ASSERT_TRUE(smiley);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(smiley); }, kPatience));
    uikittest::tapView(smiley);
    const QString smileyText = u"[%1]"_s.arg(ImageManager::instance().smileyNameForId(smileyId));
    EXPECT_TRUE(editor->inputAreaView()->text().endsWith(smileyText));

    // Someone he follows, from the mention picker's follows page.
    // Answers the mention's markup and its plain text.
    const auto mentionFollowed = [&]() -> std::pair<QString, QString> {
        EXPECT_TRUE(tapWhenTouchable(panel->toolBar()->atButton()));
        auto* picker = shownOnTop<SelectAtViewController>();
        EXPECT_TRUE(picker);
        if (!picker)
            return {};
        FollowListForAtSelectViewController* follows = picker->friendListView();
        UITableView* table = follows->followTableView();
        // The first person listed: the recent section's while it has one.
        UITableViewCell* cell = nullptr;
        testsupport::waitUntil([&] {
            table->layoutIfNeeded();
            cell = nullptr;
            for (int section = 0; section < table->numberOfSections() && !cell; ++section) {
                if (table->numberOfRowsInSection(section) > 0)
                    cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section));
            }
            return cell && uikittest::takesTouches(cell);
        }, kPatience);
        EXPECT_TRUE(cell) << "a followed person";
        if (!cell)
            return {};
        uikittest::tapView(cell);
        EXPECT_TRUE(shownEditor() == editor);
        if (panel->atNamesDictionary().size() != 1)
            return {};
        const auto entry = panel->atNamesDictionary().constBegin();
        return {entry.value(), entry.key()};
    };
    const auto [markup, mention] = mentionFollowed();
    ASSERT_TRUE(markup.startsWith(u"<M "_s)) << markup.toStdString();
    ASSERT_FALSE(markup.startsWith(u"<M %1>"_s.arg(kZhangLei)));
    EXPECT_TRUE(editor->inputAreaView()->text().endsWith(mention + u" "_s));

    // A topic from the topic screen's list.
    ASSERT_TRUE(tapWhenTouchable(panel->toolBar()->topicButton()));
    auto* topics = shownOnTop<TagSelectViewController>();
    ASSERT_TRUE(topics);
    ASSERT_FALSE(topics->topicsArray().isEmpty());
    const QString topic = topics->topicsArray().first();
    UITableViewCell* topicRow = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        topics->topicsTable()->layoutIfNeeded();
        topicRow = topics->topicsTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        return topicRow && uikittest::takesTouches(topicRow);
    }, kPatience));
    uikittest::tapView(topicRow);
    ASSERT_EQ(shownEditor(), editor);
    EXPECT_TRUE(editor->inputAreaView()->text().endsWith(u"#%1# "_s.arg(topic)));

    // Two photos from the album picker.
    ASSERT_TRUE(tapWhenTouchable(panel->toolBar()->pictrueButton()));
    auto* album = shownOnTop<ImagePickerController>();
    ASSERT_TRUE(album);
    for (int item : {1, 2}) {
        UICollectionViewCell* cell = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            album->collectionView()->layoutIfNeeded();
            cell = album->collectionView()->numberOfItemsInSection(0) > 2
                ? album->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)) : nullptr;
            return cell && uikittest::takesTouches(cell);
        }, kPatience)) << "photo " << item;
        uikittest::tapView(cell);
    }
    ASSERT_TRUE(tapWhenTouchable(album->navigationHeader()->rightButton()));
    ASSERT_EQ(shownEditor(), editor);
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor->selectedPhotos().size() == 2; }, kPatience));
    testsupport::spinFor(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_app_editor_before_send.png"_s);

    // Sent: the editor closes at once, the placeholder heads the timeline, then the posted topic.
    const QString typed = editor->inputAreaView()->text();
    ASSERT_TRUE(tapWhenTouchable(editor->navigationHeader()->rightButton()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_tab->navigationController()->topViewController() == m_tab; }, kPatience));
    const auto postedHead = [&](const QString& withText) {
        const YbQXEntpWeiboV2TopicPtr first = shownTopic(0);
        return first && first->tid != 0 && first->user && first->user->uid == kZhangLei && first->content.contains(withText);
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return postedHead(markup); }, kPatience)) << "the posted topic heads the plaza";
    const YbQXEntpWeiboV2TopicPtr posted = shownTopic(0);
    EXPECT_TRUE(posted->content.contains(u"#%1#"_s.arg(topic)));
    EXPECT_TRUE(posted->content.contains(smileyText));
    EXPECT_TRUE(posted->content.startsWith(u"周末去爬山"_s));
    ASSERT_TRUE(posted->arrImage);
    EXPECT_EQ(posted->arrImage->size(), 2);
    EXPECT_EQ(requestCount(u"/upload_api/image"_s), 2);
    EXPECT_FALSE(typed.contains(u"<M"_s)) << "the text view showed the plain mention";

    // A second text with the same person (now the recent section's first) kept as a draft.
    ASSERT_TRUE(tapWhenTouchable(m_tab->navigationHeader()->buttonBesideRight()));
    editor = shownEditor();
    ASSERT_TRUE(editor);
    panel = editor->weiboEditorComponent();
    const auto [againMarkup, again] = mentionFollowed();
    EXPECT_EQ(againMarkup, markup) << "the recent section heads the picker";
    uikittest::typeInto(editor->inputAreaView(), u"下次一起"_s);
    ASSERT_TRUE(tapWhenTouchable(editor->navigationHeader()->leftButton()));
    ASSERT_TRUE(pressSheetButton(platform::localizedString(u"YbQXWeiboEditViewController_alert_Btn_SaveToDrafts"_s)));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return m_tab->navigationController()->topViewController() == m_tab && m_tab->draftTapView()
               && uikittest::takesTouches(m_tab->draftTapView());
    }, kPatience)) << "the drafts entry";

    // Reopened from the drafts entry and sent: the mention keeps the id picked.
    ASSERT_TRUE(tapWhenTouchable(m_tab->draftTapView()));
    auto* draftsList = shownOnTop<DraftsViewController>();
    ASSERT_TRUE(draftsList);
    UITableViewCell* draftRow = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        draftsList->contentTableView()->layoutIfNeeded();
        draftRow = draftsList->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        return draftRow && uikittest::takesTouches(draftRow);
    }, kPatience));
    uikittest::tapView(draftRow);
    editor = shownEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->inputAreaView()->text(), again + u" 下次一起"_s);
    ASSERT_TRUE(tapWhenTouchable(editor->navigationHeader()->rightButton()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return draftsList->navigationController()->topViewController() == draftsList; }, kPatience));
    ASSERT_TRUE(tapWhenTouchable(draftsList->navigationHeader()->leftButton()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_tab->navigationController()->topViewController() == m_tab; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return postedHead(markup + u" 下次一起"_s); }, kPatience)) << "the draft posted";
}

TEST_F(FriendCircleEndToEndTest, ACommentAndAForwardWithItsCommentGoFromTheTimelinesCards)
{
    ASSERT_TRUE(openFriendCircle());
    // Someone else's first post without comments, whose comment button opens the editor.
    const qsizetype row = findRow([](const YbQXEntpWeiboV2Topic& topic) {
        return topic.user && topic.user->uid != kZhangLei && topic.type == YbQXEntpWeiboV2Topic::kTypeFirst
               && topic.category != YbQXEntpWeiboV2Topic::kCategoryRanking && topic.replys == 0;
    });
    ASSERT_GE(row, 0);
    const quint64 tid = shownTopic(row)->tid;
    const qint64 forwards = shownTopic(row)->forwards;
    const auto card = [&] {
        TextWeiboCell* shown = nullptr;
        testsupport::waitUntil([&] {
            shown = shownCard<TextWeiboCell>(rowOf(tid));
            return shown && shown->weiboTopic() && shown->weiboTopic()->tid == tid && uikittest::takesTouches(shown->forwardsBtn());
        }, kPatience);
        return shown;
    };

    // A comment from the card's comment button.
    ASSERT_TRUE(card());
    ASSERT_TRUE(tapWhenTouchable(card()->replaysBtn()));
    WeiboEditorViewController* editor = shownEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->currentControllerState(), WeiboEditorViewController::Comment);
    ASSERT_TRUE(sendFromEditor(editor, u"说得对"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2TopicPtr shown = shownTopicWithTid(tid);
        return shown && shown->replys == 1;
    }, kPatience)) << "the comment counted";
    EXPECT_EQ(requestCount(u"/reply_api/reply/tid/%1"_s.arg(tid)), 1);

    // The forward with "also comment" checked.
    ASSERT_TRUE(card());
    ASSERT_TRUE(tapWhenTouchable(card()->forwardsBtn()));
    editor = shownEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->currentControllerState(), WeiboEditorViewController::Forward);
    ASSERT_TRUE(tapWhenTouchable(editor->weiboEditorComponent()->toolBar()->bothButton()));
    EXPECT_TRUE(editor->weiboEditorComponent()->beBothSend());
    testsupport::spinFor(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_app_forward_editor.png"_s);
    ASSERT_TRUE(sendFromEditor(editor, u"转给大家看"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2TopicPtr shown = shownTopicWithTid(tid);
        return shown && shown->forwards == forwards + 1 && shown->replys == 2;
    }, kPatience)) << "a forward that also comments";
    EXPECT_EQ(requestCount(u"/topic_api/repost"_s), 1);
}

} // namespace friend_circle_end_to_end
