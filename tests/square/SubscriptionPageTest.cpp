// The subscribed posts page at the stand-in backend: 张磊's 33 posts paged back ten at a time,
// the stored first page shown before the server's at the next start, the rows redrawn on
// "ReloadPost" and "DeletePost", offline and failed loads, and the empty row's two buttons.
#include "BrowseScreenEnvironment.h"

#include "square/controller/LifeSquareSubscriptionViewController.h"
#include "square/view/MyAllGroupEmptyCell.h"
#include "square/view/PostListBottomSubCell.h"
#include "square/view/SubscribeCell.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include "platform/NotificationCenter.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;

namespace {

const QString kSubscribedFirstPage = u"posts_rss/size/10/replys/2"_s;

class SubscriptionPageTest : public BrowseScreenEnvironment {
protected:
    // The page as the square's interface makes it, pushed; its stored copy is being read.
    LifeSquareSubscriptionViewController* showPage()
    {
        page = dynamic_cast<LifeSquareSubscriptionViewController*>(square->createLifeSquareSubscriptionController());
        EXPECT_NE(page, nullptr);
        showPushed(page);
        return page;
    }
    // Shown, its stored copy read and its first refresh over.
    LifeSquareSubscriptionViewController* showSettled()
    {
        showPage();
        EXPECT_TRUE(testsupport::waitUntil([&] { return page->contentArray() != nullptr; }, testsupport::kBackendPatience));
        awaitRefresh(table());
        return page;
    }
    UITableView* table() const { return page->contentTableView(); }
    int rows() const { return page->numberOfRowsInSection(table(), 0); }
    QString commentTitle(int row) const
    {
        auto* cell = dynamic_cast<SubscribeCell*>(cellAt(table(), row));
        return cell ? cell->bottomSubCell()->commentButton()->titleForState(UIControlStateFlag::Normal) : u"?"_s;
    }

    LifeSquareSubscriptionViewController* page = nullptr; // owned by the navigation controller
};

TEST_F(SubscriptionPageTest, ZhangLeisPostsPageBackTenAtATimeAndTheStoredPageShowsFirstNextTime)
{
    becomeStudent();
    showSettled();
    EXPECT_EQ(page->contentArray(), cache().subScribePostArray()) << "the square's own list";
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(loadMoreFlag(table()), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    auto* first = dynamic_cast<SubscribeCell*>(cellAt(table(), 0));
    ASSERT_NE(first, nullptr);
    const auto scope = page->contentArray()->objectAtIndex(0)->postInfo->scope;
    ASSERT_TRUE(scope);
    EXPECT_EQ(first->groupButton()->titleForState(UIControlStateFlag::Normal), scope->name);

    for (const int expected : {20, 30, 33}) {
        SCOPED_TRACE(expected);
        pullUp(table());
        EXPECT_EQ(rows(), expected);
    }
    EXPECT_EQ(loadMoreFlag(table()), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    pullUp(table());
    EXPECT_EQ(rows(), 33) << "a page that brought nothing adds nothing";
    settle();
    const QStringList stored = storedIds();
    ASSERT_EQ(stored.size(), 10);

    // The next start: the stored page shows while the server is slow, then the server's page
    // (empty by now) replaces it with the empty row.
    window->setRootViewController(nullptr);
    cache().clearAllObjects();
    script(kForum + kSubscribedFirstPage, 200, QJsonObject{{u"posts"_s, QJsonArray{}}, {u"min_active"_s, 0}, {u"max_active"_s, 0}}, 1,
           1500);
    showPage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->contentArray() != nullptr; }, testsupport::kBackendPatience));
    EXPECT_TRUE(refreshing(table()));
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(QString::number(page->contentArray()->objectAtIndex(0)->postInfo->postId), stored.first());
    awaitRefresh(table());
    EXPECT_EQ(rows(), 1);
    EXPECT_NE(dynamic_cast<MyAllGroupEmptyCell*>(cellAt(table(), 0)), nullptr);
    EXPECT_EQ(loadMoreFlag(table()), ZqRefreshLoadMoreContentView::LoadMoreAvailable) << "a refresh re-arms the footer";
}

TEST_F(SubscriptionPageTest, ReloadPostRedrawsThePostsRowOrForItsScopeEveryRow)
{
    becomeStudent();
    showSettled();
    ASSERT_GE(rows(), 3);
    const QString shown0 = commentTitle(0);
    const QString shown1 = commentTitle(1);
    const auto post0 = page->contentArray()->objectAtIndex(0)->postInfo;
    const auto post1 = page->contentArray()->objectAtIndex(1)->postInfo;
    ASSERT_TRUE(post0->scope);
    post0->commentNum = 700;
    post1->commentNum = 701;

    struct Case {
        const char* what;
        quint64 id;
        QString row0, row1;
    };
    const Case cases[] = {
        {"neither a shown post nor its scope", 1, shown0, shown1},
        {"the second row's post", post1->postId, shown0, u"701"_s},
        {"the first row's scope", post0->scope->scopeId, u"700"_s, u"701"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::NotificationCenter::defaultCenter().post(PostService::kReloadPostNotification, std::any(c.id));
        EXPECT_EQ(commentTitle(0), c.row0);
        EXPECT_EQ(commentTitle(1), c.row1);
    }

    // A deleted post: the service took it out of the list already; every row is drawn again.
    const int before = rows();
    cache().subScribePostArray()->getAllObjects().removeFirst();
    platform::NotificationCenter::defaultCenter().post(PostService::kDeletePostNotification, std::any(post0->postId));
    EXPECT_EQ(table()->numberOfRowsInSection(0), before - 1);
}

TEST_F(SubscriptionPageTest, OfflineOrFailingTheListStaysAndNoRequestGoesOut)
{
    // The teacher has no stored posts: the empty row shows as soon as the table was read.
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    showPage();
    // No row at all, not even the empty one, while the stored copy is being read (the read may
    // already be back: showing the page runs the main queue once).
    if (!page->contentArray()) {
        EXPECT_EQ(rows(), 0);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->contentArray() != nullptr; }, testsupport::kBackendPatience));
    awaitRefresh(table());
    EXPECT_EQ(count(kForum + kSubscribedFirstPage), 0);
    EXPECT_EQ(rows(), 1);

    // Back online, 张磊's posts; then a failed older page keeps the rows and the footer.
    window->setRootViewController(nullptr);
    m_services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    becomeStudent();
    cache().clearAllObjects();
    showSettled();
    ASSERT_EQ(rows(), 10);
    const QString olderPage
        = kForum + u"posts_rss/size/10/active_lt/%1/replys/2"_s.arg(page->postService()->subScribePost_min_active);
    script(olderPage, 500, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"down"_s}});
    pullUp(table());
    EXPECT_EQ(count(olderPage), 1);
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(loadMoreFlag(table()), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    pullUp(table());
    EXPECT_EQ(rows(), 10);
}

TEST_F(SubscriptionPageTest, TheEmptyRowSendsToTheTeamAndCommunityBrowse)
{
    script(kForum + kSubscribedFirstPage, 200, QJsonObject{{u"posts"_s, QJsonArray{}}, {u"min_active"_s, 0}, {u"max_active"_s, 0}});
    showSettled();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(page->heightForRowAtIndexPath(table(), NSIndexPath::indexPathForRow(0, 0)), table()->frame().height());
    auto* empty = dynamic_cast<MyAllGroupEmptyCell*>(cellAt(table(), 0));
    ASSERT_NE(empty, nullptr);
    page->didSelectRowAtIndexPath(table(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(square->calls.isEmpty()) << "a tap on the row opens nothing";

    empty->onClickfindTeamButton();
    empty->onClickfindCommunityButton();
    EXPECT_EQ(square->calls, (QStringList{u"hot teams"_s, u"hot communities"_s}));
    EXPECT_EQ(navigation->viewControllers().size(), 4) << "both pushed from the page";
}

} // namespace
