// The square's home road across logins against the stand-in backend, with the login steps the
// shell runs (the user's databases set up, then the modules told): the record fetched, stored
// and read back at the next login while the backend stalls; after a logout another user finds
// empty caches, a social database of their own and the forum SDK configured for them.
#include "SquareBackendEnvironment.h"

#include "square/LifeSquareInterface.h"
#include "square/cache/SquareCacheManager.h"
#include "square/db/SquareDao.h"
#include "square/service/SquareService.h"

#include "forum_sdk/ForumSDKConfiguration.h"
#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/service/ForumMessageBoxServiceProtocol.h"
#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SquareEndToEndTest : public SquareBackendEnvironment {
protected:
    std::shared_ptr<LifeSquareInterface> square()
    {
        return InterfaceFactory::factory().interfaceFor<LifeSquareInterface>(InterfaceFactory::kLifeSquareInterface);
    }

    // What a logout does for the square: the modules told, the counted work waited for, the
    // databases let go.
    void logOut()
    {
        square()->handleNotifyDidLogout();
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
        m_databasesOpen = false;
    }

    void logInTeacherAgain()
    {
        m_sid = signInTeacher();
        ASSERT_FALSE(m_sid.isEmpty());
        ASSERT_TRUE(setUpDatabases(testsupport::kSeedTeacherUid));
        square()->handleNotifyDidLogin();
    }

    std::shared_ptr<SquareInfo> localCopy()
    {
        std::optional<std::shared_ptr<SquareInfo>> answer;
        auto service = ZqBaseService::create<SquareService>();
        service->getSquareInfoFromLocalWithSuccussBlock([&](const std::shared_ptr<SquareInfo>& info) { answer = info; }, {});
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(nullptr);
    }

    bool forumCounterAnswers()
    {
        std::optional<bool> answered;
        ForumServiceManager::currentManager()->msgBoxService()->getUnreadCountWithSuccess(
            [&](const std::shared_ptr<ForumUnreadCounter>&) { answered = true; }, [&](const platform::Error&) { answered = false; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answered.has_value(); }, testsupport::kBackendPatience));
        return answered.value_or(false);
    }
};

} // namespace

TEST_F(SquareEndToEndTest, TheHomeRecordOutlivesALogoutAndStaysWithItsUser)
{
    square()->handleNotifyDidLogin();
    const Refresh home = refresh();
    ASSERT_TRUE(home.info);
    ASSERT_FALSE(home.info->communities.isEmpty()) << "the seeded square's hot communities";
    ASSERT_FALSE(home.info->banners.isEmpty());
    EXPECT_EQ(home.info->banners.last()->scopeType, BannerInfo::ScopeTypeDataBundle) << "the seeded unit's campaign is open";
    SquareCacheManager::instance().mentionArray()->addObject(nullptr);
    const QString teacherDatabase = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->snsDatabasePath();
    logOut();

    // The next login reads the stored copy while the square's server does not answer.
    control(u"/control/square"_s, {{u"latencyMs"_s, 60000}});
    logInTeacherAgain();
    const auto stored = localCopy();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->communities.size(), home.info->communities.size());
    for (qsizetype i = 0; i < stored->communities.size(); ++i) {
        EXPECT_EQ(stored->communities[i]->communityId, home.info->communities[i]->communityId);
        EXPECT_EQ(stored->communities[i]->avatar, home.info->communities[i]->avatar);
    }
    EXPECT_EQ(stored->banners.size(), home.info->banners.size() - 1) << "all but the data-bundle banner";
    control(u"/control/square"_s, {{u"latencyMs"_s, 0}});
    logOut();

    // Another user.
    const QString sid = signInStudent();
    ASSERT_FALSE(sid.isEmpty());
    square()->handleNotifyDidLogin();
    const QString studentDatabase = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->snsDatabasePath();
    EXPECT_NE(studentDatabase, teacherDatabase);
    EXPECT_TRUE(studentDatabase.endsWith(u"/100001/SNS.db"_s)) << studentDatabase.toStdString();
    EXPECT_FALSE(localCopy()) << "nothing of the teacher's square";
    EXPECT_EQ(SquareCacheManager::instance().mentionArray()->count(), 0);
    const auto configuration = ForumServiceManager::currentManager()->forumSDKConfiguration();
    EXPECT_EQ(configuration->uid(), u"100001"_s);
    EXPECT_EQ(configuration->sessionId(), sid);
    EXPECT_TRUE(forumCounterAnswers()) << "the backend takes the student's identity";
}
