// The news module's interface object: its registration, the shared lists at logout, the
// factories of every news screen.
#include "news/NewsInterface.h"
#include "news/controller/NewsAtlasViewController.h"
#include "news/controller/NewsCommentViewController.h"
#include "news/controller/NewsDecorator.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/controller/NewsPraiseViewController.h"
#include "news/controller/NewsSpecialTopicDecorator.h"
#include "news/controller/NewsViewController.h"
#include "news/view/NewsCellHandlers.h"
#include "news/view/NewsCommentCellHandlers.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(NewsInterfaceTest, LogoutDropsTheFourListsAndTheirNextUseMakesNewOnes)
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    NewsInterface::registerInterface(registry);
    const auto news = NewsInterface::newsInterface();
    ASSERT_TRUE(news);

    NewsCacheManager& cache = NewsCacheManager::instance();
    const NewsInfoArrayPtr shown = cache.newsInfoCache();
    shown->addObject(std::make_shared<NewsInfo>());
    cache.topicNewsCache()->addObject(std::make_shared<NewsInfo>());
    cache.newsPraiseArray()->addObject(std::make_shared<PraiseInfo>());
    cache.newsCommentArray()->addObject(std::make_shared<CommentWithRecentReply>());
    EXPECT_EQ(cache.newsInfoCache(), shown) << "the same list object on every read";

    news->handleNotifyMemoryWarningNotification(platform::Notification{});
    EXPECT_EQ(cache.newsInfoCache()->count(), 1) << "a memory warning keeps the lists";

    news->handleNotifyDidLogout();
    EXPECT_NE(cache.newsInfoCache(), shown);
    EXPECT_EQ(cache.newsInfoCache()->count(), 0);
    EXPECT_EQ(cache.topicNewsCache()->count(), 0);
    EXPECT_EQ(cache.newsPraiseArray()->count(), 0);
    EXPECT_EQ(cache.newsCommentArray()->count(), 0);
    EXPECT_EQ(shown->count(), 1) << "a screen still holding the old list keeps its items";
}

TEST(NewsInterfaceTest, EveryFactoryAnswersItsScreen)
{
    NewsInterface news;
    const auto list = std::make_shared<NewsInfoArray>();
    auto article = std::make_shared<NewsInfo>();
    article->newsId = u"5"_s;
    article->type = NewsInfo::TypeArticle;
    list->addObject(article);
    const struct {
        const char* factory;
        std::unique_ptr<UIViewController> made;
        std::function<bool(UIViewController*)> isItsScreen;
    } cases[] = {
        {"news list", std::unique_ptr<UIViewController>(news.createNewsViewController()),
         [](UIViewController* made) {
             auto* screen = dynamic_cast<NewsViewController*>(made);
             return screen && dynamic_cast<NewsDecorator*>(screen->decoratorController());
         }},
        {"topic list", std::unique_ptr<UIViewController>(news.createSpecialTopicNewsViewControllerWithTopicId(u"31"_s)),
         [](UIViewController* made) {
             auto* screen = dynamic_cast<NewsViewController*>(made);
             auto* topic = screen ? dynamic_cast<NewsSpecialTopicDecorator*>(screen->decoratorController()) : nullptr;
             return topic && topic->topicId() == u"31"_s && dynamic_cast<NewsPlainTextCellHandler*>(screen->cellHandler());
         }},
        {"article", std::unique_ptr<UIViewController>(news.createNewsDetailViewControllerWithNewsInfoArray(list, 0)),
         [](UIViewController* made) { return dynamic_cast<NewsDetailViewController*>(made) != nullptr; }},
        {"comments", std::unique_ptr<UIViewController>(news.createNewsCommentViewController(u"5"_s, nullptr, nullptr, 0, 1)),
         [](UIViewController* made) { return dynamic_cast<NewsCommentViewController*>(made) != nullptr; }},
        {"praisers", std::unique_ptr<UIViewController>(news.createNewsPraiseViewController(u"5"_s, nullptr, 0)),
         [](UIViewController* made) { return dynamic_cast<NewsPraiseViewController*>(made) != nullptr; }},
        {"picture set", std::unique_ptr<UIViewController>(news.createAtlasViewControllerWithNewsId(u"41"_s)),
         [](UIViewController* made) { return dynamic_cast<NewsAtlasViewController*>(made) != nullptr; }},
        {"album", std::unique_ptr<UIViewController>(news.createAtlasViewControllerWithAlbumID(u"7001"_s)),
         [](UIViewController* made) { return dynamic_cast<NewsAtlasViewController*>(made) != nullptr; }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.made && c.isItsScreen(c.made.get())) << c.factory;
}

TEST(NewsInterfaceTest, ThePictureSetPagesComeWithAndWithoutTheBar)
{
    NewsInterface news;
    const struct {
        const char* factory;
        std::unique_ptr<UIViewController> made;
        bool album;
    } cases[] = {
        {"news id", std::unique_ptr<UIViewController>(news.createAtlasViewControllerWithNewsId(u"41"_s)), false},
        {"album id", std::unique_ptr<UIViewController>(news.createAtlasViewControllerWithAlbumID(u"7001"_s)), true},
    };
    for (const auto& c : cases) {
        auto* atlas = dynamic_cast<NewsAtlasViewController*>(c.made.get());
        ASSERT_TRUE(atlas) << c.factory;
        EXPECT_EQ(atlas->newsId(), c.album ? u"7001"_s : u"41"_s) << c.factory;
        EXPECT_EQ(atlas->isHiddenBottomView(), c.album) << c.factory;
        EXPECT_FALSE(atlas->isViewLoaded()) << "nothing loads before its view does";
    }
}

TEST(NewsInterfaceTest, TheCommentAndPraisePagesComeWithTheirValuesAndRows)
{
    NewsInterface news;
    std::unique_ptr<UIViewController> made(news.createNewsCommentViewController(u"12"_s, nullptr, nullptr, 7, 2));
    auto* comments = dynamic_cast<NewsCommentViewController*>(made.get());
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->newsID, u"12"_s);
    EXPECT_EQ(comments->newsPraiseTotal, 7);
    EXPECT_EQ(comments->newsType, 2);
    auto* commentRows = dynamic_cast<NewsCommentCellHandler*>(comments->cellHandler());
    ASSERT_TRUE(commentRows);
    auto* praiseRow = dynamic_cast<NewsPraiseCellHandler*>(commentRows->nextHandler());
    ASSERT_TRUE(praiseRow);
    EXPECT_EQ(praiseRow->newsID(), u"12"_s);
    EXPECT_FALSE(praiseRow->nextHandler());

    auto given = std::make_shared<NewsPraiseArrayPtr::element_type>();
    given->addObject(std::make_shared<PraiseInfo>());
    std::unique_ptr<UIViewController> list(news.createNewsPraiseViewController(u"12"_s, given, 9));
    auto* praises = dynamic_cast<NewsPraiseViewController*>(list.get());
    ASSERT_TRUE(praises);
    EXPECT_EQ(praises->newsID, u"12"_s);
    EXPECT_EQ(praises->newsPraiseTotal, 9);
    EXPECT_EQ(praises->newsPraiseArray.size(), 1);
    given->addObject(std::make_shared<PraiseInfo>());
    EXPECT_EQ(praises->newsPraiseArray.size(), 1) << "the page keeps the list it was given";
}
