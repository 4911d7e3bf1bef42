// One user's list on a home page against a recording server: the own home's stored copy first,
// another user's home without one and its tip, the add button asking the editor, the reads of
// a drawn forward, the scroll block, the tip scrolling under the header, and stacked homes each
// keeping their own rows.
#include "WeiboMessageBoxSupport.h"

#include "weibo/controller/PersonWeiboViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/service/StatsWeibo.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/detail/ControllerReleasePool.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr quint64 kOtherUid = 7;
constexpr double kHeaderHeight = 120;

QJsonObject personTopicJson(qint64 tid, quint64 uid)
{
    return {{u"tid"_s, tid},
            {u"type"_s, u"first"_s},
            {u"category"_s, u"text"_s},
            {u"content"_s, u"第 %1 条微博"_s.arg(tid)},
            {u"post_time"_s, 1700000000},
            {u"user"_s, QJsonObject{{u"uid"_s, qint64(uid)}, {u"nickname"_s, u"李娜"_s}, {u"sysavatar"_s, 1}}}};
}

QJsonObject personPage(const QList<qint64>& tids, quint64 uid)
{
    QJsonArray topics;
    for (const qint64 tid : tids)
        topics.append(QJsonObject{{u"id"_s, tid}, {u"topic"_s, personTopicJson(tid, uid)}});
    return {{u"topics"_s, topics}};
}

QString personPath(quint64 uid)
{
    return u"/topic_api/user/uid/%1/page_size/20"_s.arg(uid);
}

// The message box's fixture gives the logged-in user on the virtual clock; a plain home page in
// a navigation stack embeds the lists made through the module's factory.
class WeiboPersonListTest : public WeiboMessageBoxTest {
protected:
    void SetUp() override
    {
        WeiboMessageBoxTest::SetUp();
        logInWithCounts(0, 0, 0, 0);
        WeiboScreens::shared().uninstallAll();
        PersonWeiboViewController::installMaker();
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        WeiboScreens::shared().uninstallAll();
        WeiboMessageBoxTest::TearDown();
    }
    void serve(quint64 uid, const QList<qint64>& tids)
    {
        recorder.route("GET", personPath(uid), [tids, uid](const HttpRequest&) { return HttpResponse::json(personPage(tids, uid)); });
    }
    // A home page pushed with the list of the user embedded below a header.
    PersonWeiboViewController* openHome(quint64 uid, std::function<void(UIScrollView*)> scrollBlock = {})
    {
        auto* home = new UIViewController;
        navigation->pushViewController(home, false);
        auto* header = new UIView(QRectF(0, 0, 320, kHeaderHeight));
        header->setBackgroundColor(QColor(80, 120, 200));
        UIViewController* made = WeiboInterfaceInstance::singleton()->personalWeiboViewControllerWithFrame(
            QRectF(0, 0, 320, 480), uid, home, header, [] {}, std::move(scrollBlock), &headerChanged);
        auto* list = dynamic_cast<PersonWeiboViewController*>(made);
        EXPECT_TRUE(list);
        if (!list)
            return nullptr;
        home->view()->addSubview(list->view());
        home->addChildViewController(list);
        list->didMoveToParentViewController(home);
        EXPECT_TRUE(waitAnswered(list));
        return list;
    }
    bool waitAnswered(PersonWeiboViewController* list)
    {
        return advanceUntil([list] {
            const qint32 state = list->footerView()->getFooterViewState();
            return !list->hoWeiboTopic() && state != RefreshFooterView::StateLoadingMore && state != RefreshFooterView::StateLoadingDefault;
        });
    }
    // The home page taken off the stack with its list.
    void closeHome()
    {
        navigation->popViewControllerAnimated(false);
        detail::ControllerReleasePool::drain();
    }
    static QList<qint64> tidsOf(PersonWeiboViewController* list)
    {
        QList<qint64> tids;
        for (const QVariant& entry : list->weiboTopicEntries())
            tids << entry.value<YbQXEntpWeiboV2TopicPtr>()->tid;
        return tids;
    }
    static UIButton* addButtonOf(PersonWeiboViewController* list)
    {
        return dynamic_cast<UIButton*>(list->noWeiboTipView()->viewWithTag(PersonWeiboViewController::kAddNewWeiboButtonTag));
    }

    std::function<void()> headerChanged;
};

} // namespace

TEST_F(WeiboPersonListTest, TheOwnHomeShowsItsStoredCopyFirstThenTheNewestPage)
{
    serve(weibo_cards::kMyUid, {30, 29, 28});
    PersonWeiboViewController* first = openHome(weibo_cards::kMyUid);
    ASSERT_TRUE(first);
    EXPECT_EQ(tidsOf(first), (QList<qint64>{30, 29, 28}));
    EXPECT_EQ(first->footerView()->getFooterViewState(), RefreshFooterView::StateNone) << "a short page, few rows";
    // The grey filler lies just below the last row, never over the rows.
    const QRectF lastRow = first->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    EXPECT_DOUBLE_EQ(first->contentOffSet(), lastRow.bottom());
    EXPECT_DOUBLE_EQ(first->bottomView()->frame().top(), lastRow.bottom());
    closeHome();

    serve(weibo_cards::kMyUid, {31, 30});
    auto* home = new UIViewController;
    navigation->pushViewController(home, false);
    auto* list = dynamic_cast<PersonWeiboViewController*>(WeiboInterfaceInstance::singleton()->personalWeiboViewControllerWithFrame(
        QRectF(0, 0, 320, 480), weibo_cards::kMyUid, home, nullptr, [] {}, {}, nullptr));
    ASSERT_TRUE(list);
    home->view()->addSubview(list->view());
    home->addChildViewController(list);
    list->didMoveToParentViewController(home);
    EXPECT_TRUE(advanceUntil([&] { return tidsOf(list) == QList<qint64>{30, 29, 28}; })) << "the stored copy first";
    ASSERT_TRUE(advanceUntil([&] { return tidsOf(list) == QList<qint64>{31, 30}; })) << "then the newest page";
    EXPECT_EQ(requestsTo(personPath(weibo_cards::kMyUid)), 2);
    uikittest::saveGalleryImage(u"weibo_person_list.png"_s);
}

TEST_F(WeiboPersonListTest, AnotherUsersHomeHasNoStoredCopyAndANoticeWithoutTheAddButton)
{
    serve(kOtherUid, {});
    PersonWeiboViewController* list = openHome(kOtherUid);
    ASSERT_TRUE(list);
    EXPECT_TRUE(tidsOf(list).isEmpty());
    UIImageView* tip = list->noWeiboTipView();
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->isHidden());
    auto* label = dynamic_cast<UILabel*>(tip->viewWithTag(PersonWeiboViewController::kNoWeiboTipLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), u"还没有发过微博"_s);
    ASSERT_TRUE(addButtonOf(list));
    EXPECT_TRUE(addButtonOf(list)->isHidden());
    // The header and the 164-point tip scroll as one.
    EXPECT_EQ(tip->frame(), QRectF(0, kHeaderHeight, 320, PersonWeiboViewController::kNoWeiboTipHeight));
    EXPECT_EQ(list->tableView()->contentSize(), QSizeF(320, kHeaderHeight + PersonWeiboViewController::kNoWeiboTipHeight));
    uikittest::saveGalleryImage(u"weibo_person_list_empty_other.png"_s);
}

TEST_F(WeiboPersonListTest, TheOwnEmptyHomesAddButtonAsksTheEditor)
{
    serve(weibo_cards::kMyUid, {});
    int asked = 0;
    WeiboScreens::shared().installEditor([&asked](qint64 state, const auto& root, const auto& reply, const auto& draft) -> UIViewController* {
        EXPECT_EQ(state, 0);
        EXPECT_FALSE(root || reply || draft);
        ++asked;
        return new UIViewController;
    });
    PersonWeiboViewController* list = openHome(weibo_cards::kMyUid);
    ASSERT_TRUE(list);
    auto* label = dynamic_cast<UILabel*>(list->noWeiboTipView()->viewWithTag(PersonWeiboViewController::kNoWeiboTipLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), u"分享点新鲜事吧"_s);
    UIButton* add = addButtonOf(list);
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->isHidden());
    uikittest::saveGalleryImage(u"weibo_person_list_empty_own.png"_s);
    const qsizetype depth = navigation->viewControllers().size();
    add->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    advance(std::chrono::milliseconds(600));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(navigation->viewControllers().size(), depth + 1);
}

TEST_F(WeiboPersonListTest, ADrawnForwardRecordsTwoReadsAndTheScrollBlockHearsOnlyTheListsTable)
{
    recorder.route("GET", personPath(kOtherUid), [](const HttpRequest&) {
        QJsonObject forwarding = personTopicJson(60, kOtherUid);
        forwarding.insert(u"type"_s, u"forward"_s);
        forwarding.insert(u"root_topic"_s, QJsonObject{{u"exists"_s, 1}, {u"topic"_s, personTopicJson(50, 9)}});
        return HttpResponse::json(QJsonObject{{u"topics"_s, QJsonArray{QJsonObject{{u"id"_s, 60}, {u"topic"_s, forwarding}}}}});
    });
    QList<UIScrollView*> heard;
    PersonWeiboViewController* list = openHome(kOtherUid, [&heard](UIScrollView* view) { heard << view; });
    ASSERT_TRUE(list);
    ASSERT_EQ(tidsOf(list), QList<qint64>{60});
    const std::shared_ptr<StatsWeibo> stats = StatsWeibo::getSingleton();
    ASSERT_TRUE(stats);
    const qsizetype before = stats->bufferedReadCount();
    list->cellForRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(stats->bufferedReadCount(), before + 2);

    heard.clear();
    UIScrollView other;
    list->scrollViewDidScroll(&other);
    EXPECT_TRUE(heard.isEmpty());
    list->scrollViewDidScroll(list->tableView());
    EXPECT_EQ(heard, QList<UIScrollView*>{list->tableView()});
}

TEST_F(WeiboPersonListTest, HomesOfAThenBThenBackToAKeepTheirOwnRows)
{
    serve(kOtherUid, {70, 69});
    serve(8, {80});
    PersonWeiboViewController* a = openHome(kOtherUid);
    ASSERT_TRUE(a);
    PersonWeiboViewController* b = openHome(8);
    ASSERT_TRUE(b);
    EXPECT_EQ(tidsOf(a), (QList<qint64>{70, 69}));
    EXPECT_EQ(tidsOf(b), QList<qint64>{80});
    ASSERT_TRUE(CurWeiboInfo::instance().arrAllPeopleHome);
    EXPECT_EQ(CurWeiboInfo::instance().arrAllPeopleHome->size(), 2);

    closeHome();
    EXPECT_EQ(CurWeiboInfo::instance().arrAllPeopleHome->size(), 1) << "B's entry left with B";
    platform::NotificationCenter::defaultCenter().post(WeiboSourceInterface::kReloadWeiboNotification);
    EXPECT_EQ(tidsOf(a), (QList<qint64>{70, 69}));
    a->reloadTableViewDataSource();
    ASSERT_TRUE(advanceUntil([&] { return !a->bReLoading(); }));
    EXPECT_EQ(tidsOf(a), (QList<qint64>{70, 69}));
}
