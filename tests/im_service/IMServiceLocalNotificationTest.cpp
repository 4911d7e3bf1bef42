// The local notification the IM service raises for a friend's message received in the
// background: only on a connected link and for a sender the user module can name, presented on
// the main thread.
#include "ImServiceFixture.h"

#include "im/service/IMService.h"

#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <gtest/gtest.h>

#include <QHash>

#include <atomic>
#include <mutex>

namespace {

using im::IMService;

// The user module's face with a fixed set of profiles; records whom it was asked for.
class ProfileTableUsers final : public UserInterface {
public:
    explicit ProfileTableUsers(QHash<std::uint64_t, DetailUserInfoPtr> profiles) : m_profiles(std::move(profiles)) {}

    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        std::lock_guard lock(m_mutex);
        m_askedUids.append(uid);
        return m_profiles.value(uid);
    }

    QList<std::uint64_t> askedUids() const
    {
        std::lock_guard lock(m_mutex);
        return m_askedUids;
    }

private:
    const QHash<std::uint64_t, DetailUserInfoPtr> m_profiles;
    mutable std::mutex m_mutex;
    QList<std::uint64_t> m_askedUids; // guarded by m_mutex
};

DetailUserInfoPtr profileNamed(std::uint64_t uid, const QString& nickName)
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = uid;
    info->strNickName = nickName;
    return info;
}

class IMServiceLocalNotificationTest : public ImServiceFixture {
protected:
    static constexpr quint64 kStranger = 1003;

    void SetUp() override
    {
        ImServiceFixture::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        // Bob's profile carries a "%1" so a body built in two steps would show.
        m_users = std::make_shared<ProfileTableUsers>(
            QHash<std::uint64_t, DetailUserInfoPtr>{{kBob, profileNamed(kBob, QStringLiteral("Bob%1"))}});
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [users = m_users] { return users; });
        configure(Address::Configured);
    }

    void connectAlice()
    {
        logInAlice();
        ASSERT_TRUE(waitForStatus(IMService::Online));
    }

    // A received message: its sender and its display text.
    struct Received {
        quint64 fromUid = 0;
        QString decodeText;
    };

    static Received messageFrom(quint64 uid) { return {uid, QStringLiteral("晚上见[微笑]")}; }

    // Calls it on the service queue, as the message handler does, and returns once the block
    // has run there.
    void pushOnServiceQueue(const Received& message)
    {
        m_service->serviceQueue()->sync([&] { m_service->pushMsgInLocal(message.fromUid, message.decodeText); });
    }

    // Lets the main queue run what was handed to it before now.
    static void drainMainQueue()
    {
        auto ran = std::make_shared<std::atomic<bool>>(false);
        platform::DispatchQueue::main()->async([ran] { ran->store(true); });
        ASSERT_TRUE(testsupport::waitUntil([&] { return ran->load(); }));
    }

    const std::vector<platform::LocalNotification>& presented() const { return m_services.localNotifications->presented; }

    std::shared_ptr<ProfileTableUsers> m_users;
};

enum class Sender { Named, Unknown };

struct LocalNotificationCase {
    const char* name;
    bool connected;
    Sender sender;
    std::optional<QString> body; // none: no notification
};

class LocalNotificationTable : public IMServiceLocalNotificationTest,
                               public ::testing::WithParamInterface<LocalNotificationCase> {};

TEST_P(LocalNotificationTable, NotifiesOnlyOnALiveLinkAboutANamedSender)
{
    const LocalNotificationCase& row = GetParam();
    if (row.connected) {
        ASSERT_NO_FATAL_FAILURE(connectAlice());
    }

    const quint64 sender = row.sender == Sender::Named ? kBob : kStranger;
    pushOnServiceQueue(messageFrom(sender));
    ASSERT_NO_FATAL_FAILURE(drainMainQueue());

    // The sender is looked up only when the link is up.
    EXPECT_EQ(m_users->askedUids(), row.connected ? QList<std::uint64_t>{sender} : QList<std::uint64_t>{});
    if (!row.body) {
        EXPECT_TRUE(presented().empty());
        return;
    }
    ASSERT_EQ(presented().size(), 1u);
    EXPECT_EQ(presented().front().alertBody, *row.body);
    EXPECT_EQ(presented().front().alertAction, QStringLiteral("进入"));
    EXPECT_TRUE(presented().front().playsSound);
}

INSTANTIATE_TEST_SUITE_P(
    LinkAndSender, LocalNotificationTable,
    ::testing::Values(LocalNotificationCase{"ConnectedNamedSender", true, Sender::Named, QStringLiteral("Bob%1:晚上见[微笑]")},
                      LocalNotificationCase{"ConnectedUnknownSender", true, Sender::Unknown, std::nullopt},
                      LocalNotificationCase{"DisconnectedNamedSender", false, Sender::Named, std::nullopt},
                      LocalNotificationCase{"DisconnectedUnknownSender", false, Sender::Unknown, std::nullopt}),
    [](const ::testing::TestParamInfo<LocalNotificationCase>& info) { return std::string(info.param.name); });

TEST_F(IMServiceLocalNotificationTest, FromTheServiceQueueTheNotificationWaitsForTheMainThread)
{
    ASSERT_NO_FATAL_FAILURE(connectAlice());

    pushOnServiceQueue(messageFrom(kBob));
    // The main thread was held in the call above: the notification is queued for it.
    EXPECT_TRUE(presented().empty());
    ASSERT_NO_FATAL_FAILURE(drainMainQueue());
    EXPECT_EQ(presented().size(), 1u);
}

TEST_F(IMServiceLocalNotificationTest, OnTheMainThreadTheNotificationIsPresentedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(connectAlice());

    const Received message = messageFrom(kBob);
    m_service->pushMsgInLocal(message.fromUid, message.decodeText);
    ASSERT_EQ(presented().size(), 1u);
    EXPECT_EQ(presented().front().alertBody, QStringLiteral("Bob%1:晚上见[微笑]"));
}

} // namespace
