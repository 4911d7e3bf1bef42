// The login-state handler: friends' points and status as events, and the forced logout when the
// account logs in elsewhere (alone, and through the backend).
#include "ImServiceFixture.h"

#include "im/net/IMCommand.h"
#include "im/service/handler/LoginNet.h"

#include "foundation/event/UiNotification.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"

#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace std::chrono_literals;
using namespace im;

namespace {

// The events of the given codes, as they are posted.
class EventLog {
public:
    explicit EventLog(const QList<quint32>& codes)
    {
        for (quint32 code : codes) {
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this](const platform::Notification& note) {
                    if (const UiNotification* event = UiNotification::from(note)) {
                        std::lock_guard lock(m_mutex);
                        m_events.append(*event);
                    }
                }));
        }
    }
    QList<UiNotification> events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    QList<UiNotification> m_events;
    std::vector<platform::ObserverToken> m_tokens;
};

IMMultpoint record(quint64 uid, quint16 status, const QStringList& descriptions)
{
    IMMultpoint point;
    point.uid = uid;
    point.status = status;
    QList<IMMultpointDesc> descs;
    for (const QString& description : descriptions)
        descs.append({1, description});
    point.multDescs = descs;
    return point;
}

IMReceivedPacketPtr listPacket(quint16 cmd, quint16 status, QList<IMMultpoint> records)
{
    auto packet = std::make_shared<IMMultpointList>();
    packet->header.wCmd = cmd;
    packet->header.wStatusCode = status;
    packet->multpoints = std::move(records);
    return packet;
}

LoginNet::MultiPointList pointsOf(const UiNotification& event)
{
    return event.exData().value<LoginNet::MultiPointList>();
}

QVariantMap entry(quint32 status, quint32 platform)
{
    return {{LoginNet::kStatusKey, status}, {LoginNet::kPlatformKey, platform}};
}

TEST(LoginNetTest, PlatformFlagsFollowTheFirstFieldOfFiveFieldDescriptions)
{
    const struct {
        QStringList descriptions;
        quint32 flags;
    } cases[] = {
        {{QStringLiteral("152|a|b|c|d")}, LoginNet::PlatformPC},
        {{QStringLiteral("211|a|b|c|d")}, LoginNet::PlatformWeb},
        {{QStringLiteral("113|a|b|c|d")}, LoginNet::PlatformMobile},
        {{QStringLiteral("152|a|b")}, 0},
        {{QStringLiteral("999|a|b|c|d")}, 0},
        {{QStringLiteral("x52|a|b|c|d")}, 0},
        {{QStringLiteral("152abc|a|b|c|d")}, LoginNet::PlatformPC}, // its leading digits
        {{QStringLiteral("112|a|b|c|d"), QStringLiteral("274|a|b|c|d")}, LoginNet::PlatformPC | LoginNet::PlatformMobile},
        {{}, 0},
    };
    for (const auto& row : cases) {
        QList<IMMultpointDesc> descs;
        for (const QString& description : row.descriptions)
            descs.append({1, description});
        EXPECT_EQ(LoginNet::parsePlatFormType(descs), row.flags) << row.descriptions.join(u',').toStdString();
    }
    // A description that did not decode adds nothing.
    EXPECT_EQ(LoginNet::parsePlatFormType({{1, std::nullopt}}), 0u);
}

TEST(LoginNetTest, PointAnswersAreCollectedUntilOneIsPostedAndStatusChangesArePostedAlone)
{
    EventLog log({LoginNet::kEventMultiPointList, LoginNet::kEventFriendOnlineStatus, LoginNet::kEventFriendLoginStatus});
    const auto handler = LoginNet::instance();

    // Two users in one change: one event with both, then nothing is kept.
    handler->onMessageArrived(listPacket(KQ_SRV_STATUS_CHANGE_EX, 200,
                                         {record(7, 1, {QStringLiteral("152|a|b|c|d")}),
                                          record(8, 2, {QStringLiteral("113|a|b|c|d"), QStringLiteral("211|a|b|c|d")})}));
    // A failed point-list answer posts nothing; its entry joins the next posted event.
    handler->onMessageArrived(listPacket(KQ_MULTPOINT_GET_LIST, 500, {record(9, 1, {QStringLiteral("152|a|b|c|d")})}));
    handler->onMessageArrived(listPacket(KQ_SRV_STATUS_CHANGE_EX, 200, {record(10, 0, {})}));
    handler->onMessageArrived(listPacket(KQ_MULTPOINT_GET_LIST, 200, {record(11, 4, {QStringLiteral("112|a|b|c|d")})}));
    // A status change; an empty one says nothing.
    handler->onMessageArrived(listPacket(KQ_SRV_STATUS_CHANGED, 200, {record(12, 3, {})}));
    handler->onMessageArrived(listPacket(KQ_SRV_STATUS_CHANGED, 200, {}));

    const QList<UiNotification> events = log.events();
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].dwTypeCode(), LoginNet::kEventFriendLoginStatus);
    EXPECT_EQ(pointsOf(events[0]), (LoginNet::MultiPointList{{7, entry(1, LoginNet::PlatformPC)},
                                                             {8, entry(2, LoginNet::PlatformMobile | LoginNet::PlatformWeb)}}));
    EXPECT_EQ(events[1].dwTypeCode(), LoginNet::kEventFriendLoginStatus);
    EXPECT_EQ(pointsOf(events[1]), (LoginNet::MultiPointList{{9, entry(1, LoginNet::PlatformPC)}, {10, entry(0, 0)}}));
    EXPECT_EQ(events[2].dwTypeCode(), LoginNet::kEventMultiPointList);
    EXPECT_EQ(pointsOf(events[2]), (LoginNet::MultiPointList{{11, entry(4, LoginNet::PlatformPC)}}));
    EXPECT_EQ(events[3].dwTypeCode(), LoginNet::kEventFriendOnlineStatus);
    EXPECT_EQ(events[3].exData().toMap(),
              (QVariantMap{{LoginNet::kUidKey, QVariant::fromValue(quint64(12))}, {LoginNet::kStatusKey, quint32(3)}}));
    for (const UiNotification& event : events)
        EXPECT_EQ(event.dwStatusCode(), 200);
}

class LoginNetForcedLogoutTest : public ImServiceFixture {
protected:
    // A second login of Alice with the description of the service's point replaces it: the
    // server sends the service's link 33.
    void logInAliceElsewhere()
    {
        const QString description = zq_fileConfigProductMutiPointDescription(
            ZqBaseFileConfigManager::shareManager().productConfigAttributes());
        m_elsewhere = std::make_unique<RawImClient>(m_imServer->port(), kAlice);
        ASSERT_TRUE(m_elsewhere->logIn(kAliceSid, description, kUnit));
    }

    std::unique_ptr<RawImClient> m_elsewhere;
};

TEST_F(LoginNetForcedLogoutTest, InTheBackgroundTheForcedLogoutIsPostedAtOnce)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    configure(Address::Configured);
    LoginNet::instance();
    EventLog log({LoginNet::kEventForceLogout});
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    ASSERT_EQ(m_service->context()->presenceStatus(), 1);

    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Background);
    logInAliceElsewhere();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.events().size() == 1; }));
    EXPECT_EQ(m_service->context()->presenceStatus(), 0);
    EXPECT_EQ(LoginNet::instance()->shownAlert(), nullptr);
}

TEST_F(LoginNetForcedLogoutTest, InTheForegroundTheForcedLogoutFollowsTheAlertsButton)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    configure(Address::Configured);
    LoginNet::instance();
    EventLog log({LoginNet::kEventForceLogout});
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));

    logInAliceElsewhere();
    ASSERT_TRUE(testsupport::waitUntil([&] { return LoginNet::instance()->shownAlert() != nullptr; }));
    UIAlertView* alert = LoginNet::instance()->shownAlert();
    EXPECT_EQ(alert->title(), platform::localizedString(QStringLiteral("Common_msg_Title")));
    EXPECT_EQ(alert->message(), platform::localizedString(QStringLiteral("LoginNet_notif_Msg_YouHaveOffline")));
    EXPECT_EQ(m_service->context()->presenceStatus(), 0);
    testsupport::spinFor(100ms);
    EXPECT_TRUE(log.events().isEmpty()) << "the logout waits for the button";

    const QString confirm = platform::localizedString(QStringLiteral("Common_msg_Confirm"));
    bool pressed = false;
    for (QWidget* child : alert->findChildren<QWidget*>()) {
        auto* button = dynamic_cast<UIButton*>(child);
        if (button && button->currentTitle() == confirm) {
            button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
            pressed = true;
            break;
        }
    }
    ASSERT_TRUE(pressed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.events().size() == 1; }));
    EXPECT_EQ(log.events().first().dwStatusCode(), 200);
}

TEST_F(LoginNetForcedLogoutTest, RequestsGoOutOnlyWithUsersToAskAbout)
{
    configure(Address::Configured);
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    LoginNet::instance()->IMS_getMultiPointList({});
    LoginNet::instance()->IMS_getMultiPointList({kAlice});
    LoginNet::instance()->IMS_subscribeOnlineStatus({QString::number(kBob)});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto commands = connectionsOf(kAlice).value(0).commands;
        return commands.count(KQ_MULTPOINT_GET_LIST) == 1 && commands.count(KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE) == 1;
    }));
    testsupport::spinFor(100ms);
    EXPECT_EQ(connectionsOf(kAlice).first().commands.count(KQ_MULTPOINT_GET_LIST), 1);
}

} // namespace
