// The rankings' interface object in the registry's slot: it is the rankings interface, and it
// gives the user directory's face pictures of ranked users.
#include "backpack/ranking/RankingListScreensInterface.h"

#include "shell/core/InterfaceFactory.h"
#include "user/model/DetailUserInfoUrls.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(RankingListScreensInterfaceTest, TheSlotHoldsTheRankingsInterfaceWithTheUsersFacePictures)
{
    RankingListScreensInterface::registerInterface(InterfaceFactory::factory());
    const auto ranking = RankingListInterface::rankingListInterface();
    ASSERT_TRUE(ranking);
    struct Case {
        int avatarSpec;
        const char* size;
    } const cases[] = {{2, "f152"}, {3, "f640"}};
    for (const Case& c : cases) {
        const QString url = ranking->rankingListURLOfUserID(200002, c.avatarSpec);
        EXPECT_EQ(url, DetailUserInfoUrls::getUserAvatarUrlWithUid(200002, c.avatarSpec, 0).toString());
        EXPECT_TRUE(url.endsWith(u"/face?uid=200002&size=%1"_s.arg(QLatin1StringView(c.size)))) << url.toStdString();
    }
}

} // namespace
