// The news module's interface object: its registration, the shared lists at logout, the
// factories of the comment and praise pages and of pages still to come.
#include "news/NewsInterface.h"
#include "news/controller/NewsCommentViewController.h"
#include "news/controller/NewsPraiseViewController.h"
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

TEST(NewsInterfaceTest, PagesStillToComeAnswerNoScreen)
{
    NewsInterface news;
    const auto list = std::make_shared<NewsInfoArray>();
    list->addObject(std::make_shared<NewsInfo>());
    EXPECT_EQ(news.createSpecialTopicNewsViewControllerWithTopicId(u"1"_s), nullptr);
    EXPECT_EQ(news.createAtlasViewControllerWithNewsId(u"1"_s), nullptr);
    EXPECT_EQ(news.createAtlasViewControllerWithAlbumID(u"1"_s), nullptr);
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
