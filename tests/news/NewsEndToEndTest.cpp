// The news tab across logins against the stand-in backend, with the login and logout steps the
// shell runs: the first page fetched and stored; at the next login, with the backend stalled,
// the tab shows the stored page while its refresh waits.
#include "NewsBackendEnvironment.h"
#include "NewsScreenSupport.h"

#include "news/db/NewsCacheManager.h"
#include "news/db/NewsDao.h"

#include "uikit/UITableView.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
class NewsEndToEndTest : public NewsBackendEnvironment {};
} // namespace

TEST_F(NewsEndToEndTest, TheStoredPageShowsAtTheNextLoginWhileTheBackendStalls)
{
    QStringList firstPage;
    {
        NewsScreenStage stage;
        auto* screen = dynamic_cast<NewsViewController*>(NewsInterface::newsInterface()->createNewsViewController());
        ASSERT_TRUE(screen);
        stage.show(screen);
        UITableView* table = screen->contentTableView();
        ASSERT_TRUE(stage.advanceUntil([&] { return !stage.isRefreshing(table) && table->numberOfRowsInSection(0) == 20; }));
        firstPage = cachedIds();
        // The tab bar goes with the window at logout.
    }
    logOut();
    EXPECT_EQ(NewsCacheManager::instance().newsInfoCache()->count(), 0);

    logInTeacherAgain();
    script(u"/mg/api/aid/posts_list/region_type/1/size/21"_s, 200, emptyPage(), 1, 30000);
    NewsScreenStage stage;
    auto* screen = dynamic_cast<NewsViewController*>(NewsInterface::newsInterface()->createNewsViewController());
    ASSERT_TRUE(screen);
    stage.show(screen);
    UITableView* table = screen->contentTableView();
    ASSERT_TRUE(stage.advanceUntil([&] { return table->numberOfRowsInSection(0) == 20; }));
    EXPECT_TRUE(stage.isRefreshing(table)) << "the refresh still waits for the backend";
    EXPECT_EQ(cachedIds(), firstPage);
}
