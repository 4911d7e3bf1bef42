// The article page with the real page-only browser offscreen, against the stand-in backend's
// seeded news, with the rows under it: the newest article has 23 comments and 7 praisers; the second's title and source
// hold markup characters; the fifth links the sixth ("cate" 0).
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"
#include "WebEngineForTests.h"

#include "news/controller/NewsCommentViewController.h"
#include "news/controller/NewsDecorator.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/controller/NewsPraiseViewController.h"
#include "news/db/NewsCacheManager.h"
#include "news/view/NewsDetailBottomToolView.h"
#include "news/view/NewsDetailPraiseCell.h"

#include "shell/browser/ZqWebView.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "platform/DispatchQueue.h"
#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The news interface with the picture-set factory recorded (it answers no screen yet).
class RecordingNewsInterface : public NewsInterface {
public:
    QStringList atlasIds;
    UIViewController* createAtlasViewControllerWithNewsId(const QString& newsId) override
    {
        atlasIds << newsId;
        return nullptr;
    }
};

class NewsDetailPageTest : public NewsBackendEnvironment {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEnginePreparedForTests());
        // Before the fixture registers the module's own.
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kNewsInterface, [recording = news] { return recording; });
        NewsBackendEnvironment::SetUp();
        stage = std::make_unique<NewsScreenStage>();
        loadToken = platform::NotificationCenter::defaultCenter().addObserver(
            NewsDecorator::kLoadMoreNewsNotification, [this](const platform::Notification&) { ++loadMorePosts; });
    }
    void TearDown() override
    {
        loadToken.reset();
        stage.reset();
        NewsBackendEnvironment::TearDown();
    }

    // The main list's latest page, in the shared list.
    NewsInfoArrayPtr mainList()
    {
        auto service = ZqBaseService::create<NewsService>();
        EXPECT_EQ(load(*service, NewsService::WayTypeLatest).flag, true);
        return NewsCacheManager::instance().newsInfoCache();
    }
    static qint64 indexOf(const NewsInfoArrayPtr& list, const std::function<bool(const NewsInfo&)>& match)
    {
        for (qint64 i = 0; i < list->count(); ++i)
            if (match(*list->objectAtIndex(i)))
                return i;
        return -1;
    }

    // The page for the item at `index` of the list, shown, its article measured.
    NewsDetailViewController* open(const NewsInfoArrayPtr& list, qint64 index, bool waitForArticle = true)
    {
        page = NewsDetailViewController::initWithNewsInfo(list->objectAtIndex(index));
        page->setNextNewsInfoWithArray(list, index);
        navigation = stage->show(page);
        if (waitForArticle) {
            EXPECT_TRUE(articleShown());
        }
        return page;
    }
    bool articleShown()
    {
        return waitFor([&] { return page->webViewHeight() > 0 && !page->contentTableView()->isHidden(); });
    }
    // Waits in real time: the requests' time-outs run on the shared clock, which a frame-by-frame
    // advance would run out while the engine starts.
    static bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitUntil(condition, testsupport::kBackendPatience);
    }
    // The value of a script in the article.
    QVariant evaluate(const QString& script)
    {
        std::optional<QVariant> value;
        page->newsWebViewController()->webView()->evaluateJavaScript(script, [&](const QVariant& v) { value = v; });
        EXPECT_TRUE(waitFor([&] { return value.has_value(); }));
        return value.value_or(QVariant());
    }
    QString praiseTitle() const { return page->toolView()->praiseButton()->titleForState(UIControlStateFlag::Normal); }
    QString commentTitle() const { return page->toolView()->commentButton()->titleForState(UIControlStateFlag::Normal); }
    // The praise button once its drawing, posted to the main queue, has run.
    static void settleBar()
    {
        bool ran = false;
        platform::DispatchQueue::main()->async([&ran] { ran = true; });
        EXPECT_TRUE(waitFor([&] { return ran; }));
    }

    std::unique_ptr<NewsScreenStage> stage;
    std::shared_ptr<RecordingNewsInterface> news = std::make_shared<RecordingNewsInterface>();
    NewsDetailViewController* page = nullptr;
    UINavigationController* navigation = nullptr;
    int loadMorePosts = 0;
    platform::ObserverToken loadToken;
};

} // namespace

TEST_F(NewsDetailPageTest, TheNewestArticleShowsMeasuredWithItsBarsAndCounts)
{
    const NewsInfoArrayPtr list = mainList();
    const qint64 first = indexOf(list, [](const NewsInfo& item) { return item.type == NewsInfo::TypeArticle; });
    open(list, first);
    EXPECT_GT(page->webViewHeight(), 200);
    EXPECT_EQ(page->navigationHeader()->centerTitleLabel()->text(), u"新闻详情"_s);
    ASSERT_TRUE(waitFor([&] { return praiseTitle() == u"7"_s; }));
    EXPECT_EQ(commentTitle(), u"23"_s);
    EXPECT_FALSE(page->isPraised());
    EXPECT_EQ(page->praiseArray()->count(), 7);
    EXPECT_EQ(NewsCacheManager::instance().newsCommentArray()->count(), 10);
    EXPECT_FALSE(page->toolView()->isHidden());
    ASSERT_TRUE(page->nextNewView());
    EXPECT_EQ(page->nextNewView()->frame(), QRectF(0, page->webViewHeight() - 86, 320, 86));
    EXPECT_EQ(evaluate(u"document.querySelector('.news-meta').textContent"_s).toString().contains(u"屿南大学新闻网"_s), true);
    // The engine paints after the load: wait for the article's text under the header.
    EXPECT_TRUE(waitFor([&] { return showsContentIn(QRectF(20, 80, 280, page->webViewHeight() - 106)); }));
    uikittest::saveGalleryImage(u"news_article.png"_s);

    // Back: the shared lists are emptied.
    page->leftHeaderButtonClick(nullptr);
    EXPECT_EQ(NewsCacheManager::instance().newsCommentArray()->count(), 0);
    EXPECT_EQ(NewsCacheManager::instance().newsPraiseArray()->count(), 0);
}

TEST_F(NewsDetailPageTest, TheHeadersBackButtonReturnsToTheListAndEmptiesTheSharedLists)
{
    const NewsInfoArrayPtr list = mainList();
    const qint64 first = indexOf(list, [](const NewsInfo& item) { return item.type == NewsInfo::TypeArticle; });
    auto* before = new UIViewController;
    page = NewsDetailViewController::initWithNewsInfo(list->objectAtIndex(first));
    page->setNextNewsInfoWithArray(list, first);
    navigation = stage->showAbove(before, page);
    ASSERT_TRUE(articleShown());
    ASSERT_TRUE(waitFor([&] { return NewsCacheManager::instance().newsCommentArray()->count() == 10; }));
    stage->tapBack(page);
    EXPECT_EQ(navigation->topViewController(), before);
    EXPECT_EQ(NewsCacheManager::instance().newsCommentArray()->count(), 0);
    EXPECT_EQ(NewsCacheManager::instance().newsPraiseArray()->count(), 0);
}

TEST_F(NewsDetailPageTest, MarkupInTitleAndSourceShowsAsTextAndTheBodyKeepsItsOwn)
{
    const NewsInfoArrayPtr list = mainList();
    const qint64 marked = indexOf(list, [](const NewsInfo& item) { return item.title.contains(u'<'); });
    ASSERT_GE(marked, 0);
    open(list, marked);
    EXPECT_EQ(evaluate(u"document.querySelector('h1').textContent"_s).toString(), u"\"校庆\" <预告> & 安排"_s);
    EXPECT_TRUE(evaluate(u"document.querySelector('.news-meta').textContent"_s).toString().contains(u"校报 & \"新闻中心\" <官方>"_s));
    EXPECT_EQ(evaluate(u"document.querySelectorAll('#news-body p').length"_s).toInt(), 1) << "the body's markup is kept";
    const QString date = evaluate(u"document.querySelectorAll('.news-meta span')[1].textContent"_s).toString();
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}\\.\\d{2}\\.\\d{2}$"_s).match(date).hasMatch()) << date.toStdString();
}

TEST_F(NewsDetailPageTest, TheNextBarHidesWhatTheListDoesNotHave)
{
    const NewsInfoArrayPtr list = std::make_shared<NewsInfoArray>();
    const NewsInfoArrayPtr shared = mainList();
    for (const auto& item : shared->getAllObjects())
        if (item->type == NewsInfo::TypeArticle && list->count() < 3)
            list->addObject(item);
    const struct {
        qint64 index;
        bool previous;
        bool next;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        open(list, c.index);
        ASSERT_TRUE(page->nextNewView());
        EXPECT_EQ(!page->nextNewView()->previousButton->isHidden(), c.previous);
        EXPECT_EQ(!page->nextNewView()->NextButton->isHidden(), c.next);
        stage->window->setRootViewController(nullptr);
    }
    // A list of one: no bar.
    const NewsInfoArrayPtr single = std::make_shared<NewsInfoArray>();
    single->addObject(list->objectAtIndex(0));
    open(single, 0);
    EXPECT_FALSE(page->nextNewView());
}

TEST_F(NewsDetailPageTest, NextAtTheHeldBackItemAsksTheListForMoreOnce)
{
    const struct {
        int items;
        int posts;
    } cases[] = {{31, 1}, {30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        loadMorePosts = 0;
        const NewsInfoArrayPtr list = std::make_shared<NewsInfoArray>();
        for (int i = 0; i < c.items; ++i)
            list->addObject(makeNewsItem(QString::number(900000 + i), NewsInfo::TypeArticle));
        open(list, 29, false);
        page->onNextButtonClick();
        EXPECT_EQ(loadMorePosts, c.posts);
        EXPECT_EQ(page->indexNumber(), 30 < c.items ? 30 : 29);
        page->onNextButtonClick();
        EXPECT_EQ(loadMorePosts, c.posts) << "only the step onto the held-back item asks";
        stage->window->setRootViewController(nullptr);
    }
}

TEST_F(NewsDetailPageTest, NeighboursOfOtherKindsAreMarkedReadAndOnlyPictureSetsAskTheirPage)
{
    // The shared main list, whose items the read mark flags.
    const NewsInfoArrayPtr list = NewsCacheManager::instance().newsInfoCache();
    list->addObject(makeNewsItem(u"910001"_s, NewsInfo::TypeArticle));
    list->addObject(makeNewsItem(u"910002"_s, NewsInfo::TypePictureSet));
    list->addObject(makeNewsItem(u"910003"_s, NewsInfo::TypeOther));
    open(list, 0, false);
    page->onNextButtonClick();
    EXPECT_EQ(news->atlasIds, QStringList{u"910002"_s});
    EXPECT_EQ(page->indexNumber(), 0) << "the page stays on its item";
    EXPECT_EQ(page->newsInfo()->newsId, u"910001"_s);
    EXPECT_TRUE(list->objectAtIndex(1)->isRead);

    // From the picture set's place a step on reaches the item of kind 0: marked read, no page.
    page->setNextNewsInfoWithArray(list, 1);
    page->onNextButtonClick();
    EXPECT_TRUE(list->objectAtIndex(2)->isRead);
    EXPECT_EQ(news->atlasIds.size(), 1);
    EXPECT_EQ(page->indexNumber(), 1);
}

TEST_F(NewsDetailPageTest, PraiseShowsAtOnceIsUndoneWhenRefusedAndIgnoresTapsInFlight)
{
    const NewsInfoArrayPtr list = mainList();
    const qint64 first = indexOf(list, [](const NewsInfo& item) { return item.type == NewsInfo::TypeArticle; });
    open(list, first);
    ASSERT_TRUE(waitFor([&] { return praiseTitle() == u"7"_s; }));

    script(u"/mg/api/aid/uia_api_posts"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    page->onClickPraiseButton();
    EXPECT_TRUE(page->isPraised());
    EXPECT_EQ(page->getPraiseTotalCount(), 8);
    EXPECT_FALSE(page->toolView()->praiseButton()->isEnabled());
    page->onClickPraiseButton(); // in flight: ignored
    EXPECT_TRUE(page->isPraised());
    ASSERT_TRUE(waitFor([&] { return page->toolView()->praiseButton()->isEnabled(); }));
    settleBar();
    EXPECT_FALSE(page->isPraised());
    EXPECT_EQ(page->getPraiseTotalCount(), 7);
    EXPECT_EQ(praiseTitle(), u"7"_s);

    // For real: praised, then withdrawn.
    page->onClickPraiseButton();
    ASSERT_TRUE(waitFor([&] { return page->praiseArray()->count() == 8; }));
    settleBar();
    EXPECT_EQ(praiseTitle(), u"8"_s);
    page->onClickPraiseButton();
    ASSERT_TRUE(waitFor([&] { return page->praiseArray()->count() == 7; }));
    settleBar();
    EXPECT_EQ(praiseTitle(), u"7"_s);
    EXPECT_FALSE(page->isPraised());
}

TEST_F(NewsDetailPageTest, CountsOfZeroShowNoNumberAndReloadNewsMovesTheCommentCount)
{
    // The second article: no praisers, no comments.
    const NewsInfoArrayPtr list = mainList();
    qint64 second = -1;
    for (qint64 i = 0, articles = 0; i < list->count() && second < 0; ++i)
        if (list->objectAtIndex(i)->type == NewsInfo::TypeArticle && ++articles == 2)
            second = i;
    ASSERT_GE(second, 0);
    open(list, second);
    UIButton* praise = page->toolView()->praiseButton();
    ASSERT_TRUE(waitFor([&] { return !praise->imageForState(UIControlStateFlag::Normal).isNull(); }));
    EXPECT_EQ(praiseTitle(), QString()) << "the icon alone";
    EXPECT_EQ(commentTitle(), QString());

    const struct {
        qint64 kind;
        QString expected;
    } cases[] = {{NewsService::ReloadNewsCommentPublished, u"1"_s},
                 {NewsService::ReloadNewsCommentPublished, u"2"_s},
                 {NewsService::ReloadNewsCommentDeleted, u"1"_s},
                 {NewsService::ReloadNewsCommentDeleted, QString()},
                 {NewsService::ReloadNewsCommentDeleted, QString()},
                 {NewsService::ReloadNewsPraised, QString()}};
    for (const auto& c : cases) {
        platform::NotificationCenter::defaultCenter().post(NewsService::kReloadNewsNotification, std::any(c.kind));
        EXPECT_EQ(commentTitle(), c.expected) << c.kind;
    }
    EXPECT_EQ(page->commentCount(), 0) << "never below 0";
    EXPECT_EQ(page->getPraiseTotalCount(), 0) << "the notice leaves the praises to the praise list";
}

TEST_F(NewsDetailPageTest, ScriptCallsAreCheckedBeforeThePageActs)
{
    const NewsInfoArrayPtr list = mainList();
    const qint64 first = indexOf(list, [](const NewsInfo& item) { return item.type == NewsInfo::TypeArticle; });
    open(list, first);
    const QVariantList pictures{QVariantMap{{u"image"_s, u"http://h/1.png"_s}, {u"desc"_s, u"一"_s}},
                                QVariantMap{{u"image"_s, u"javascript:alert(1)"_s}},
                                QVariantMap{{u"image"_s, u"https://h/2.png"_s}},
                                QVariantMap{{u"image"_s, NewsImageInfo::fileId2Url(10001)}}};
    const struct {
        const char* name;
        QVariant param2;
        qint64 index;
    } cases[] = {{"3", 3, 2}, {"text 2", u"2"_s, 1}, {"missing", QVariant(), 0}, {"0", 0, 0}, {"99", 99, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap parameters{{u"param1"_s, pictures}};
        if (c.param2.isValid())
            parameters[u"param2"_s] = c.param2;
        page->handleJavascriptCall(u"onNativeNewsImagesOpen"_s, 2, parameters, 0);
        auto* browser = dynamic_cast<MultiPhotoViewController*>(navigation->topViewController());
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->numberOfPhotos(), 3);
        EXPECT_EQ(browser->photoIndex(), c.index);
        EXPECT_EQ(browser->photoAtIndex(0)->caption(), u"一"_s);
        if (c.index == 2) {
            // The push done and the backend's picture shown.
            stage->advance(500ms);
            EXPECT_TRUE(waitFor([&] { return !browser->photoAtIndex(2)->underlyingImage().isNull(); }));
            stage->advance(100ms);
            uikittest::saveGalleryImage(u"news_article_picture.png"_s);
        }
        navigation->popViewControllerAnimated(false);
        stage->advance(500ms);
        EXPECT_EQ(navigation->topViewController(), page);
    }
    // Not a list: nothing opens.
    page->handleJavascriptCall(u"onNativeNewsImagesOpen"_s, 2, QVariantMap{{u"param1"_s, u"x"_s}}, 0);
    EXPECT_EQ(navigation->topViewController(), page);

    // Linked articles: 1 asks for the picture set, 7 does nothing, 0 loads in place as an article.
    const QString current = page->getCurrentNewsId();
    const auto link = [](const QString& aid, qint64 cate) {
        return QVariantMap{{u"param1"_s, QVariantMap{{u"title"_s, u"链接"_s}, {u"aid"_s, aid}, {u"cate"_s, cate}}}};
    };
    page->handleJavascriptCall(u"onNativeNewsArticleOpen"_s, 1, link(u"777"_s, 1), 0);
    EXPECT_EQ(news->atlasIds, QStringList{u"777"_s});
    EXPECT_EQ(page->getCurrentNewsId(), current);
    page->handleJavascriptCall(u"onNativeNewsArticleOpen"_s, 1, link(u"778"_s, 7), 0);
    EXPECT_EQ(page->getCurrentNewsId(), current);
    const QString linked = list->objectAtIndex(indexOf(list, [&](const NewsInfo& item) {
                                   return item.type == NewsInfo::TypeArticle && item.newsId != current;
                               }))->newsId;
    page->handleJavascriptCall(u"onNativeNewsArticleOpen"_s, 1, link(linked, 0), 0);
    EXPECT_EQ(page->getCurrentNewsId(), linked);
    EXPECT_EQ(page->newsInfo()->type, NewsInfo::TypeArticle);
    EXPECT_EQ(page->indexNumber(), first) << "the bar keeps the list position";
    ASSERT_TRUE(articleShown());
    const NewsInfoPtr linkedItem = list->objectAtIndex(indexOf(list, [&](const NewsInfo& item) { return item.newsId == linked; }));
    EXPECT_EQ(evaluate(u"document.querySelector('h1').textContent"_s).toString(), linkedItem->title);
}

TEST_F(NewsDetailPageTest, TheInterfaceMakesThePageForAPlaceOfTheList)
{
    const NewsInfoArrayPtr list = mainList();
    for (const qint64 outside : {qint64(-1), list->count()})
        EXPECT_EQ(news->createNewsDetailViewControllerWithNewsInfoArray(list, outside), nullptr) << outside;
    EXPECT_EQ(news->createNewsDetailViewControllerWithNewsInfoArray(nullptr, 0), nullptr);
    std::unique_ptr<UIViewController> made(news->createNewsDetailViewControllerWithNewsInfoArray(list, 2));
    auto* detail = dynamic_cast<NewsDetailViewController*>(made.get());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->newsArray(), list) << "the list object itself";
    EXPECT_EQ(detail->indexNumber(), 2);
    EXPECT_EQ(detail->newsInfo(), list->objectAtIndex(2));
}

TEST_F(NewsDetailPageTest, TheRowsUnderTheArticleShowItsPraisersAndNewestCommentsAndOpenTheirPages)
{
    const NewsInfoArrayPtr list = mainList();
    const qint64 first = indexOf(list, [](const NewsInfo& item) { return item.type == NewsInfo::TypeArticle; });
    page = dynamic_cast<NewsDetailViewController*>(news->createNewsDetailViewControllerWithNewsInfoArray(list, first));
    ASSERT_TRUE(page);
    navigation = stage->show(page);
    ASSERT_TRUE(articleShown());
    UITableView* table = page->contentTableView();
    ASSERT_TRUE(waitFor([&] { return table->numberOfRowsInSection(2) == 11 && page->praiseArray() && page->praiseArray()->count() == 7; }));
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);

    // The praisers' row: six avatars and the more button.
    const NSIndexPath praiseRow = NSIndexPath::indexPathForRow(1, 1);
    table->scrollToRowAtIndexPath(praiseRow, UITableViewScrollPosition::Top, false);
    stage->advance(100ms);
    auto* praisers = dynamic_cast<NewsDetailPraiseCell*>(table->cellForRowAtIndexPath(praiseRow));
    ASSERT_TRUE(praisers);
    EXPECT_EQ(praisers->avartaArray().size(), 6);
    ASSERT_TRUE(praisers->moreButton());
    QCoreApplication::processEvents();
    uikittest::saveGalleryImage(u"news_article_rows.png"_s);

    uikittest::tapView(praisers->moreButton());
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<NewsPraiseViewController*>(navigation->topViewController()); }));
    EXPECT_EQ(dynamic_cast<NewsPraiseViewController*>(navigation->topViewController())->newsPraiseArray.size(), 7);
    navigation->popViewControllerAnimated(false);
    stage->advance(100ms);

    // A comment row opens the comment page; its header does nothing.
    page->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 2));
    EXPECT_EQ(navigation->topViewController(), page);
    page->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(3, 2));
    auto* comments = dynamic_cast<NewsCommentViewController*>(navigation->topViewController());
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->newsID, page->getCurrentNewsId());
    EXPECT_EQ(comments->newsType, 1);
}
