// One news article as its reader meets it, from the news tab against the stand-in backend with
// the real page-only browser offscreen: the newest article (23 comments, 7 praisers) opened over
// the list with its rows and bars; praised and withdrawn; its comment page paged, a comment sent
// and one refused; another user's praise seen on reopening; "next" walked to the list's held-back
// item, which loads the list's next page; rows tapped on the list: an article outside any topic
// opens itself, an article of a topic the topic's list, which pages to its 25 items, and a
// picture set its pictures.
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"
#include "WebEngineForTests.h"

#include "news/controller/NewsAtlasViewController.h"
#include "news/controller/NewsCommentViewController.h"
#include "news/controller/NewsSpecialTopicDecorator.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/controller/NewsViewController.h"
#include "news/db/NewsCacheManager.h"
#include "news/view/NewsCommentCell.h"
#include "news/view/NewsDetailBottomToolView.h"
#include "news/view/NewsDetailNextNewView.h"

#include "richtext/input/InputSquareCommentToolPanel.h"
#include "square/core/PraiseInfo.h"
#include "richtext/input/InputToolTextViewNode.h"
#include "ui_framework/view/GrowingTextView.h"

#include "platform/DispatchQueue.h"
#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <set>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kPraisePath = u"/mg/api/aid/uia_api_posts"_s;
const QString kCommentPublishPath = u"/mg/api/aid/posts_post"_s;

class NewsArticleEndToEndTest : public NewsBackendEnvironment {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEnginePreparedForTests());
        NewsBackendEnvironment::SetUp();
        stage = std::make_unique<NewsScreenStage>();
    }
    void TearDown() override
    {
        stage.reset();
        NewsBackendEnvironment::TearDown();
    }

    // Waits in real time: the requests' time-outs run on the shared clock, which a frame-by-frame
    // advance would run out while the engine starts.
    static bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitUntil(condition, testsupport::kBackendPatience);
    }
    // Lets a push or pop animation run.
    void settleAnimation() { stage->advance(500ms); }
    // Work the page posted to the main queue (its bar's drawing) done.
    static void settleMainQueue()
    {
        bool ran = false;
        platform::DispatchQueue::main()->async([&ran] { ran = true; });
        EXPECT_TRUE(waitFor([&] { return ran; }));
    }

    // The news tab in the window, its first page shown.
    void showNewsTab()
    {
        list = dynamic_cast<NewsViewController*>(NewsInterface::newsInterface()->createNewsViewController());
        ASSERT_TRUE(list);
        navigation = stage->show(list);
        UITableView* table = list->contentTableView();
        // The pull-down control starts its refresh on the shared clock.
        ASSERT_TRUE(stage->advanceUntil([&] { return !stage->isRefreshing(table) && table->numberOfRowsInSection(0) == 20; }));
    }
    // The shared list's index of its first article.
    static qint64 firstArticle()
    {
        const NewsInfoArrayPtr items = NewsCacheManager::instance().newsInfoCache();
        for (qint64 i = 0; i < items->count(); ++i)
            if (items->objectAtIndex(i)->type == NewsInfo::TypeArticle)
                return i;
        return -1;
    }
    // The article page for the list's row, made by the news interface for that place of the
    // shared list and pushed over the list, as a row of an article does; its article measured.
    // (Most seeded articles belong to special topics, whose rows open the topic's screen.)
    NewsDetailViewController* openFromList(qint64 row)
    {
        const NewsInfoArrayPtr items = NewsCacheManager::instance().newsInfoCache();
        page = dynamic_cast<NewsDetailViewController*>(
            NewsInterface::newsInterface()->createNewsDetailViewControllerWithNewsInfoArray(items, row));
        EXPECT_TRUE(page) << row;
        if (!page)
            return nullptr;
        navigation->pushViewController(page, true);
        settleAnimation();
        EXPECT_EQ(navigation->topViewController(), page);
        EXPECT_TRUE(articleShown());
        return page;
    }
    bool articleShown()
    {
        return waitFor([&] { return page->webViewHeight() > 0 && !page->contentTableView()->isHidden(); });
    }
    // Back to the list, as the article's back button does.
    void backToList()
    {
        uikittest::tapView(page->navigationHeader()->leftButton());
        settleAnimation();
        EXPECT_EQ(navigation->topViewController(), list);
        page = nullptr;
    }
    QString praiseTitle() const { return page->toolView()->praiseButton()->titleForState(UIControlStateFlag::Normal); }
    QString commentTitle() const { return page->toolView()->commentButton()->titleForState(UIControlStateFlag::Normal); }
    bool praisersAndCommentsShown(int praisers)
    {
        UITableView* table = page->contentTableView();
        return waitFor([&] {
            return praiseTitle() == QString::number(praisers) && page->praiseArray()
                   && page->praiseArray()->count() == praisers && table->numberOfRowsInSection(1) == 2
                   && table->numberOfRowsInSection(2) == 11;
        });
    }
    // A seeded user who has not praised the article.
    quint64 someoneWhoHasNotPraised() const
    {
        std::set<quint64> praisers;
        for (const auto& praise : page->praiseArray()->getAllObjects())
            if (praise && praise->user)
                praisers.insert(praise->user->uid);
        for (quint64 uid = 100001; uid < 100100; ++uid)
            if (!praisers.count(uid))
                return uid;
        return 0;
    }

    std::unique_ptr<NewsScreenStage> stage;
    NewsViewController* list = nullptr;         // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    NewsDetailViewController* page = nullptr;   // owned by the navigation controller
};

} // namespace

TEST_F(NewsArticleEndToEndTest, TheNewestArticleIsReadPraisedAndDiscussedFromTheNewsTab)
{
    showNewsTab();
    const qint64 row = firstArticle();
    ASSERT_GE(row, 0);
    const QString newsId = NewsCacheManager::instance().newsInfoCache()->objectAtIndex(row)->newsId;
    ASSERT_TRUE(openFromList(row));
    EXPECT_EQ(page->getCurrentNewsId(), newsId);
    ASSERT_TRUE(praisersAndCommentsShown(7));
    EXPECT_EQ(commentTitle(), u"23"_s);
    EXPECT_FALSE(page->toolView()->isHidden());
    ASSERT_TRUE(page->nextNewView());
    EXPECT_FALSE(page->nextNewView()->NextButton->isHidden());

    // Praised and withdrawn at the backend.
    uikittest::tapView(page->toolView()->praiseButton());
    ASSERT_TRUE(waitFor([&] { return page->praiseArray()->count() == 8 && page->toolView()->praiseButton()->isEnabled(); }));
    settleMainQueue();
    EXPECT_TRUE(page->isPraised());
    EXPECT_EQ(praiseTitle(), u"8"_s);
    EXPECT_EQ(count(kPraisePath), 1);
    uikittest::tapView(page->toolView()->praiseButton());
    ASSERT_TRUE(waitFor([&] { return page->praiseArray()->count() == 7 && page->toolView()->praiseButton()->isEnabled(); }));
    settleMainQueue();
    EXPECT_FALSE(page->isPraised());
    EXPECT_EQ(praiseTitle(), u"7"_s);
    EXPECT_EQ(count(u"/mg/api/aid/uia_api_posts_del/atype/p/post_type/3/post_id/"_s + newsId), 1);

    // The comment page: 20 comments, then the last 3.
    uikittest::tapView(page->toolView()->commentButton());
    settleAnimation();
    auto* comments = dynamic_cast<NewsCommentViewController*>(navigation->topViewController());
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->newsID, newsId);
    UITableView* commentTable = comments->contentTableView();
    const auto commentRows = [&] { return commentTable->numberOfRowsInSection(NewsCommentViewController::kCommentSection); };
    ASSERT_TRUE(waitFor([&] { return commentRows() == 20; }));
    stage->pullUp(commentTable);
    ASSERT_TRUE(waitFor([&] { return commentRows() == 23; })) << commentRows();
    ASSERT_TRUE(stage->advanceUntil([&] { return !stage->isLoadingMore(commentTable); }));
    EXPECT_FALSE(stage->footerOffersMore(commentTable));

    // A sent comment stands first; a refused one stays in the bar.
    InputNewsCommentToolPanel* bar = comments->inputComponent()->newsCommentToolPanel();
    const auto barText = [&] { return bar->textViewNode().textView()->text(); };
    bar->setText(u"写得真好"_s);
    bar->smileyViewOnSendMsg();
    ASSERT_TRUE(waitFor([&] { return commentRows() == 24 && barText().isEmpty(); }));
    EXPECT_EQ(NewsCacheManager::instance().newsCommentArray()->objectAtIndex(0)->commentInfo->content, u"写得真好"_s);
    commentTable->setContentOffset(QPointF(0, 0), false);
    stage->advance(50ms);
    const NSIndexPath firstComment = NSIndexPath::indexPathForRow(0, NewsCommentViewController::kCommentSection);
    auto* firstCell = dynamic_cast<NewsCommentCell*>(commentTable->cellForRowAtIndexPath(firstComment));
    ASSERT_TRUE(firstCell);
    EXPECT_EQ(firstCell->commentInfo()->content, u"写得真好"_s);
    stage->advance(3s); // the toast goes

    script(kCommentPublishPath, 500, QJsonObject{});
    bar->setText(u"这条发不出去"_s);
    bar->smileyViewOnSendMsg();
    ASSERT_TRUE(waitFor([&] { return !stage->shownToastText().isEmpty(); }));
    EXPECT_EQ(barText(), u"这条发不出去"_s);
    EXPECT_EQ(commentRows(), 24);

    // Back on the article its count has risen.
    navigation->popViewControllerAnimated(false);
    settleAnimation();
    ASSERT_EQ(navigation->topViewController(), page);
    EXPECT_EQ(commentTitle(), u"24"_s);

    // Another user's praise, seen when the article is opened again.
    const quint64 other = someoneWhoHasNotPraised();
    ASSERT_NE(other, 0u);
    control(u"/control/forum/act"_s, {{u"uid"_s, qint64(other)}, {u"action"_s, u"praise"_s}, {u"post_type"_s, 3},
                                       {u"post_id"_s, newsId.toLongLong()}});
    backToList();
    ASSERT_TRUE(openFromList(row));
    ASSERT_TRUE(waitFor([&] { return page->praiseArray() && page->praiseArray()->count() == 8; }));
    settleMainQueue();
    EXPECT_EQ(praiseTitle(), u"8"_s);
    EXPECT_FALSE(page->isPraised());
    bool seen = false;
    for (const auto& praise : page->praiseArray()->getAllObjects())
        seen = seen || (praise && praise->user && praise->user->uid == other);
    EXPECT_TRUE(seen) << other;
}

TEST_F(NewsArticleEndToEndTest, NextWalksTheListAndTheHeldBackItemLoadsItsNextPage)
{
    showNewsTab();
    const NewsInfoArrayPtr items = NewsCacheManager::instance().newsInfoCache();
    ASSERT_EQ(items->count(), 21) << "a page of 20 and the held-back item";
    // The walk starts two rows before the held-back item; the seeded list holds articles there.
    const qint64 heldBack = items->count() - 1;
    const qint64 start = heldBack - 2;
    for (qint64 index = start; index <= heldBack; ++index)
        ASSERT_EQ(items->objectAtIndex(index)->type, NewsInfo::TypeArticle) << index;
    ASSERT_TRUE(openFromList(start));

    for (qint64 index = start + 1; index <= heldBack; ++index) {
        SCOPED_TRACE(index);
        page->onNextButtonClick();
        EXPECT_EQ(page->indexNumber(), index);
        EXPECT_EQ(page->getCurrentNewsId(), items->objectAtIndex(index)->newsId);
        EXPECT_TRUE(items->objectAtIndex(index)->isRead);
        ASSERT_TRUE(articleShown());
    }
    // The step onto the held-back item asked the list for its next page.
    ASSERT_TRUE(waitFor([&] { return items->count() == 31; })) << items->count();
    settle();
    backToList();
    EXPECT_EQ(list->contentTableView()->numberOfRowsInSection(0), 30);
}

TEST_F(NewsArticleEndToEndTest, TappedRowsOpenAnArticleATopicsListAndAPictureSet)
{
    showNewsTab();
    UITableView* table = list->contentTableView();
    const NewsInfoArrayPtr items = NewsCacheManager::instance().newsInfoCache();
    qint64 articleRow = -1;
    qint64 topicRow = -1;
    qint64 galleryRow = -1;
    for (qint64 i = 0; i < table->numberOfRowsInSection(0); ++i) {
        const NewsInfoPtr item = items->objectAtIndex(i);
        if (articleRow < 0 && item->type == NewsInfo::TypeArticle && item->topicId.isEmpty())
            articleRow = i;
        if (topicRow < 0 && !item->topicId.isEmpty())
            topicRow = i;
        if (galleryRow < 0 && item->type == NewsInfo::TypePictureSet)
            galleryRow = i;
    }
    ASSERT_GE(articleRow, 0) << "the seed's article outside any topic is on the first page";
    ASSERT_GE(topicRow, 0);
    ASSERT_GE(galleryRow, 0);
    const QString topicId = items->objectAtIndex(topicRow)->topicId;

    // An article outside any topic: its own page, for that place of the list, marked read.
    const NewsInfoPtr plain = items->objectAtIndex(articleRow);
    ASSERT_FALSE(plain->isRead);
    list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(int(articleRow), 0));
    settleAnimation();
    page = dynamic_cast<NewsDetailViewController*>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getCurrentNewsId(), plain->newsId);
    EXPECT_EQ(page->indexNumber(), articleRow);
    EXPECT_TRUE(plain->isRead);
    ASSERT_TRUE(articleShown());
    EXPECT_GE(count(u"/mg/api/aid/posts_detail/post_type/3/post_id/"_s + plain->newsId), 1);
    backToList();

    // An article of a topic: the topic's list, paged to its 25 items.
    list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(int(topicRow), 0));
    settleAnimation();
    auto* topic = dynamic_cast<NewsViewController*>(navigation->topViewController());
    ASSERT_TRUE(topic && topic != list);
    auto* decorator = dynamic_cast<NewsSpecialTopicDecorator*>(topic->decoratorController());
    ASSERT_TRUE(decorator);
    EXPECT_EQ(decorator->topicId(), topicId);
    UITableView* topicTable = topic->contentTableView();
    ASSERT_TRUE(waitFor([&] { return topicTable->numberOfRowsInSection(0) == 20; }));
    stage->pullUp(topicTable);
    ASSERT_TRUE(stage->advanceUntil([&] { return !stage->isLoadingMore(topicTable) && topicTable->numberOfRowsInSection(0) == 25; }));
    uikittest::tapView(topic->navigationHeader()->leftButton());
    settleAnimation();
    EXPECT_EQ(navigation->topViewController(), list);
    // The popped screen is released on the main queue's next turn, emptying the list it showed.
    EXPECT_TRUE(waitFor([] { return NewsCacheManager::instance().topicNewsCache()->count() == 0; }))
        << "the topic's list went with its screen";

    // A picture set: its pictures over the list.
    list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(int(galleryRow), 0));
    settleAnimation();
    auto* atlas = dynamic_cast<NewsAtlasViewController*>(navigation->topViewController());
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(waitFor([&] { return atlas->photoViewController() != nullptr; }));
    EXPECT_EQ(atlas->photoViewController()->numberOfPhotos(), items->objectAtIndex(galleryRow)->imageUrlArray.size());
    uikittest::tapView(atlas->photoViewController()->navigationHeader()->leftButton());
    settleAnimation();
    EXPECT_EQ(navigation->topViewController(), list);
}
