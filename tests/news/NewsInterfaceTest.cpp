// The news module's interface object: its registration, the shared lists at logout, the
// factories of pages still to come.
#include "news/NewsInterface.h"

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
    EXPECT_EQ(news.createNewsCommentViewController(u"1"_s, nullptr, nullptr, 0, 1), nullptr);
    EXPECT_EQ(news.createNewsPraiseViewController(u"1"_s, nullptr, 0), nullptr);
    EXPECT_EQ(news.createAtlasViewControllerWithNewsId(u"1"_s), nullptr);
    EXPECT_EQ(news.createAtlasViewControllerWithAlbumID(u"1"_s), nullptr);
}
