// The message box's four lists against a recording server: the count cleared half a second
// after a newest page and never after a failure, the footers after full, empty and short
// pages, a pull replacing the rows, "ReloadWeibo" redrawing only the mention list, the rows
// that open nothing, the empty tip, and a gallery of the praised-me rows.
#include "WeiboMessageBoxSupport.h"

#include "weibo/controller/messagebox/AtMyWeiboViewController.h"
#include "weibo/controller/messagebox/PraiseMyViewController.h"
#include "weibo/controller/messagebox/ReplyMyViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/model/WeiboCounts.h"
#include "weibo/model/YbQXEntpWeiboV2Reply.h"

#include "platform/Bundle.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using List = WeiboMessageBoxTest::List;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr List kBoxLists[] = {List::AtMyWeibo, List::AtMyReply, List::ReplyMy, List::PraiseMy};

QString boxListName(List list)
{
    return WeiboMessageBoxTest::factsOf(list).name;
}

QString updateKeyOf(MessageBoxListViewController* list)
{
    return list->updateKey();
}

class WeiboBoxListsTest : public WeiboMessageBoxTest {
protected:
    // The box on the praise tab (nothing to show in the mentions), then the list shown.
    MessageBoxListViewController* openOn(List list)
    {
        openBox();
        MessageBoxListViewController* shown = show(list);
        EXPECT_TRUE(shown);
        if (shown && list != List::AtMyWeibo)
            EXPECT_TRUE(waitAnswered(shown));
        return shown;
    }
    std::vector<CountNotice> noticesOf(List list) const
    {
        std::vector<CountNotice> notices;
        for (const CountNotice& notice : countNotices) {
            if (notice.name == countNoticeOf(list))
                notices.push_back(notice);
        }
        return notices;
    }
};

} // namespace

TEST_F(WeiboBoxListsTest, ANewestPageRecordsItsTimeAndClearsItsCountHalfASecondLater)
{
    for (const List list : kBoxLists) {
        SCOPED_TRACE(boxListName(list).toStdString());
        servePages(list, 3);
    }
    openBox(); // on the microblog mentions, answered
    for (const List list : kBoxLists) {
        SCOPED_TRACE(boxListName(list).toStdString());
        MessageBoxListViewController* shown = show(list);
        ASSERT_TRUE(waitAnswered(shown));
        EXPECT_EQ(shown->weiboTopicEntries().size(), 3);
        const auto weibo = WeiboInterfaceInstance::singleton();
        ASSERT_TRUE(weibo->getLastUpdateTimeForKey(updateKeyOf(shown)).has_value());
        EXPECT_TRUE(noticesOf(list).empty() || list == List::AtMyWeibo) << "not before half a second";
        advance(std::chrono::milliseconds(550));
        EXPECT_EQ(noticesOf(list), (std::vector<CountNotice>{{countNoticeOf(list), 0}}));
        EXPECT_EQ(requestsTo(pathOf(list)), 1);
    }
}

TEST_F(WeiboBoxListsTest, TheCountIsClearedOnlyAfterItsDelay)
{
    servePages(List::PraiseMy, 2);
    openBox();
    MessageBoxListViewController* praise = show(List::PraiseMy);
    ASSERT_TRUE(advanceUntil([&] { return praise->hoWeiboTopic() != nullptr; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !praise->hoWeiboTopic(); }));
    advance(std::chrono::milliseconds(480));
    EXPECT_TRUE(noticesOf(List::PraiseMy).empty());
    advance(std::chrono::milliseconds(40));
    EXPECT_EQ(noticesOf(List::PraiseMy).size(), 1u);
}

TEST_F(WeiboBoxListsTest, TheCountIsClearedAlsoWhenTheBoxWentMeanwhile)
{
    servePages(List::PraiseMy, 2);
    openOn(List::PraiseMy);
    ASSERT_TRUE(noticesOf(List::PraiseMy).empty());
    closeBox();
    advance(std::chrono::milliseconds(550));
    EXPECT_EQ(noticesOf(List::PraiseMy), (std::vector<CountNotice>{{countNoticeOf(List::PraiseMy), 0}}));
}

TEST_F(WeiboBoxListsTest, AFailedNewestPageClearsNoCountAndRecordsNoTime)
{
    for (const List list : kBoxLists)
        serveFailure(list, 500, u"服务器忙"_s);
    openBox();
    for (const List list : kBoxLists) {
        SCOPED_TRACE(boxListName(list).toStdString());
        MessageBoxListViewController* shown = show(list);
        ASSERT_TRUE(waitAnswered(shown));
        advance(std::chrono::milliseconds(1000));
        EXPECT_TRUE(noticesOf(list).empty());
        EXPECT_FALSE(WeiboInterfaceInstance::singleton()->getLastUpdateTimeForKey(updateKeyOf(shown)).has_value());
        EXPECT_EQ(shown->footerView()->getFooterViewState(), RefreshFooterView::StateNone);
        ASSERT_TRUE(shown->noWeiboTipView());
        EXPECT_FALSE(shown->noWeiboTipView()->isHidden());
    }
    EXPECT_TRUE(stage->shownNoticeTexts().contains(u"服务器忙"_s));
}

TEST_F(WeiboBoxListsTest, AFailedLaterPageKeepsTheRowsAndOffersThePageAgain)
{
    servePages(List::ReplyMy, 20);
    recorder.route("GET", pathOf(List::ReplyMy) + u"/id_max/980"_s,
                   [](const HttpRequest&) { return HttpResponse::json(QJsonObject{}, 500); });
    MessageBoxListViewController* comments = openOn(List::ReplyMy);
    pullUp(comments);
    EXPECT_EQ(comments->weiboTopicEntries().size(), 20);
    EXPECT_EQ(comments->footerView()->getFooterViewState(), RefreshFooterView::StatePullToLoad);
    EXPECT_EQ(comments->weiboMaxTid(), 980u);
}

TEST_F(WeiboBoxListsTest, TheFooterFollowsThePageAndTheRowsShown)
{
    struct Case {
        List list;
        int first;
        int next; // -1: no second page
        qint32 footerAfterFirst;
        qint32 footerAfterNext;
        qsizetype rows;
    };
    const Case cases[] = {
        {List::PraiseMy, 7, -1, RefreshFooterView::StateNone, RefreshFooterView::StateNone, 7},
        {List::PraiseMy, 20, 0, RefreshFooterView::StatePullToLoad, RefreshFooterView::StateNone, 20},
        {List::PraiseMy, 20, 5, RefreshFooterView::StatePullToLoad, RefreshFooterView::StateAtEnd, 25},
        {List::ReplyMy, 7, -1, RefreshFooterView::StateNone, RefreshFooterView::StateNone, 7},
        {List::ReplyMy, 20, 0, RefreshFooterView::StatePullToLoad, RefreshFooterView::StateNone, 20},
        {List::AtMyReply, 20, 5, RefreshFooterView::StatePullToLoad, RefreshFooterView::StateAtEnd, 25},
        // The mention list ends on a short or empty page too.
        {List::AtMyWeibo, 20, 0, RefreshFooterView::StatePullToLoad, RefreshFooterView::StateNone, 20},
        {List::AtMyWeibo, 20, 5, RefreshFooterView::StatePullToLoad, RefreshFooterView::StateAtEnd, 25},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(u"%1 %2 + %3"_s.arg(boxListName(row.list)).arg(row.first).arg(row.next).toStdString());
        servePages(row.list, row.first, std::max(row.next, 0));
        openBox();
        MessageBoxListViewController* shown = show(row.list);
        ASSERT_TRUE(waitAnswered(shown));
        EXPECT_EQ(shown->footerView()->getFooterViewState(), row.footerAfterFirst);
        EXPECT_EQ(shown->weiboMaxTid(), quint64(1000 - row.first));
        if (row.next >= 0)
            pullUp(shown);
        EXPECT_EQ(shown->footerView()->getFooterViewState(), row.footerAfterNext);
        EXPECT_EQ(shown->weiboTopicEntries().size(), row.rows);
        if (row.next == 0)
            EXPECT_EQ(shown->weiboMaxTid(), 980u) << "an empty page leaves the cursor";
        if (row.footerAfterNext == RefreshFooterView::StateAtEnd)
            EXPECT_EQ(shown->footerView()->titleLable()->text(), u"已经到底了～"_s);
        closeBox();
    }
}

TEST_F(WeiboBoxListsTest, APullReplacesTheRowsWithTheNewestPage)
{
    for (const List list : {List::AtMyWeibo, List::ReplyMy}) {
        SCOPED_TRACE(boxListName(list).toStdString());
        servePages(list, 20, 5);
        openBox();
        MessageBoxListViewController* shown = show(list);
        ASSERT_TRUE(waitAnswered(shown));
        pullUp(shown);
        ASSERT_EQ(shown->weiboTopicEntries().size(), 25);
        recorder.route("GET", pathOf(list), [list](const HttpRequest&) { return HttpResponse::json(pageOf(list, 2000, 3)); });
        shown->reloadTableViewDataSource();
        ASSERT_TRUE(advanceUntil([&] { return !shown->bReLoading(); }));
        EXPECT_EQ(shown->weiboTopicEntries().size(), 3);
        EXPECT_EQ(shown->weiboMaxTid(), 1997u);
        EXPECT_EQ(shown->tableView()->numberOfRowsInSection(0), 3);
        closeBox();
    }
}

TEST_F(WeiboBoxListsTest, APullDuringALaterPageKeepsTheRowsAboveIt)
{
    servePages(List::PraiseMy, 20, 5);
    recorder.route("GET", pathOf(List::PraiseMy) + u"/id_max/980"_s, [](const HttpRequest&) {
        return HttpResponse::json(pageOf(List::PraiseMy, 980, 5)).setDelay(std::chrono::milliseconds(300));
    });
    MessageBoxListViewController* praise = openOn(List::PraiseMy);
    praise->refreshFooterView(RefreshFooterView::StateLoadingMore);
    ASSERT_TRUE(advanceUntil([&] { return praise->hoWeiboTopic() != nullptr; }));
    praise->reloadTableViewDataSource(); // marks the refresh only
    ASSERT_TRUE(advanceUntil([&] { return !praise->bReLoading(); }));
    EXPECT_EQ(praise->weiboTopicEntries().size(), 25);
}

namespace {

// A comment list or the praised-me list that counts the "ReloadWeibo" notices reaching it.
template<typename Screen>
class CountingReloads : public Screen {
public:
    using Screen::Screen;
    void handleNotify(const platform::Notification& notification) override
    {
        ++reloads;
        Screen::handleNotify(notification);
    }
    int reloads = 0;
};

} // namespace

TEST_F(WeiboBoxListsTest, ReloadWeiboRedrawsTheMentionListOnly)
{
    servePages(List::AtMyWeibo, 4);
    openBox();
    MessageBoxListViewController* mentions = box->atMyWeiboVC();
    ASSERT_EQ(mentions->tableView()->numberOfRowsInSection(0), 4);
    CurWeiboInfo::instance().arrMessageBoxWeibo->removeFirst();
    platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification, true);
    EXPECT_EQ(mentions->tableView()->numberOfRowsInSection(0), 3);

    auto comments = std::make_unique<CountingReloads<ReplyMyViewController>>(QRectF(0, 0, 320, 400), box);
    auto praise = std::make_unique<CountingReloads<PraiseMyViewController>>(QRectF(0, 0, 320, 400), box);
    comments->view();
    praise->view();
    platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification, true);
    EXPECT_EQ(comments->reloads, 0);
    EXPECT_EQ(praise->reloads, 0);
}

TEST_F(WeiboBoxListsTest, ARowOpensTheDetailPageOfItsTopicUnlessTheTopicHasNoId)
{
    QList<quint64> opened;
    WeiboScreens::shared().installDetailPage([&](const YbQXEntpWeiboV2TopicPtr& topic, bool rollToComments) {
        EXPECT_FALSE(rollToComments);
        opened << topic->tid;
        return ZqBaseViewController::create<ZqBaseViewController>();
    });
    for (const List list : kBoxLists) {
        recorder.route("GET", pathOf(list),
                       [list](const HttpRequest&) { return HttpResponse::json(pageOf(list, 1000, 2, {999})); });
    }
    openBox();
    for (const List list : kBoxLists) {
        SCOPED_TRACE(boxListName(list).toStdString());
        MessageBoxListViewController* shown = show(list);
        ASSERT_TRUE(waitAnswered(shown));
        ASSERT_EQ(shown->weiboTopicEntries().size(), 2);
        opened.clear();
        shown->didSelectRowAtIndexPath(shown->tableView(), NSIndexPath::indexPathForRow(0, 0));
        shown->didSelectRowAtIndexPath(shown->tableView(), NSIndexPath::indexPathForRow(1, 0));
        EXPECT_EQ(opened, QList<quint64>{998});
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 2; }));
        navigation->popViewControllerAnimated(false);
    }
    WeiboScreens::shared().uninstallAll();
}

TEST_F(WeiboBoxListsTest, AnEmptyFirstPageShowsTheTipAndStillClearsTheCount)
{
    recorder.route("GET", pathOf(List::PraiseMy), [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"topics"_s, QJsonArray{}}}); });
    MessageBoxListViewController* praise = openOn(List::PraiseMy);
    EXPECT_EQ(praise->footerView()->getFooterViewState(), RefreshFooterView::StateNone);
    UIImageView* tip = praise->noWeiboTipView();
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->isHidden());
    EXPECT_EQ(tip->frame(), QRectF(0, 0, 320, praise->tableView()->frame().height()));
    auto* label = dynamic_cast<UILabel*>(tip->viewWithTag(MessageBoxListViewController::kTipLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), u"暂无数据"_s);
    advance(std::chrono::milliseconds(550));
    EXPECT_EQ(noticesOf(List::PraiseMy), (std::vector<CountNotice>{{countNoticeOf(List::PraiseMy), 0}}));
    uikittest::saveGalleryImage(u"weibo_box_empty.png"_s);
}

TEST_F(WeiboBoxListsTest, GalleryOfThePraisedMeRows)
{
    servePages(List::PraiseMy, 4);
    MessageBoxListViewController* praise = openOn(List::PraiseMy);
    ASSERT_EQ(praise->tableView()->numberOfRowsInSection(0), 4);
    const auto first = praise->weiboTopicEntries().constFirst().value<YbQXEntpWeiboV2PraisorsMeUserPtr>();
    ASSERT_TRUE(first && first->topic);
    EXPECT_EQ(first->topic->tid, 999u);
    EXPECT_EQ(first->user->nickname, u"王芳"_s);
    advance(std::chrono::milliseconds(100));
    uikittest::saveGalleryImage(u"weibo_box_praised_me.png"_s);
}
