// The square's interface object: its login and logout, the observer pairs and the forwarded
// schema upgrade.
#include "SquareStoreEnvironment.h"

#include "square/LifeSquareInterface.h"
#include "square/cache/SquareCacheManager.h"
#include "square/core/SquareNetRequest.h"
#include "square/service/ForumSDKWrapperService.h"

#include "forum_sdk/ForumSDKConfiguration.h"
#include "forum_sdk/ForumServiceManager.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<LifeSquareInterface> squareInterface()
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    LifeSquareInterface::registerInterface(registry);
    return registry.interfaceFor<LifeSquareInterface>(InterfaceFactory::kLifeSquareInterface);
}

void signIn(quint64 uid, const QString& sid)
{
    CurUserInfo::instance().setQwUid(uid);
    CurUserInfo::instance().setStrSid(sid);
}

} // namespace

TEST(SquareLifecycleTest, EachLoginReplacesTheWrapperAndConfiguresTheSdkForThatUser)
{
    const auto square = squareInterface();
    ASSERT_TRUE(square);
    EXPECT_FALSE(square->forumSdkWrapperService()) << "none before the first login";
    signIn(100001, u"first-session"_s);
    square->handleNotifyDidLogin();
    const auto first = square->forumSdkWrapperService();
    ASSERT_TRUE(first);
    signIn(100002, u"second-session"_s);
    square->handleNotifyDidLogin();
    const auto second = square->forumSdkWrapperService();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    const auto configuration = ForumServiceManager::currentManager()->forumSDKConfiguration();
    EXPECT_EQ(configuration->uid(), u"100002"_s);
    EXPECT_EQ(configuration->sessionId(), u"second-session"_s);
    EXPECT_EQ(configuration->clientService(), second);

    square->handleNotifyDidLogout();
    EXPECT_EQ(square->forumSdkWrapperService(), second) << "stopped and kept";
    EXPECT_TRUE(configuration->uid().isEmpty());
    EXPECT_FALSE(configuration->clientService());
}

TEST(SquareLifecycleTest, ALogoutWithoutLoginStillClearsTheCachesAndTheRequestManager)
{
    const auto square = squareInterface();
    const auto mentions = SquareCacheManager::instance().mentionArray();
    const auto manager = SquareNetRequest::instance();
    square->handleNotifyDidLogout();
    EXPECT_FALSE(square->forumSdkWrapperService());
    EXPECT_NE(SquareCacheManager::instance().mentionArray(), mentions);
    EXPECT_NE(SquareNetRequest::instance(), manager) << "the next use reads the configuration again";
}

TEST(SquareInterfaceTest, AnObserverPairRemovesOneNameOnly)
{
    const auto square = squareInterface();
    const int observer = 0;
    QStringList received;
    QVariantMap intro;
    const auto record = [&](const platform::Notification& note) {
        received << note.name;
        if (note.name == LifeSquareObserverInterface::kCommunityIntroChange)
            intro = std::any_cast<QVariantMap>(note.object);
    };
    square->communityIntroChangesAddObserver(&observer, record);
    square->teamIntroChangesAddObserver(&observer, record);
    square->teamIntroChangesRemoveObserver(&observer);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(LifeSquareObserverInterface::kTeamIntroChange, QVariantMap{{u"id"_s, 3}, {u"intro"_s, u"t"_s}});
    center.post(LifeSquareObserverInterface::kCommunityIntroChange, QVariantMap{{u"id"_s, 5}, {u"intro"_s, u"新简介"_s}});
    EXPECT_EQ(received, QStringList{LifeSquareObserverInterface::kCommunityIntroChange});
    EXPECT_EQ(intro.value(u"intro"_s).toString(), u"新简介"_s) << "the object passed through";

    const int other = 0;
    received.clear();
    for (const auto& [add, remove] : std::vector<std::pair<void (LifeSquareInterface::*)(const void*, LifeSquareObserverInterface::Selector),
                                                           void (LifeSquareInterface::*)(const void*)>>{
             {&LifeSquareInterface::communityTagsChangesAddObserver, &LifeSquareInterface::communityTagsChangesRemoveObserver},
             {&LifeSquareInterface::communityAvatarChangesAddObserver, &LifeSquareInterface::communityAvatarChangesRemoveObserver},
             {&LifeSquareInterface::teamAvatarChangesAddObserver, &LifeSquareInterface::teamAvatarChangesRemoveObserver}}) {
        ((*square).*add)(&other, record);
        ((*square).*add)(&observer, record);
        ((*square).*remove)(&other);
    }
    center.post(LifeSquareObserverInterface::kCommunityTagsChange, QVariantList{});
    center.post(LifeSquareObserverInterface::kCommunityAvatarChange, QVariantMap{});
    center.post(LifeSquareObserverInterface::kTeamAvatarChange, QVariantMap{});
    EXPECT_EQ(received, (QStringList{LifeSquareObserverInterface::kCommunityTagsChange,
                                     LifeSquareObserverInterface::kCommunityAvatarChange,
                                     LifeSquareObserverInterface::kTeamAvatarChange}))
        << "one delivery each: the other observer removed";
}

class SquareUpgradeForwardTest : public SquareStoreEnvironment {};

TEST_F(SquareUpgradeForwardTest, TheSchemaUpgradeIsForwardedToTheTables)
{
    ASSERT_TRUE(setUpDatabases());
    execute(u"DROP TABLE post"_s);
    execute(u"INSERT INTO square(content) VALUES ('{}')"_s);
    ASSERT_TRUE(LifeSquareContract::lifeSquareInterface()->databaseUpdate(27));
    EXPECT_EQ(column(u"select count(*) from post"_s), QStringList{u"0"_s}) << "made again";
    EXPECT_EQ(column(u"select count(*) from square"_s), QStringList{u"1"_s}) << "kept";
    ASSERT_TRUE(LifeSquareContract::lifeSquareInterface()->databaseUpdate(24));
    EXPECT_EQ(column(u"select count(*) from square"_s), QStringList{u"0"_s}) << "an upgrade from 24 empties both";
}
