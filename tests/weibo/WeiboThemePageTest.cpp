// The topic page against a recording server: the title and the request keep the topic's "#",
// the collect button toggles the tag with its toasts and notices, each topic page keeps its
// own rows, the footer after short and full pages, the reads a drawn row records and the
// empty tip.
#include "WeiboMessageBoxSupport.h"

#include "weibo/controller/TagSelectViewController.h"
#include "weibo/controller/ThemeViewController.h"
#include "weibo/controller/ThemeWeiboViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/service/StatsWeibo.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QJsonObject themeTopicJson(qint64 tid)
{
    return {{u"tid"_s, tid},
            {u"type"_s, u"first"_s},
            {u"category"_s, u"text"_s},
            {u"content"_s, u"#校园生活# 第 %1 条"_s.arg(tid)},
            {u"post_time"_s, 1700000000},
            {u"user"_s, QJsonObject{{u"uid"_s, 7}, {u"nickname"_s, u"李娜"_s}, {u"sysavatar"_s, 1}}}};
}

// `count` topics with the ids below `below`, newest first.
QJsonObject themePage(qint64 below, int count)
{
    QJsonArray topics;
    for (qint64 id = below - 1; id >= below - count; --id)
        topics.append(QJsonObject{{u"id"_s, id}, {u"topic"_s, themeTopicJson(id)}});
    return {{u"topics"_s, topics}};
}

// The route of the name's first page as the server reads it (decoded).
QString keywordPath(const QString& name)
{
    return u"/search_api/topic/keyword/%1/page_size/20"_s.arg(name);
}

// The message box's fixture gives the logged-in user on the virtual clock; the topic pages are
// pushed onto a navigation stack of their own.
class WeiboThemePageTest : public WeiboMessageBoxTest {
protected:
    void SetUp() override
    {
        WeiboMessageBoxTest::SetUp();
        logInWithCounts(0, 0, 0, 0);
        ThemeViewController::installMaker();
    }
    void TearDown() override
    {
        WeiboScreens::shared().uninstallAll();
        WeiboMessageBoxTest::TearDown();
    }
    // Pages of `first` and then `next` topics for the name.
    void serveTheme(const QString& name, int first, int next = 0, qint64 below = 1000)
    {
        recorder.route("GET", keywordPath(name), [=](const HttpRequest&) { return HttpResponse::json(themePage(below, first)); });
        recorder.route("GET", keywordPath(name) + u"/id_max/%1"_s.arg(below - first),
                       [=](const HttpRequest&) { return HttpResponse::json(themePage(below - first, next)); });
    }
    // The page opened through its maker, pushed, and its first page answered.
    ThemeViewController* open(const QString& name, bool maySave = true)
    {
        auto* page = dynamic_cast<ThemeViewController*>(WeiboScreens::shared().topicPage(name, maySave));
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        if (!navigation) {
            navigation = new UINavigationController(page);
            navigation->setNavigationBarHidden(true, false);
            stage->window->setRootViewController(navigation);
        } else {
            navigation->pushViewController(page, false);
        }
        EXPECT_TRUE(waitAnswered(page->themeWeiboVC()));
        return page;
    }
    bool waitAnswered(ThemeWeiboViewController* list)
    {
        return list && advanceUntil([list] {
                   return !list->hoWeiboTopic() && list->footerView()->getFooterViewState() != RefreshFooterView::StateLoadingMore;
               });
    }
    static QList<qint64> tidsOf(ThemeWeiboViewController* list)
    {
        QList<qint64> tids;
        for (const QVariant& entry : list->weiboTopicEntries())
            tids << entry.value<YbQXEntpWeiboV2TopicPtr>()->tid;
        return tids;
    }
};

} // namespace

TEST_F(WeiboThemePageTest, TheTitleAndTheRequestKeepTheTopicsHash)
{
    serveTheme(u"#校园生活#"_s, 3);
    ThemeViewController* page = open(u"#校园生活#"_s);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->navigationHeader()->centerTitleLabel());
    EXPECT_EQ(page->navigationHeader()->centerTitleLabel()->text(), u"#校园生活#"_s);
    EXPECT_EQ(requestsTo(keywordPath(u"#校园生活#"_s)), 1);
    EXPECT_EQ(tidsOf(page->themeWeiboVC()), (QList<qint64>{999, 998, 997}));
    EXPECT_EQ(page->themeWeiboVC()->themeName(), u"#校园生活#"_s);
    uikittest::saveGalleryImage(u"weibo_topic_page.png"_s);
}

TEST_F(WeiboThemePageTest, TheButtonCollectsThenUncollectsTheTagWithoutItsHash)
{
    struct Case {
        QString name;
        QString tag;
    };
    const Case cases[] = {{u"#校园生活#"_s, u"校园生活"_s}, {u"社团"_s, u"社团"_s}, {u"#"_s, u"#"_s}};
    std::vector<QString> notices;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        TagSelectViewController::kTagChangedNotification, [&](const platform::Notification& notice) {
            const auto* tag = std::any_cast<QString>(&notice.object);
            notices.push_back(tag ? *tag : u"?"_s);
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        WeiboInterfaceInstance::updateRecentlyUsedWeiobTag({u"考试周"_s});
        notices.clear();
        auto* page = ZqBaseViewController::create<ThemeViewController>(c.name, true);
        page->view(); // loads it
        page->rightHeaderButtonClick(nullptr);
        EXPECT_TRUE(WeiboInterfaceInstance::getRecentlyUsedWeiobTag().contains(c.tag));
        EXPECT_EQ(WeiboInterfaceInstance::getRecentlyUsedWeiobTag().value(0), c.tag) << "at the head";
        EXPECT_TRUE(stage->shownNoticeTexts().contains(u"已收藏该话题"_s));
        page->rightHeaderButtonClick(nullptr);
        EXPECT_FALSE(WeiboInterfaceInstance::getRecentlyUsedWeiobTag().contains(c.tag));
        EXPECT_TRUE(stage->shownNoticeTexts().contains(u"已取消收藏该话题"_s));
        EXPECT_EQ(notices, (std::vector<QString>{c.tag, c.tag}));
        delete page;
    }
}

TEST_F(WeiboThemePageTest, ATopicOpenedFromAnotherLeavesTheFirstOnesRows)
{
    serveTheme(u"#A#"_s, 20, 2, 1000);
    serveTheme(u"#B#"_s, 3, 0, 500);
    ThemeViewController* first = open(u"#A#"_s);
    ASSERT_TRUE(first);
    ThemeViewController* second = open(u"#B#"_s);
    ASSERT_TRUE(second);
    EXPECT_EQ(tidsOf(second->themeWeiboVC()), (QList<qint64>{499, 498, 497}));
    EXPECT_EQ(tidsOf(first->themeWeiboVC()).size(), 20) << "A keeps its own rows";

    navigation->popViewControllerAnimated(false);
    ThemeWeiboViewController* list = first->themeWeiboVC();
    EXPECT_EQ(tidsOf(list).value(0), 999);
    list->refreshFooterView(RefreshFooterView::StateLoadingMore);
    ASSERT_TRUE(waitAnswered(list));
    EXPECT_EQ(tidsOf(list).size(), 22) << "A's next page is appended to A's rows";
    EXPECT_EQ(tidsOf(list).constLast(), 978);
    ASSERT_TRUE(CurWeiboInfo::instance().arrTheme);
    EXPECT_EQ(CurWeiboInfo::instance().arrTheme->size(), 5) << "the session's list is still filled";
}

TEST_F(WeiboThemePageTest, TheFooterAfterEachPage)
{
    struct Case {
        const char* what;
        QString name;
        int first;
        int next;
        qint32 afterFirst;
        qint32 afterNext;
        int rows;
    };
    const Case cases[] = {
        {"7 topics, then the end", u"seven"_s, 7, 0, RefreshFooterView::StateNone, RefreshFooterView::StateNone, 7},
        {"20 and 5 topics", u"twentyfive"_s, 20, 5, RefreshFooterView::StatePullToLoad, RefreshFooterView::StateAtEnd, 25},
        {"20 and none", u"twenty"_s, 20, 0, RefreshFooterView::StatePullToLoad, RefreshFooterView::StateNone, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveTheme(c.name, c.first, c.next);
        ThemeViewController* page = open(c.name);
        ASSERT_TRUE(page);
        ThemeWeiboViewController* list = page->themeWeiboVC();
        EXPECT_EQ(list->footerView()->getFooterViewState(), c.afterFirst);
        if (c.afterFirst == RefreshFooterView::StatePullToLoad) {
            list->refreshFooterView(RefreshFooterView::StateLoadingMore);
            ASSERT_TRUE(waitAnswered(list));
        }
        EXPECT_EQ(list->footerView()->getFooterViewState(), c.afterNext);
        EXPECT_EQ(list->weiboTopicEntries().size(), c.rows);
    }
}

TEST_F(WeiboThemePageTest, ADrawnForwardRecordsReadsOfItselfAndItsRootAndATopicWithoutIdNone)
{
    recorder.route("GET", keywordPath(u"转发"_s), [](const HttpRequest&) {
        QJsonObject forwarding = themeTopicJson(60);
        forwarding.insert(u"type"_s, u"forward"_s);
        forwarding.insert(u"root_topic"_s, QJsonObject{{u"exists"_s, 1}, {u"topic"_s, themeTopicJson(50)}});
        QJsonObject idless = themeTopicJson(0);
        return HttpResponse::json(QJsonObject{{u"topics"_s, QJsonArray{QJsonObject{{u"id"_s, 61}, {u"topic"_s, forwarding}},
                                                                        QJsonObject{{u"id"_s, 59}, {u"topic"_s, idless}}}}});
    });
    ThemeViewController* page = open(u"转发"_s);
    ASSERT_TRUE(page);
    ThemeWeiboViewController* list = page->themeWeiboVC();
    ASSERT_EQ(list->weiboTopicEntries().size(), 2);
    const std::shared_ptr<StatsWeibo> stats = StatsWeibo::getSingleton();
    ASSERT_TRUE(stats);
    UITableView* table = list->tableView();
    const qsizetype before = stats->bufferedReadCount();
    list->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(stats->bufferedReadCount(), before + 2);
    list->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(stats->bufferedReadCount(), before + 2);

    // The topic without an id opens nothing.
    int opened = 0;
    WeiboScreens::shared().installDetailPage([&opened](const YbQXEntpWeiboV2TopicPtr&, bool) -> UIViewController* {
        ++opened;
        return nullptr;
    });
    list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(opened, 0);
    list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(opened, 1);
}

TEST_F(WeiboThemePageTest, ATopicWithoutMicroblogsShowsTheEmptyTipAndNoFooter)
{
    serveTheme(u"冷门"_s, 0);
    ThemeViewController* page = open(u"冷门"_s);
    ASSERT_TRUE(page);
    ThemeWeiboViewController* list = page->themeWeiboVC();
    EXPECT_EQ(list->footerView()->getFooterViewState(), RefreshFooterView::StateNone);
    ASSERT_TRUE(list->noWeiboTipView());
    EXPECT_FALSE(list->noWeiboTipView()->isHidden());
    auto* label = dynamic_cast<UILabel*>(list->noWeiboTipView()->viewWithTag(BaseWeiboViewController::kNoDataLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), u"暂无数据"_s);
    uikittest::saveGalleryImage(u"weibo_topic_page_empty.png"_s);
}
