// The IM module's interface object: its screen operations reach the installed chat-screen
// factory, its login, logout and online hooks, and the public-service list's update interval.
#include "chat/controller/MessageStrategy.h"
#include "im/ChatScreenFactory.h"
#include "message/ChatMsg.h"
#include "im/module/IMInterfaceInstance.h"
#include "group/core/GroupInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "message/net/AudioRequestNet.h"
#include "message/net/FileRequestNet.h"
#include "message/net/PicRequestNet.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include "platform/UserDefaults.h"

#include "uikit/UIViewController.h"

#include <gtest/gtest.h>

namespace {

// Records which operation the IM interface reached, and with what; answers a screen of its own.
class RecordingScreenFactory : public ChatScreenFactory {
public:
    UIViewController* record(const QString& call)
    {
        calls.append(call);
        return &screen;
    }
    UIViewController* createRecentViewController() override { return record(QStringLiteral("recent")); }
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId) override
    {
        return record(QStringLiteral("chat %1 %2").arg(uid).arg(unitId));
    }
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId,
                                           const std::shared_ptr<MessageStrategy>& strategy) override
    {
        return record(QStringLiteral("chat %1 %2 strategy %3").arg(uid).arg(unitId).arg(strategy ? 1 : 0));
    }
    UIViewController* createFlowerThanksChatController(std::uint64_t uid, const QVariantMap& thankParam) override
    {
        return record(QStringLiteral("thanks %1 %2").arg(uid).arg(thankParam.value(QStringLiteral("flower")).toString()));
    }
    UIViewController* createPersonChatManageViewController(std::uint64_t uid, std::uint64_t unitId) override
    {
        return record(QStringLiteral("settings %1 %2").arg(uid).arg(unitId));
    }
    UIViewController* createChatHistoryController(std::uint64_t uid, std::uint64_t unitId) override
    {
        return record(QStringLiteral("history %1 %2").arg(uid).arg(unitId));
    }
    UIViewController* createChatControllerForwarding(std::uint64_t uid, const std::shared_ptr<MsgBase>& message) override
    {
        return record(QStringLiteral("forward %1 %2").arg(uid).arg(message ? 1 : 0));
    }
    UIViewController* createGroupChatController(const QString& groupId) override
    {
        return record(QStringLiteral("group ") + groupId);
    }
    UIViewController* createGroupChatController(const QString& groupId, const std::shared_ptr<MessageStrategy>& strategy) override
    {
        return record(QStringLiteral("group %1 strategy %2").arg(groupId).arg(strategy ? 1 : 0));
    }
    UIViewController* createGroupChatControllerForwarding(const QString& groupId, const std::shared_ptr<MsgBase>& message) override
    {
        return record(QStringLiteral("group forward %1 %2").arg(groupId).arg(message ? 1 : 0));
    }
    UIViewController* createGroupHistoryController(const QString& groupId) override
    {
        return record(QStringLiteral("group history ") + groupId);
    }
    UIViewController* createSystemMessageController() override { return record(QStringLiteral("system")); }
    UIViewController* createSystemAnnouncementController(const QString& groupId) override
    {
        return record(QStringLiteral("headline ") + groupId);
    }
    UIViewController* createPublicMessageController(std::uint64_t publicServiceId) override
    {
        return record(QStringLiteral("public %1").arg(publicServiceId));
    }
    void removeAllMessageDrafts() override { calls.append(QStringLiteral("drafts removed")); }

    QStringList calls;
    UIViewController screen;
};

// A strategy the factory only passes on.
class NoStrategy : public MessageStrategy {
public:
    std::optional<QString> getInputHistoryContent() override { return std::nullopt; }
    void setInputHistoryContent(const QString&) override {}
    void sendMessage(const QString&) override {}
    void sendAudioMessage(const QString&) override {}
    void sendPictureMessage(const QImage&) override {}
    void sendPictureMessages(const QList<QImage>&) override {}
};

// Counts the group module's request-manager hooks.
class RecordingGroupInterface : public GroupInterface {
public:
    void createNetRequestmanager() override { calls.append(QStringLiteral("manager made")); }
    void deleteNetRequestmanager() override { calls.append(QStringLiteral("manager dropped")); }
    QStringList calls;
};

class IMInterfaceTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        CurUserInfo::instance().setQwUid(kMe);
        ChatScreenFactory::install(factory);
    }
    void TearDown() override
    {
        ChatScreenFactory::install(nullptr);
        PicRequestNet::instance().setDelegate({});
        AudioRequestNet::instance().setDelegate({});
        FileRequestNet::instance().setDelegate({});
        CurUserInfo::instance().setQwUid(0);
        VirtualClockTest::TearDown();
    }
    double now() const { return double(clock->now().toMSecsSinceEpoch()) / 1000.0; }

    static constexpr quint64 kMe = 3100001;
    testsupport::TempSandbox sandbox;
    testsupport::FakeServices services;
    std::shared_ptr<RecordingScreenFactory> factory = std::make_shared<RecordingScreenFactory>();
    std::shared_ptr<IMInterfaceInstance> im = std::make_shared<IMInterfaceInstance>();
};

} // namespace

TEST_F(IMInterfaceTest, EachScreenOperationReachesItsFactoryOperation)
{
    const std::shared_ptr<MessageStrategy> strategy = std::make_shared<NoStrategy>();
    const std::shared_ptr<MsgBase> forwarded = std::make_shared<ChatMsg>();
    struct Case {
        std::function<UIViewController*()> call;
        QString reached;
    };
    const Case cases[] = {
        {[&] { return im->createRecentViewController(); }, QStringLiteral("recent")},
        {[&] { return im->createChatController(7); }, QStringLiteral("chat 7 0")},
        {[&] { return im->createChatController(7, 3); }, QStringLiteral("chat 7 3")},
        {[&] { return im->createChatController(7, 3, strategy); }, QStringLiteral("chat 7 3 strategy 1")},
        {[&] { return im->createChatController(7, forwarded); }, QStringLiteral("forward 7 1")},
        {[&] { return im->createChatHistoryController(7, 3); }, QStringLiteral("history 7 3")},
        {[&] { return im->createGroupHistoryController(QStringLiteral("501")); }, QStringLiteral("group history 501")},
        {[&] { return im->createGroupChatController(QStringLiteral("501")); }, QStringLiteral("group 501")},
        {[&] { return im->createGroupChatController(QStringLiteral("501"), strategy); }, QStringLiteral("group 501 strategy 1")},
        {[&] { return im->createGroupChatController(QStringLiteral("501"), forwarded); }, QStringLiteral("group forward 501 1")},
        {[&] { return im->createFlowerThanksChatController(7, {{QStringLiteral("flower"), QStringLiteral("rose")}}); },
         QStringLiteral("thanks 7 rose")},
        {[&] { return im->createSystemAnnouncementController(QStringLiteral("88")); }, QStringLiteral("headline 88")},
        {[&] { return im->createSystemMessageController(); }, QStringLiteral("system")},
        {[&] { return im->createPublicMessageController(42); }, QStringLiteral("public 42")},
        {[&] { return im->createPersonChatManageViewController(7, 3); }, QStringLiteral("settings 7 3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached.toStdString());
        factory->calls.clear();
        EXPECT_EQ(c.call(), &factory->screen);
        EXPECT_EQ(factory->calls, QStringList{c.reached});
    }
}

TEST_F(IMInterfaceTest, WithoutAChatModuleEveryScreenOperationAnswersNone)
{
    ChatScreenFactory::install(nullptr);
    EXPECT_EQ(im->createRecentViewController(), nullptr);
    EXPECT_EQ(im->createGroupChatController(QStringLiteral("501")), nullptr);
    EXPECT_EQ(im->createFlowerThanksChatController(7, {}), nullptr);
    im->handleNotifyDidLogout(); // nothing to empty, nothing breaks
}

TEST_F(IMInterfaceTest, LoginAndLogoutHooks)
{
    const auto groups = std::make_shared<RecordingGroupInterface>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kGroupInterface, [groups] { return groups; });
    ASSERT_EQ(GroupInterface::singleton(), groups);

    im->handleNotifyDidLogin();
    EXPECT_EQ(PicRequestNet::instance().delegate().get(), static_cast<PicNetDelegate*>(im.get()));
    EXPECT_EQ(services.localNotifications->cancellations, 1);
    EXPECT_TRUE(factory->calls.isEmpty());
    EXPECT_EQ(groups->calls, QStringList{QStringLiteral("manager made")});

    im->handleNotifyDidLogout();
    EXPECT_EQ(factory->calls, QStringList{QStringLiteral("drafts removed")});
    EXPECT_EQ(services.localNotifications->cancellations, 2);
    EXPECT_EQ(groups->calls, (QStringList{QStringLiteral("manager made"), QStringLiteral("manager dropped")}));
}

TEST_F(IMInterfaceTest, ThePublicListMayBeUpdatedTwentyFiveHoursAfterTheLastTimeEitherWay)
{
    EXPECT_EQ(im->getPublicSrvLastUpdateTime(), 0.0) << "never updated";
    EXPECT_TRUE(im->canUpdatePublicList());
    struct Case {
        const char* name;
        double saved; // relative to now
        bool allowed;
    };
    const Case cases[] = {
        {"just updated", 0, false},
        {"24 h 59 min 59 s ago", -89999, false},
        {"25 h ago", -90000, true},
        {"a clock set back by an hour", 3600, false},
        {"a clock set back by more than 25 h", 90001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        im->savePublicSrvUpdateTime(now() + c.saved);
        EXPECT_EQ(im->canUpdatePublicList(), c.allowed);
    }
    // Kept per user, in the user defaults.
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults()
                    .objectForKey(QStringLiteral("last_update_public_psp_time_3100001"))
                    .isValid());
    CurUserInfo::instance().setQwUid(kMe + 1);
    EXPECT_EQ(im->getPublicSrvLastUpdateTime(), 0.0);
}

TEST_F(IMInterfaceTest, ComingOnlineUpdatesThePublicListOnlyWhenTheIntervalAllows)
{
    struct Case {
        const char* name;
        std::optional<double> saved; // relative to now
        bool updated;
    };
    const Case cases[] = {
        {"first online after installation", std::nullopt, true},
        {"updated an hour ago", -3600, false},
        {"updated 26 h ago", -93600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standardUserDefaults().setObject({}, QStringLiteral("last_update_public_psp_time_3100001"));
        if (c.saved)
            im->savePublicSrvUpdateTime(now() + *c.saved);
        const double before = im->getPublicSrvLastUpdateTime();
        clock->advance(std::chrono::seconds(10));
        im->handleNotifyIMServiceStatusOnline();
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        if (c.updated)
            EXPECT_EQ(im->getPublicSrvLastUpdateTime(), now());
        else
            EXPECT_EQ(im->getPublicSrvLastUpdateTime(), before);
    }
}
