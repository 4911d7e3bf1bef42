// The forum SDK's session at the stand-in backend: the configuration handed over at login (the
// backend's forum reads every identity field and refuses a wrong one), the renewed session, and
// the stop that cancels what runs.
#include "SquareBackendEnvironment.h"

#include "square/service/ForumSDKWrapperService.h"

#include "forum_sdk/ForumSDKConfiguration.h"
#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/model/ForumMessageBoxModels.h"
#include "forum_sdk/model/ForumTeamModels.h"
#include "forum_sdk/service/ForumMessageBoxServiceProtocol.h"
#include "forum_sdk/service/ForumTeamServiceProtocol.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kCounter = u"/mg/api/aid/notify_counter"_s;

class SquareSessionTest : public SquareBackendEnvironment {
protected:
    static std::shared_ptr<ForumSDKConfiguration> configuration()
    {
        return ForumServiceManager::currentManager()->forumSDKConfiguration();
    }

    // One unread-counter request: whether it succeeded, or its error code.
    static std::optional<qint64> counterRequest()
    {
        std::optional<qint64> outcome;
        ForumServiceManager::currentManager()->msgBoxService()->getUnreadCountWithSuccess(
            [&](const std::shared_ptr<ForumUnreadCounter>&) { outcome = 0; },
            [&](const platform::Error& error) { outcome = error.code == 0 ? -1 : error.code; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }, testsupport::kBackendPatience));
        return outcome;
    }
};

} // namespace

TEST_F(SquareSessionTest, TheLoginHandsTheUserAndTheConfiguredIdsOver)
{
    auto wrapper = std::make_shared<ForumSDKWrapperService>();
    wrapper->startForumSDKService();
    const auto handed = configuration();
    ASSERT_TRUE(handed);
    // The backend's "main_url" names no scheme.
    EXPECT_TRUE(handed->baseUrl().startsWith(u"https://127.0.0.1:"_s)) << handed->baseUrl().toStdString();
    EXPECT_EQ(handed->uid(), QString::number(testsupport::kSeedTeacherUid));
    EXPECT_EQ(handed->sessionId(), m_sid);
    EXPECT_EQ(handed->timeout(), 60);
    EXPECT_EQ(handed->tagId(), u"1"_s);
    EXPECT_EQ(handed->appId(), u"1"_s);
    EXPECT_EQ(handed->cloudId(), u"1"_s);
    EXPECT_EQ(handed->apiKey(), u"forum"_s);
    EXPECT_EQ(handed->clientService(), wrapper);
    // The backend accepts the request's seven identity fields only when every one is right.
    EXPECT_EQ(counterRequest(), std::optional<qint64>(0));
}

TEST_F(SquareSessionTest, ARenewedSessionReplacesTheOldOneAndNoSessionChangesNothing)
{
    std::make_shared<ForumSDKWrapperService>()->startForumSDKService();
    CurUserInfo::instance().setStrSid(QString());
    ForumSDKWrapperService::resetForumSdkSessionId();
    EXPECT_EQ(configuration()->sessionId(), m_sid) << "no session held: left as it was";

    const QString renewed = signInTeacher();
    ASSERT_FALSE(renewed.isEmpty());
    ASSERT_NE(renewed, m_sid);
    ForumSDKWrapperService::resetForumSdkSessionId();
    EXPECT_EQ(configuration()->sessionId(), renewed);
    EXPECT_EQ(configuration()->uid(), QString::number(testsupport::kSeedTeacherUid)) << "the rest stays";
    EXPECT_EQ(counterRequest(), std::optional<qint64>(0));
}

TEST_F(SquareSessionTest, AStopCancelsTheRunningRequestThenClearsTheConfiguration)
{
    auto wrapper = std::make_shared<ForumSDKWrapperService>();
    wrapper->startForumSDKService();
    // A request the team service keeps, held back by the backend.
    const QString tags = u"/mg/api/aid/get_team_tags"_s;
    script(tags, 200, QJsonObject{{u"total"_s, 0}, {u"list"_s, QJsonArray{}}}, 1, 3000);
    bool called = false;
    ForumServiceManager::currentManager()->teamService()->getTeamTagList(
        1, 10, [&](const QList<std::shared_ptr<ForumTagInfo>>&) { called = true; }, [&](const platform::Error&) { called = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(tags) == 1; }, testsupport::kBackendPatience))
        << "the request reached the backend";
    wrapper->stopForumSDK();
    EXPECT_TRUE(configuration()->uid().isEmpty());
    EXPECT_TRUE(configuration()->sessionId().isEmpty());
    EXPECT_FALSE(configuration()->clientService());
    testsupport::spinFor(std::chrono::milliseconds(3500));
    EXPECT_FALSE(called) << "cancelled before the configuration was cleared";
}
