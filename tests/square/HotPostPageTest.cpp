// The hot post page at the stand-in backend, inside a container as the square shows it: its
// paging, its empty and offline states, the rows redrawn on "ReloadPost", and praise, comments
// and replies sent from its cards.
#include "HotPagesStandIn.h"
#include "PostServiceEnvironment.h"

#include "square/controller/HotPostViewController.h"
#include "square/view/HotPostCell.h"
#include "square/view/PostListBottomSubCell.h"

#include "richtext/input/InputPanel.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/GrowingTextView.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"

#include "platform/Format.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kZhangLei = 100001; // 张磊
const QString kFirstHotPage = u"posts_hots/page/1/size/10/replys/2"_s;

// A first page of `count` hot posts as the forum sends it.
QJsonObject hotPage(int count)
{
    QJsonArray posts;
    for (int i = 0; i < count; ++i) {
        const qint64 id = 990001 + i;
        posts.append(QJsonObject{{u"tid"_s, id},
                                 {u"root_tid"_s, id},
                                 {u"content"_s, u"热帖 %1"_s.arg(i + 1)},
                                 {u"article"_s, u"热帖 %1"_s.arg(i + 1)},
                                 {u"heat"_s, 100 - i},
                                 {u"post_time"_s, qint64(1'700'000'000'000)},
                                 {u"user_info"_s, QJsonObject{{u"uid"_s, qint64(kZhangLei)}, {u"nickname"_s, u"张磊"_s}}}});
    }
    return QJsonObject{{u"total"_s, count}, {u"count"_s, count}, {u"posts"_s, posts}, {u"ghost_v"_s, 1}, {u"latest_v"_s, 1}};
}

UIImage cardPhoto()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return UIImage(image);
}

class HotPostPageTest : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        UserInterface::registerInterface(InterfaceFactory::factory());
        ZqAssetsLibrary::setLibraryFolder(m_library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        window.reset();
        ZqAssetsLibrary::setLibraryFolder(QString());
        PostServiceEnvironment::TearDown();
    }

    // The page in its container, shown: its first load has started.
    HotPostViewController* showPage()
    {
        container = new HotPagesStandIn();
        window->setRootViewController(new UINavigationController(container));
        HotPostViewController* page = HotPostViewController::create();
        container->addChildViewController(page);
        page->view()->setFrame(container->view()->bounds());
        container->view()->addSubview(page->view());
        page->didMoveToParentViewController(container);
        return page;
    }
    // Waits for the page's refresh to end.
    static void awaitRefresh(HotPostViewController* page)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !zq_refreshControl(page->contentTableView())->isRefreshing(); },
                                           testsupport::kBackendPatience));
    }
    static void awaitLoadMore(HotPostViewController* page)
    {
        zq_beginLoadMore(page->contentTableView());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !zq_loadMoreControl(page->contentTableView())->isRefreshing(); },
                                           testsupport::kBackendPatience));
    }
    static qint64 loadMoreFlag(HotPostViewController* page)
    {
        auto* footer = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(page->contentTableView())->containView());
        return footer ? footer->loadMoreFlag() : -1;
    }
    static int rowCount(HotPostViewController* page) { return page->numberOfRowsInSection(page->contentTableView(), 0); }
    static HotPostCell* cellAt(HotPostViewController* page, int row)
    {
        page->contentTableView()->layoutIfNeeded();
        return dynamic_cast<HotPostCell*>(page->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    static GrowingTextView* field(LifeSquareCommentInputComponent* input)
    {
        return input->squareCommentToolPanel()->textViewNode().textView();
    }
    static void send(LifeSquareCommentInputComponent* input) { input->chatInputViewSendMsg(field(input)->text()); }

    testsupport::FakeServices m_services;
    std::unique_ptr<UIWindow> window;
    testsupport::TempDir m_library;
    HotPagesStandIn* container = nullptr;
};

TEST_F(HotPostPageTest, PagesTheSeededRankingTenAtATimeUntilNoMore)
{
    HotPostViewController* page = showPage();
    awaitRefresh(page);
    ASSERT_TRUE(page->contentArray());
    EXPECT_EQ(page->contentArray(), cache().hotPostArray()) << "the square's own hot list";
    EXPECT_EQ(rowCount(page), 10);
    EXPECT_EQ(loadMoreFlag(page), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    HotPostCell* first = cellAt(page, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rankLabel()->text(), u"1"_s);
    EXPECT_TRUE(first->heatLabel()->text().endsWith(u'C'));

    const quint64 version = page->postService()->hotPostVersion;
    for (const int expected : {20, 25}) {
        SCOPED_TRACE(expected);
        awaitLoadMore(page);
        EXPECT_EQ(rowCount(page), expected);
        EXPECT_EQ(loadMoreFlag(page), expected == 25 ? ZqRefreshLoadMoreContentView::LoadMoreNoMoreData
                                                     : ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    }
    EXPECT_EQ(count(kForum + u"posts_hots/ghost_v/%1/page/2/size/10/replys/2"_s.arg(version)), 1);
    EXPECT_EQ(count(kForum + u"posts_hots/ghost_v/%1/page/3/size/10/replys/2"_s.arg(version)), 1);
}

TEST_F(HotPostPageTest, AShortOrEmptyFirstPageMeansNoMoreAtOnce)
{
    struct Case {
        int posts;
        int rows;
    };
    for (const Case c : {Case{9, 9}, Case{0, 1}}) {
        SCOPED_TRACE(c.posts);
        cache().clearAllObjects();
        script(kForum + kFirstHotPage, 200, hotPage(c.posts));
        HotPostViewController* page = showPage();
        awaitRefresh(page);
        EXPECT_EQ(rowCount(page), c.rows);
        EXPECT_EQ(loadMoreFlag(page), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
        if (c.posts == 0) {
            UITableView* table = page->contentTableView();
            EXPECT_EQ(page->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), table->frame().height());
            table->layoutIfNeeded();
            auto* empty = dynamic_cast<HotEmptyCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
            ASSERT_NE(empty, nullptr);
            empty->onClickCreateButton();
            EXPECT_EQ(container->shownPages, QList<qint64>{HotPostAndTeamPages::kHotTeamsPage});
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(HotPostPageTest, OfflineTheRefreshEndsWithoutARequest)
{
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    HotPostViewController* page = showPage();
    awaitRefresh(page);
    EXPECT_EQ(count(kForum + kFirstHotPage), 0);
    EXPECT_FALSE(page->contentArray());
    EXPECT_EQ(rowCount(page), 0);
}

TEST_F(HotPostPageTest, ReloadPostRedrawsTheRowOfThatPostOnly)
{
    HotPostViewController* page = showPage();
    awaitRefresh(page);
    ASSERT_EQ(rowCount(page), 10);
    const auto hot = page->contentArray()->objectAtIndex(1);
    HotPostCell* cell = cellAt(page, 1);
    ASSERT_NE(cell, nullptr);
    const QString shown = cell->bottomSubCell()->commentButton()->titleForState(UIControlStateFlag::Normal);
    hot->post->commentNum = 777;

    platform::NotificationCenter::defaultCenter().post(PostService::kReloadPostNotification, std::any(quint64(1)));
    EXPECT_EQ(cellAt(page, 1)->bottomSubCell()->commentButton()->titleForState(UIControlStateFlag::Normal), shown);
    platform::NotificationCenter::defaultCenter().post(PostService::kReloadPostNotification, std::any(hot->post->postId));
    EXPECT_EQ(cellAt(page, 1)->bottomSubCell()->commentButton()->titleForState(UIControlStateFlag::Normal), u"777"_s);
}

TEST_F(HotPostPageTest, APraiseFromACardGoesOutOnceAndOneTheBackendRefusesIsUndone)
{
    HotPostViewController* page = showPage();
    awaitRefresh(page);
    ASSERT_GE(rowCount(page), 2);
    struct Case {
        const char* what;
        int row;
        bool refused;
    };
    for (const Case& c : {Case{"accepted", 0, false}, Case{"refused", 1, true}}) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<PostInfo> post = page->contentArray()->objectAtIndex(c.row)->post;
        ASSERT_FALSE(post->isPraised);
        const quint64 praises = post->praiseNum;
        const int requests = count(kForum + u"uia_api_posts"_s);
        if (c.refused)
            script(kForum + u"uia_api_posts"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});

        PostListBottomSubCell* bar = cellAt(page, c.row)->bottomSubCell();
        bar->onClickPraiseButton();
        bar = cellAt(page, c.row)->bottomSubCell();
        EXPECT_TRUE(post->isPraised) << "shown at once";
        EXPECT_EQ(bar->praiseButton()->titleForState(UIControlStateFlag::Normal), QString::number(praises + 1));
        bar->onClickPraiseButton();
        EXPECT_TRUE(post->isPraised) << "a second tap while the request runs changes nothing";
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->postService()->isPostPariseOperationExecuting(post->postId); },
                                           testsupport::kBackendPatience));
        EXPECT_EQ(count(kForum + u"uia_api_posts"_s), requests + 1);

        EXPECT_EQ(post->isPraised, !c.refused);
        EXPECT_EQ(post->praiseNum, c.refused ? praises : praises + 1);
        EXPECT_EQ(cellAt(page, c.row)->bottomSubCell()->praiseButton()->titleForState(UIControlStateFlag::Normal),
                  QString::number(post->praiseNum))
            << "the card as it now stands";
        const ForumPostInfoPtr stored = forumRecord(post->postId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->isPraised, !c.refused);
    }
}

TEST_F(HotPostPageTest, ACardsCommentButtonSendsACommentWithAPictureAndAMention)
{
    HotPostViewController* page = showPage();
    awaitRefresh(page);
    const auto hot = page->contentArray()->objectAtIndex(0);
    const quint64 comments = hot->post->commentNum;
    cellAt(page, 0)->bottomSubCell()->onClickCommentButton();
    LifeSquareCommentInputComponent* input = page->firstCommentInputComponent();
    EXPECT_EQ(page->currentCommentPostId(), hot->post->postId);

    input->didFinishPickingImage(nullptr, cardPhoto());
    ASSERT_TRUE(testsupport::waitUntil([&] { return input->photoArray().size() == 1; }));
    field(input)->setText(u"同去 "_s);
    input->didSelectedAtComplete({SelectAtUser{kZhangLei, u"张磊"_s}});
    send(input);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->currentCommentPostId() == 0; }, testsupport::kBackendPatience));

    EXPECT_EQ(hot->post->commentNum, comments + 1);
    // The card shows the comment as the forum stored it.
    ASSERT_FALSE(hot->comments.isEmpty());
    const std::shared_ptr<CommentInfo> sent = hot->comments.first();
    EXPECT_EQ(sent->atUsers, QString::number(kZhangLei));
    EXPECT_TRUE(sent->content.contains(u"<M 100001>@张磊</M>"_s)) << sent->content.toStdString();
    ASSERT_TRUE(sent->imageURLs);
    EXPECT_EQ(sent->imageURLs->size(), 1);
    EXPECT_EQ(cellAt(page, 0)->bottomSubCell()->commentButton()->titleForState(UIControlStateFlag::Normal),
              QString::number(comments + 1));
}

TEST_F(HotPostPageTest, AReplyGoesToTheShownCommentItsInputWasOpenedFor)
{
    HotPostViewController* page = showPage();
    awaitRefresh(page);
    std::shared_ptr<HotPostWithComment> hot;
    for (const auto& each : page->contentArray()->getAllObjects()) {
        if (!each->comments.isEmpty() && each->comments.first()->user) {
            hot = each;
            break;
        }
    }
    ASSERT_TRUE(hot) << "a seeded hot post shows comments";
    const std::shared_ptr<CommentInfo> target = hot->comments.first();

    page->showSecondCommentInputViewWithCommentInfo(target);
    LifeSquareCommentInputComponent* reply = page->secondCommentInputComponent();
    field(reply)->setText(field(reply)->text() + u"同意"_s);
    send(reply);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->currentReplyComment(); }, testsupport::kBackendPatience));

    EXPECT_TRUE(awaitMore([&](auto ok, auto fail) { m_service->getReplyListBycommentID(target->commentId, ok, fail); }).has_value());
    QStringList texts;
    for (const auto& each : cache().postReplyArrayForId(target->commentId)->getAllObjects())
        texts << each->replyInfo->content;
    EXPECT_TRUE(texts.contains(platform::format("回复<M %lld>%@</M>:同意", target->user->uid, target->user->username)))
        << texts.join(u'|').toStdString();
}

} // namespace
